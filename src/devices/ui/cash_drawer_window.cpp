/*
 * Shows one large button that reads the drawer port from the working settings and kicks the
 * drawer, reporting problems through the context's dialogs. The constructor sizes the button. The
 * first showEvent inside an MDI frame fixes the frame's size and centres it in the work area, and
 * openDrawer runs on each click.
 */
#include "devices/ui/cash_drawer_window.h"

#include "common/ui/widget_factory.h"
#include "data/app_context.h"
#include "devices/cash_drawer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

CashDrawerWindow::CashDrawerWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TPoke"));
    setWindowTitle(QStringLiteral("Keltrin_CashDrawer"));

    QPushButton* open =
        MakeButton(QStringLiteral("เปิดลิ้นชัก"), QStringLiteral("openDrawerButton"), this, true);
    QFont big = open->font();
    // The button's font is 1.8 times the style's size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    open->setFont(big);
    // One large target: pressing it is all this window is for. Wide enough,
    // too, for the whole caption beside the frame's icon and buttons.
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) +
                             5 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The width is the larger of twice the button text and the caption's room; the height is three
    // text lines.
    open->setMinimumSize(
        qMax(open->fontMetrics().horizontalAdvance(open->text()) * 2, captionWidth),
        open->fontMetrics().height() * 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(open);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(open, &QPushButton::clicked, this, &CashDrawerWindow::openDrawer);
}

void CashDrawerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placement runs once, so later shows keep wherever the user moved the frame.
    if (m_placed)
        return;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI area nothing is done and m_placed stays false, so a later show can still
    // place it.
    if (!frame || !frame->mdiArea())
        return;
    m_placed = true;
    // A fixed-size frame in the middle of the main window's work area.
    frame->adjustSize();
    // adjustSize runs first so the fixed size is the layout's size plus the frame.
    frame->setFixedSize(frame->size());
    frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    QRect placed = frame->geometry();
    placed.moveCenter(frame->mdiArea()->viewport()->rect().center());
    frame->move(placed.topLeft());
}

void CashDrawerWindow::openDrawer() {
    QString port, error;
    if (!ReadDrawerPort(m_ctx.db, &port, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    // "0" means no drawer is attached, and the user is told so; KickCashDrawer alone would send
    // nothing without a word.
    if (port == QLatin1String("0")) {
        m_ctx.dialogs.information(QStringLiteral("ไม่ต่อลิ้นชักเก็บเงิน..."));
        return;
    }
    // Any other unusable setting, such as "9", sends nothing and shows nothing.
    if (const std::optional<QString> failure = KickCashDrawer(port, m_ctx.local.serialPorts))
        m_ctx.dialogs.warning(*failure);
}

} // namespace velmora
