/*
 * Builds the payment page and runs one payment at a time. start stores the amount due and the
 * drawer port and resets the boxes. Enter in "รับมา" calls receive, which passes the due amount
 * and the typed text to TenderCash and either shows the change or refuses the entry. After an
 * accepted payment, DrawerOpensFor decides whether KickCashDrawer is called. The finish button
 * only emits finished.
 */
#include "tickets/ui/cash_page.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "data/app_context.h"
#include "devices/cash_drawer.h"
#include "tickets/cash_tender.h"
#include "tickets/ui/ticket_totals_bar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// An open cash drawer, drawn rather than shipped as a file.
QPixmap DrawerPicture(const QColor& ink) {
    // A 96 by 72 pixmap with a transparent background, so only the strokes show over the page's
    // colour.
    QPixmap picture(96, 72);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, 84, 30), 4, 4);              // the till
    // The pulled-out drawer is filled with the ink at alpha 40 of 255, a faint shade behind its
    // outline.
    p.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 40)); // the drawer, pulled out
    p.drawRoundedRect(QRectF(2, 36, 92, 30), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(36, 51), QPointF(60, 51)); // its handle
    // Four 12-pixel strokes 20 pixels apart at y 40: x 14 to 26, 34 to 46, 54 to 66 and 74 to 86.
    for (int i = 0; i < 4; ++i)                   // notes in the drawer
        p.drawLine(QPointF(14 + i * 20, 40), QPointF(26 + i * 20, 40));
    return picture;
}

QLineEdit* AmountBox(const char* objectName, QWidget* parent, bool readOnly, QFont font) {
    QLineEdit* box = MakeLineEdit(QString::fromLatin1(objectName), parent, 16);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(readOnly);
    box->setFont(font);
    // The box is wide enough for "99,999,999.99" in its own font, plus 24 pixels.
    box->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("99,999,999.99")) +
                         24);
    return box;
}

} // namespace

CashPage::CashPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("cashPage"));
    // Everything in one block a little above the middle of the page.
    auto* layout = new QVBoxLayout(this);
    // A stretch of 1 above and 2 below (the last line of the constructor) puts the block about a
    // third of the way down the page.
    layout->addStretch(1);
    auto* title = new QLabel(QStringLiteral("ชำระเงิน"), this);
    title->setObjectName(QStringLiteral("cashTitleLabel"));
    QFont heading = title->font();
    heading.setPointSizeF(heading.pointSizeF() * 2.2);
    heading.setBold(true);
    title->setFont(heading);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    // Figures a cashier reads at a glance.
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    m_dueEdit = AmountBox("amountDueEdit", this, true, big);
    m_received = AmountBox("receivedEdit", this, false, big);
    m_change = AmountBox("changeEdit", this, true, big);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each caption label uses the same large font as its box and is tied to it as its buddy.
    auto row = [this, form, big](const QString& caption, QLineEdit* box) {
        auto* label = new QLabel(caption, this);
        label->setFont(big);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    row(QStringLiteral("จำนวนเงิน"), m_dueEdit);
    row(QStringLiteral("รับมา"), m_received);
    row(QStringLiteral("เงินทอน"), m_change);
    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addLayout(form);
    middle->addSpacing(24);
    m_drawer = new QLabel(this);
    m_drawer->setObjectName(QStringLiteral("drawerPictureLabel"));
    // The picture is drawn once, in the palette's text colour as it is at construction.
    m_drawer->setPixmap(DrawerPicture(palette().color(QPalette::WindowText)));
    m_drawer->setFixedSize(m_drawer->pixmap().size());
    // The picture keeps its room while hidden: the figures stay where they are.
    QSizePolicy keep = m_drawer->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_drawer->setSizePolicy(keep);
    middle->addWidget(m_drawer, 0, Qt::AlignVCenter);
    middle->addStretch(1);
    layout->addSpacing(16);
    layout->addLayout(middle);
    layout->addSpacing(16);

    m_finish =
        MakeButton(QStringLiteral("จบการรับเงิน "), QStringLiteral("finishCashButton"), this, true);
    QFont button = m_finish->font();
    button.setPointSizeF(button.pointSizeF() * 1.3);
    m_finish->setFont(button);
    // Half as large again as its size hint, in whole pixels: a hint of 81 by 30 becomes 121 by 45.
    m_finish->setMinimumSize(m_finish->sizeHint().width() * 3 / 2,
                             m_finish->sizeHint().height() * 3 / 2);
    layout->addWidget(m_finish, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    // Only Enter takes the payment; typing alone changes nothing.
    connect(m_received, &QLineEdit::returnPressed, this, &CashPage::receive);
    connect(m_finish, &QPushButton::clicked, this, &CashPage::finished);
}

void CashPage::start(double due, const QString& comPort) {
    m_due = due;
    m_comPort = comPort;
    // The due amount uses the same mask as the ticket's totals bar.
    m_dueEdit->setText(FormatMask(due, TicketTotalsBar::kMask));
    m_received->setText(QStringLiteral("0"));
    m_change->setText(QStringLiteral("0"));
    // The picture stays hidden, still keeping its room, until a payment in this round opens the
    // drawer.
    m_drawer->hide();
    // Selected, so the first keystroke replaces the "0".
    m_received->selectAll();
    m_received->setFocus(Qt::OtherFocusReason);
}

void CashPage::receive() {
    const CashTender tender = TenderCash(m_due, m_received->text());
    // A refused payment resets the box to "0.00" and selects it for retyping; the change box keeps
    // its last text.
    if (!tender.accepted) {
        m_ctx.dialogs.warning(cash_text::kWrongPayment);
        m_received->setText(QStringLiteral("0.00"));
        m_received->selectAll();
        m_received->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The change is shown before any drawer step, so a drawer failure still leaves the figures
    // correct.
    m_change->setText(FormatMask(tender.change, TicketTotalsBar::kMask));
    m_finish->setFocus(Qt::OtherFocusReason);
    // No drawer when DrawerOpensFor rejects this port and user level; the focus has already moved
    // to the finish button.
    if (!DrawerOpensFor(m_comPort, m_ctx.session.user_level))
        return;
    // KickCashDrawer returns a message only on failure; the picture appears only when the kick
    // succeeded. Each accepted Enter kicks the drawer again.
    if (const std::optional<QString> failure = KickCashDrawer(m_comPort, m_ctx.local.serialPorts))
        m_ctx.dialogs.warning(*failure);
    else
        m_drawer->show();
}

} // namespace velmora
