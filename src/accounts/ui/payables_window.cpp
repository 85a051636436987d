/*
 * Shows the supplier bills due in a chosen month and of a chosen type, the receipts of the
 * selected bill, and lets their payment flag be changed and a report previewed. process reads the
 * month's bills into m_bills and fills the left grid. Filling stands on the first row, and that
 * move runs showBill, which reads the bill's receipts into m_receipts and fills the right grid.
 * The right grid's move then shows the first receipt's flag in the status panel. Grid rows and
 * lists share positions, and once m_processed is set, a change of type, month or year processes
 * again.
 */
#include "accounts/ui/payables_window.h"

#include "accounts/bill_report.h"
#include "accounts/bill_status.h"
#include "accounts/ui/bill_grid.h"
#include "accounts/ui/bill_status_panel.h"
#include "accounts/ui/radio_choice.h"
#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "print/ui/report_preview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kTotalMask = QStringLiteral("###,###,##0.00");
const QString kWorking = QStringLiteral("....กำลังประมวลผล....");

} // namespace

PayablesWindow::PayablesWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TR_Bill2"));

    m_report =
        MakeButton(QStringLiteral("รายงานรับวางบิล / จ่ายเงิน"), QStringLiteral("reportButton"), this);
    m_process = MakeButton(QStringLiteral("ประมวลผล"), QStringLiteral("processButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เลิก"), QStringLiteral("closeButton"), this);

    m_type = new RadioChoice(
        QString(), {QStringLiteral("ใบส่งของ"), QStringLiteral("ใบกำกับภาษี")},
        {QStringLiteral("deliveryNoteRadio"), QStringLiteral("taxInvoiceRadio")}, this);
    m_type->setObjectName(QStringLiteral("typeChoice"));
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    m_month = MakeCombo(QStringLiteral("monthCombo"), months, this);
    // Months are listed "01" to "12", so month 5 lands on index 4.
    m_month->setCurrentIndex(today.month() - 1);
    // The year is kept in the Buddhist era: 2024 gives 2567.
    const int buddhistYear = today.year() + 543;
    m_year = MakeCombo(QStringLiteral("yearCombo"), PayablesYears(buddhistYear), this);
    // Any other year can be typed: four digits, confirmed with Enter.
    m_year->setEditable(true);
    m_year->setInsertPolicy(QComboBox::NoInsert);
    m_year->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{4}")), m_year));
    // The edit line shows the current year, whichever years the list holds.
    m_year->setCurrentText(QString::number(buddhistYear));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_type);
    bar->addWidget(new QLabel(QStringLiteral("ครบชำระเดือน"), this));
    bar->addWidget(m_month);
    bar->addWidget(new QLabel(QStringLiteral("พ.ศ."), this));
    bar->addWidget(m_year);
    bar->addSpacing(12);
    bar->addWidget(m_process);
    bar->addWidget(m_report);
    bar->addStretch();
    bar->addWidget(close);

    m_billsTable = MakeBillGrid(
        QStringLiteral("billsTable"),
        {QStringLiteral("เลขที่บิล"), QStringLiteral("ชื่อผู้ขาย"), QStringLiteral("รวมเงิน")}, {2}, this);
    m_monthTotal = MakeLineEdit(QStringLiteral("monthTotalEdit"), this);
    m_monthTotal->setReadOnly(true);
    m_monthTotal->setAlignment(Qt::AlignRight);
    auto* billsGroup = new QGroupBox(QStringLiteral("รายละเอียดการรับวางบิล"), this);
    billsGroup->setObjectName(QStringLiteral("billsGroup"));
    auto* billsLayout = new QVBoxLayout(billsGroup);
    billsLayout->addWidget(m_billsTable, 1);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("ยอดรวมทั้งหมด"), m_monthTotal);
    billsLayout->addLayout(total);

    m_receiptsTable =
        MakeBillGrid(QStringLiteral("receiptsTable"),
                     {QStringLiteral("เลขที่บิล"), QStringLiteral("วันที่บิล"),
                      QStringLiteral("วันครบชำระ"), QStringLiteral("รวม"), QStringLiteral("สถานะ")},
                     {3}, this);
    auto* receiptsGroup = new QGroupBox(QStringLiteral("รายละเอียดใบส่งของ"), this);
    receiptsGroup->setObjectName(QStringLiteral("receiptsGroup"));
    auto* receiptsLayout = new QVBoxLayout(receiptsGroup);
    receiptsLayout->addWidget(m_receiptsTable, 1);
    m_status = new BillStatusPanel(QString(), QStringLiteral(" สถานะเงิน "), this);
    receiptsLayout->addWidget(m_status);

    auto* lists = new QHBoxLayout;
    lists->addWidget(billsGroup, 1);
    lists->addWidget(receiptsGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(lists, 1);

    connect(m_process, &QPushButton::clicked, this, [this] { process(false); });
    connect(m_type, &RadioChoice::chosen, this, &PayablesWindow::filterChanged);
    connect(m_month, &QComboBox::activated, this, &PayablesWindow::filterChanged);
    // A year picked from the list or typed and confirmed.
    connect(m_year, &QComboBox::activated, this, &PayablesWindow::filterChanged);
    connect(m_year->lineEdit(), &QLineEdit::returnPressed, this, &PayablesWindow::filterChanged);
    connect(m_billsTable, &QTableWidget::currentCellChanged, this, &PayablesWindow::showBill);
    // Filling the receipts grid lands here for its first row, so the panel shows that receipt's
    // flag; with no receipt nothing changes.
    connect(m_receiptsTable, &QTableWidget::currentCellChanged, this, [this] {
        if (const BillReceipt* receipt = selectedReceipt())
            m_status->showStatus(receipt->status);
    });
    connect(m_report, &QPushButton::clicked, this, &PayablesWindow::printReport);
    // With no receipt selected, the choice opens on the first flag.
    connect(m_status, &BillStatusPanel::editRequested, this, [this] {
        const BillReceipt* receipt = selectedReceipt();
        m_status->beginEditing(receipt ? receipt->status : 0);
    });
    connect(m_status, &BillStatusPanel::saveRequested, this, &PayablesWindow::saveStatus);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });

    // Thai marks make the caption wider than the button's own measure of it.
    m_report->setMinimumWidth(m_report->fontMetrics().horizontalAdvance(m_report->text()) + 40);
    // Wide enough for every column of both lists.
    setMinimumSize(1100, 560);
    setWindowTitle(caption());
    // The window opens empty, with the total at zero, the report disabled and "แก้ไข" off until
    // receipts are listed.
    m_monthTotal->setText(FormatMask(0, kTotalMask));
    m_report->setEnabled(false);
    m_status->setVouchersListed(false);
    PlaceOnFirstShow(this, 10, 20);
}

// Maps the type choice to the digit that ReadSupplierBills filters by: the second choice gives
// "4", and any other gives "3".
QString PayablesWindow::typeDigit() const {
    return m_type->current() == 1 ? QStringLiteral("4") : QStringLiteral("3");
}

QString PayablesWindow::caption() const {
    return QStringLiteral("การรับวางบิล / จ่ายเงิน  ") + (m_type->current() == 1
                                                          ? QStringLiteral("ประเภทใบกำกับภาษี")
                                                          : QStringLiteral("ประเภทใบส่งของ"));
}

// Before the first process, a filter change only retitles the window; after it, the lists are read
// again for the new filter.
void PayablesWindow::filterChanged() {
    if (m_processed)
        process(true);
    else
        setWindowTitle(caption());
}

void PayablesWindow::process(bool filterChanged) {
    const QString year = m_year->currentText();
    // A typed year that is not four digits long, such as "256", stops here with the focus back on
    // the year.
    if (year.size() != 4) {
        m_year->setFocus();
        return;
    }
    // A filter change appends the working text directly, while a click adds two spaces first.
    setWindowTitle(caption() + (filterChanged ? kWorking : QStringLiteral("  ") + kWorking));
    // The caption shows while the statements run; the user's clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // An edit in progress is dropped, since the receipts it belongs to are about to be replaced.
    m_status->endEditing();
    m_processed = true;
    QList<SupplierBill> bills;
    QString error;
    const bool read = ReadSupplierBills(m_ctx.db, PayablesMonthKey(year, m_month->currentText()),
                                        typeDigit(), &bills, &error);
    setWindowTitle(caption());
    // Everything is cleared before the result is checked, so a failed or empty read leaves empty
    // grids, a zero total and the report disabled.
    m_bills.clear();
    m_receipts.clear();
    FillBillGrid(m_billsTable, {});
    // With m_receipts empty, this also clears the receipts grid and turns "แก้ไข" off.
    showReceipts();
    m_monthTotal->setText(FormatMask(0, kTotalMask));
    m_report->setEnabled(false);
    if (!read) {
        m_ctx.dialogs.error(error);
        return;
    }
    // A single bill with an empty key is treated as nothing due, and it is shown as a message
    // rather than as a row.
    if (bills.size() == 1 && bills.first().billKey.isEmpty()) {
        m_ctx.dialogs.information(kNoPayablesMessage);
        return;
    }
    m_bills = bills;
    // The amounts are summed in BillTotal and converted once: bills of 1200.50 and 300.25 give a
    // total of 1500.75.
    BillTotal total;
    QList<QStringList> rows;
    for (const SupplierBill& b : m_bills) {
        (void)total.add(b.amount); // a clinic's bills stay far inside Money4
        rows.append({b.billKey, b.supplierName, FormatMask(b.amount, kTotalMask)});
    }
    m_monthTotal->setText(FormatMask(total.toDouble(), kTotalMask));
    m_report->setEnabled(!m_bills.isEmpty());
    // The grid is filled last, after m_bills is set, because standing on the first row runs
    // showBill, which looks the bill up in m_bills.
    FillBillGrid(m_billsTable, rows);
}

// m_receipts is cleared first, so with no selected bill the receipts grid empties.
void PayablesWindow::showBill() {
    m_receipts.clear();
    if (const SupplierBill* bill = selectedBill()) {
        QString error;
        if (!ReadBillReceipts(m_ctx.db, bill->billKey, &m_receipts, &error))
            m_ctx.dialogs.error(error);
    }
    showReceipts();
}

void PayablesWindow::showReceipts() {
    QList<QStringList> rows;
    for (const BillReceipt& r : m_receipts)
        rows.append({r.invNo, r.invDate, r.dueDate, FormatMask(r.sumTotal, kTotalMask),
                     QString::number(r.status)});
    // "แก้ไข" follows whether any receipt was read for the bill.
    m_status->setVouchersListed(!m_receipts.isEmpty());
    FillBillGrid(m_receiptsTable, rows);
}

// The chosen flag is written to every receipt listed for the selected bill, not only to the
// selected row.
void PayablesWindow::saveStatus(int status) {
    QStringList numbers;
    for (const BillReceipt& r : m_receipts)
        numbers << r.invNo;
    QString message, detail;
    // On failure the panel stays in editing, so the choice can be saved again or cancelled.
    if (!SaveReceiptsStatus(m_ctx.db, numbers, status, &message, &detail)) {
        ShowFailure(m_ctx.dialogs, m_ctx.db, message);
        return;
    }
    m_status->endEditing();
    // Only the receipts are read again: the bills stay as processed.
    const int row = m_receiptsTable->currentRow();
    showBill();
    if (row >= 0 && row < m_receiptsTable->rowCount())
        m_receiptsTable->selectRow(row);
}

// Grid rows and m_bills share positions; -1 or a row past the list gives null.
const SupplierBill* PayablesWindow::selectedBill() const {
    const int row = CurrentBillRow(m_billsTable);
    return row >= 0 && row < m_bills.size() ? &m_bills.at(row) : nullptr;
}

const BillReceipt* PayablesWindow::selectedReceipt() const {
    const int row = CurrentBillRow(m_receiptsTable);
    return row >= 0 && row < m_receipts.size() ? &m_receipts.at(row) : nullptr;
}

// The report lists every bill of the month in grid order and is keyed by the selected bill;
// without a selection nothing happens.
void PayablesWindow::printReport() {
    const SupplierBill* bill = selectedBill();
    if (!bill)
        return;
    BillReportData data{kPayablesReportTitle, bill->billKey, {}};
    for (const SupplierBill& b : m_bills)
        data.lines.append({b.billKey, b.supplierName, b.amount});
    const ReportDocument document = BillReportDocument(data);
    // A function set by setPreview takes the document instead of the modal preview.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
