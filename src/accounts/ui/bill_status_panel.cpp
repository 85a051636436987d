/*
 * Builds the status box from a RadioChoice of the three flags and three buttons, and runs a
 * two-state cycle, viewing or editing, held in m_editing. updateButtons turns m_editing and
 * m_listed into the enabled state of the choice and the buttons, so each setter changes a flag and
 * then calls it. "แก้ไข" only signals, and the window answers with beginEditing. "บันทึก" signals
 * the chosen flag and leaves the panel editing until the window calls endEditing, while "ยกเลิก"
 * ends the editing directly.
 */
#include "accounts/ui/bill_status_panel.h"

#include "accounts/bill_status.h"
#include "accounts/ui/radio_choice.h"
#include "common/ui/widget_factory.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

BillStatusPanel::BillStatusPanel(const QString& title, const QString& choiceTitle, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("statusGroup"));
    m_choice = new RadioChoice(choiceTitle, BillStatusChoiceTexts(),
                               {QStringLiteral("status0Radio"), QStringLiteral("status1Radio"),
                                QStringLiteral("status2Radio")},
                               this);
    m_choice->setObjectName(QStringLiteral("statusChoice"));
    m_edit = MakeButton(QStringLiteral("แก้ไข"), QStringLiteral("editButton"), this);
    m_save = MakeButton(QStringLiteral("บันทึก"), QStringLiteral("saveButton"), this);
    m_cancel = MakeButton(QStringLiteral("ยกเลิก"), QStringLiteral("cancelButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_edit);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choice);
    layout->addLayout(buttons);

    connect(m_edit, &QPushButton::clicked, this, &BillStatusPanel::editRequested);
    connect(m_save, &QPushButton::clicked, this,
            [this] { Q_EMIT saveRequested(m_choice->current()); });
    connect(m_cancel, &QPushButton::clicked, this, &BillStatusPanel::endEditing);
    // The panel starts viewing with no vouchers listed, so the choice and all three buttons are
    // disabled until setVouchersListed(true).
    updateButtons();
}

void BillStatusPanel::setVouchersListed(bool listed) {
    m_listed = listed;
    updateButtons();
}

void BillStatusPanel::showStatus(int status) {
    // While editing, moves in the list must not overwrite the flag being chosen.
    if (!m_editing)
        m_choice->setCurrent(status);
}

void BillStatusPanel::beginEditing(int status) {
    m_choice->setCurrent(status);
    m_editing = true;
    updateButtons();
    m_choice->setFocus();
}

void BillStatusPanel::endEditing() {
    // The focus is read before updateButtons disables these widgets, because disabling a focused
    // widget moves the focus elsewhere.
    const bool hadFocus = m_choice->isAncestorOf(QApplication::focusWidget()) ||
                          m_save->hasFocus() || m_cancel->hasFocus();
    m_editing = false;
    updateButtons();
    // The focus stays in the panel rather than falling to the window's first box.
    if (hadFocus && m_edit->isEnabled())
        m_edit->setFocus();
}

int BillStatusPanel::chosenStatus() const {
    return m_choice->current();
}

void BillStatusPanel::updateButtons() {
    m_choice->setEnabled(m_editing);
    m_save->setEnabled(m_editing);
    m_cancel->setEnabled(m_editing);
    m_edit->setEnabled(!m_editing && m_listed);
}

} // namespace velmora
