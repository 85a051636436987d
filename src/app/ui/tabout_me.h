#pragma once

#include <QWidget>

namespace velmora {

struct AppContext;

// The About window: product, version, the text of Velmora20LC.txt and the maker's link.
class TAboutMe : public QWidget {
    Q_OBJECT
public:
    explicit TAboutMe(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
