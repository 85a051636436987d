/*
 * Builds a horizontal row of buttons in a fixed left-to-right order, split into groups by
 * spacings, and enables them from a TicketButtonStates value passed to apply(). Page buttons added
 * later go in just after search. Those pages and the print button also depend on readiness flags
 * kept here, so a change from setPrintReady() or addPageButton() shows only at the next apply().
 */
#include "tickets/ui/ticket_button_bar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

TicketButtonBar::TicketButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ticketButtons"));
    // The layout must exist before make(), which appends each button to it; the order of the calls
    // below is the order on screen.
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_add = make(QStringLiteral("addButton"), QStringLiteral("เ&พิ่ม"));
    m_edit = make(QStringLiteral("editButton"), QStringLiteral("แ&ก้ไข"));
    m_remove = make(QStringLiteral("deleteButton"), QStringLiteral("ล&บ"));
    m_layout->addSpacing(12);
    m_previous = make(QStringLiteral("previousButton"), QStringLiteral("<"));
    m_next = make(QStringLiteral("nextButton"), QStringLiteral(">"));
    m_refresh = make(QStringLiteral("refreshButton"), QStringLiteral("Refresh"));
    m_layout->addSpacing(12);
    m_search = make(QStringLiteral("searchButton"), QStringLiteral("ค้นหา"));
    m_layout->addSpacing(12);
    m_cancel = make(QStringLiteral("cancelButton"), QStringLiteral("&ยกเลิก"));
    m_save = make(QStringLiteral("saveButton"), QStringLiteral("บัน&ทึก"));
    // The last box of the header leads here; Enter on it saves.
    m_save->setAutoDefault(true);
    m_layout->addSpacing(12);
    m_print = make(QStringLiteral("voucherPrintButton"), QStringLiteral("ใบสำคัญ"));
    m_close = make(QStringLiteral("closeButton"), QStringLiteral("เ&ลิก"));
    // The stretch keeps the buttons packed at the left.
    m_layout->addStretch(1);
    // Both arrows get the same narrow width: that of "<<" plus 24 pixels.
    for (QPushButton* b : {m_previous, m_next})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24);
}

QPushButton* TicketButtonBar::make(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    m_layout->addWidget(b);
    return b;
}

QPushButton* TicketButtonBar::addPageButton(const QString& objectName, const QString& caption,
                                            bool ready) {
    // The insert index counts layout items, spacings included. With search at item k, the first
    // page goes to k + 1 and the second to k + 2, so pages keep the order of the calls.
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    // After search and the page buttons before this one.
    m_layout->insertWidget(m_layout->indexOf(m_search) + 1 + int(m_pages.size()), b);
    m_pages.append({b, ready});
    // Stays off until the next apply() weighs the state and `ready`.
    b->setEnabled(false);
    return b;
}

void TicketButtonBar::apply(const TicketButtonStates& s) {
    m_add->setEnabled(s.add);
    m_edit->setEnabled(s.edit);
    m_remove->setEnabled(s.remove);
    m_remove->setVisible(s.removeVisible);
    for (QPushButton* b : {m_previous, m_next, m_refresh})
        b->setEnabled(s.navigation);
    m_search->setEnabled(s.search);
    m_cancel->setEnabled(s.cancel);
    m_save->setEnabled(s.save);
    m_close->setEnabled(s.close);
    // Pages and the print follow browsing, as search does; a voucher prints
    // for a ticket shown, never for an empty set.
    m_print->setEnabled(m_printReady && s.search && s.lineButtonsVisible);
    for (const auto& [button, ready] : m_pages)
        button->setEnabled(ready && s.search);
}

} // namespace velmora
