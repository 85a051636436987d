/*
 * Builds the supplier search page from a code/name choice, a text box, a two-column grid of
 * suppliers, and use and cancel buttons. start refills the grid and resets the page to name
 * search. Enter in the box runs find, which scrolls to the first matching row, copies that row's
 * code or name into the box and moves focus to the use button. Clicking a row copies its text the
 * same way. The use button only emits the current mode and box text, and leaves the look-up itself
 * to the receiver.
 */
#include "stock/ui/supplier_search_page.h"

#include "common/ui/widget_factory.h"
#include "stock/ui/stock_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

SupplierSearchPage::SupplierSearchPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("supplierSearchPage"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    auto* choices = new QHBoxLayout(group);
    m_code = new QRadioButton(QStringLiteral("รหัส"), group);
    m_code->setObjectName(QStringLiteral("supplierCodeRadio"));
    m_name = new QRadioButton(QStringLiteral("ชื่อ"), group);
    m_name->setObjectName(QStringLiteral("supplierNameRadio"));
    choices->addWidget(m_code);
    choices->addWidget(m_name);
    choices->addStretch(1);
    layout->addWidget(group);
    m_text = MakeLineEdit(QStringLiteral("supplierSearchEdit"), this, 100);
    // The page filters its own text box, so Enter runs find instead of reaching the line edit.
    m_text->installEventFilter(this);
    layout->addWidget(m_text);
    m_list = MakeGrid(QStringLiteral("suppliersTable"),
                      {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, this);
    layout->addWidget(m_list, 1);
    m_use = MakeButton(QStringLiteral("ใช้ข้อมูลนี้"), QStringLiteral("useSupplierButton"), this, true);
    QPushButton* cancel =
        MakeButton(QStringLiteral("ยกเลิก"), QStringLiteral("cancelSupplierButton"), this, true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_use);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A clicked row's code or name, whichever the current mode picks, replaces the box text.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { copyRow(row); });
    connect(m_use, &QPushButton::clicked, this,
            [this] { Q_EMIT useRequested(byCode(), m_text->text()); });
    connect(cancel, &QPushButton::clicked, this, &SupplierSearchPage::cancelled);
}

void SupplierSearchPage::start(const QList<ListRow>& suppliers) {
    FillGrid(m_list, GridRows(suppliers));
    // Name search is chosen on every start; the radios share one group box, so checking this one
    // unchecks the code radio.
    m_name->setChecked(true);
    m_text->clear();
    m_text->setFocus(Qt::OtherFocusReason);
}

bool SupplierSearchPage::byCode() const {
    return m_code->isChecked();
}

bool SupplierSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the text box is consumed here; every other event and watched object goes on to the
    // base filter.
    if (watched == m_text && IsEnterPress(event)) {
        find();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SupplierSearchPage::find() {
    // A code is matched whole in any letter case, a name by its beginning.
    const int row = byCode() ? FindGridRow(m_list, 0, m_text->text(), Qt::CaseInsensitive, true)
                             : FindGridRow(m_list, 1, m_text->text(), Qt::CaseSensitive);
    // With no match, the box, the selection and the focus stay as they were.
    if (row < 0)
        return;
    // The row is scrolled into view and copied before focus moves to the use button.
    ShowGridRow(m_list, row);
    copyRow(row);
    m_use->setFocus(Qt::OtherFocusReason);
}

void SupplierSearchPage::copyRow(int row) {
    // The column read follows the mode: 0 for code, 1 for name. A row with no item there, or out
    // of range, leaves the text unchanged.
    if (const QTableWidgetItem* item = m_list->item(row, byCode() ? 0 : 1))
        m_text->setText(item->text());
}

} // namespace velmora
