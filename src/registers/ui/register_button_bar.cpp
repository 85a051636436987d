/*
 * Builds the fixed row of register buttons in one horizontal layout and lets the window add
 * optional ones at set places: print buttons go just before the first spacing, and the copy button
 * goes right after the add button. m_printInsertAt tracks where the next print button goes, so
 * adding the copy button, which lands in front of that place, shifts it by one. apply sets each
 * button's enabled state from one RegisterButtonStates, skipping the copy button until it has been
 * made.
 */
#include "registers/ui/register_button_bar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

RegisterButtonBar::RegisterButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("registerButtons"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_add = make(QStringLiteral("addButton"), QStringLiteral("เ&พิ่ม"));
    m_edit = make(QStringLiteral("editButton"), QStringLiteral("แ&ก้ไข"));
    m_remove = make(QStringLiteral("deleteButton"), QStringLiteral("ล&บ"));
    m_refresh = make(QStringLiteral("refreshButton"), QStringLiteral("Refresh"));
    m_cancel = make(QStringLiteral("cancelButton"), QStringLiteral("&ยกเลิก"));
    m_close = make(QStringLiteral("closeButton"), QStringLiteral("เ&ลิก"));
    // The index right after the close button and before the first spacing. With the six buttons
    // above it is 6, so the first print button lands at 6 and the next at 7.
    m_printInsertAt = m_layout->count();
    m_layout->addSpacing(12);
    m_previous = make(QStringLiteral("previousButton"), QStringLiteral("<"));
    m_next = make(QStringLiteral("nextButton"), QStringLiteral(">"));
    m_layout->addSpacing(12);
    m_save = make(QStringLiteral("saveButton"), QStringLiteral("บัน&ทึก"));
    // Enter on the save button saves: the last box of a register moves the
    // cursor here.
    m_save->setAutoDefault(true);
    m_layout->addStretch(1);
    // Both arrow buttons get the width of two '<' characters plus 24 pixels, so they stay narrow
    // instead of taking the style's default button width.
    for (QPushButton* b : {m_previous, m_next})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24);
}

QPushButton* RegisterButtonBar::make(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    m_layout->addWidget(b);
    return b;
}

QPushButton* RegisterButtonBar::addPrintButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    // The post-increment keeps print buttons in call order: each one goes after the previous print
    // button and still ahead of the spacing.
    m_layout->insertWidget(m_printInsertAt++, b);
    m_print.append(b);
    return b;
}

QPushButton* RegisterButtonBar::addCopyButton() {
    // A second call returns the existing button instead of adding another.
    if (!m_copy) {
        m_copy = new QPushButton(QStringLiteral("เพิ่ม Copy ข้อมูล"), this);
        m_copy->setObjectName(QStringLiteral("addCopyButton"));
        m_layout->insertWidget(m_layout->indexOf(m_add) + 1, m_copy);
        // The copy button sits at index 1, before every print position, so the insertion point
        // moves one place to stay right after the close button.
        ++m_printInsertAt;
    }
    return m_copy;
}

void RegisterButtonBar::apply(const RegisterButtonStates& s) {
    m_add->setEnabled(s.add);
    if (m_copy)
        m_copy->setEnabled(s.copy);
    m_edit->setEnabled(s.edit);
    m_remove->setEnabled(s.remove);
    m_refresh->setEnabled(s.refresh);
    m_cancel->setEnabled(s.cancel);
    m_save->setEnabled(s.save);
    m_close->setEnabled(s.close);
    m_previous->setEnabled(s.navigation);
    m_next->setEnabled(s.navigation);
    for (QPushButton* b : m_print)
        b->setEnabled(s.print);
}

} // namespace velmora
