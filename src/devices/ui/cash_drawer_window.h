#pragma once

#include <QWidget>

namespace velmora {

struct AppContext;

// Opens the cash drawer by hand: one large button that kicks the drawer on
// the port of the working settings.
class CashDrawerWindow : public QWidget {
    Q_OBJECT
public:
    explicit CashDrawerWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openDrawer();

    AppContext& m_ctx;
    bool m_placed = false;
};

} // namespace velmora
