#pragma once

#include <QWidget>

namespace velmora {

struct AppContext;

// The About window: product, version, the text of Velmora20LC.txt and the maker's link.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
