/*
 * Shows the customer bills due within a date range, of a chosen type and status filter, grouped
 * per bill key, and the sales of the selected group with their payment flag. It also prints a
 * billing note, a receipt or a report. process reads the groups into m_groups and fills the left
 * grid, and standing on its first row runs showGroup. showGroup reads that group's sales, within
 * the same stored range, into m_sales and fills the right grid. Grid rows and lists share
 * positions, and every print goes through preview, which setPreview can redirect.
 */
#include "accounts/ui/receivables_window.h"

#include "accounts/bill_report.h"
#include "accounts/bill_status.h"
#include "accounts/ui/bill_grid.h"
#include "accounts/ui/bill_status_panel.h"
#include "accounts/ui/radio_choice.h"
#include "common/number_mask.h"
#include "common/thai_text.h"
#include "common/ui/thai_date_picker.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "print/ui/report_preview.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kTotalMask = QStringLiteral("###,###,##0.00");
const QString kWorking = QStringLiteral("....กำลังประมวลผล....");

QLineEdit* amountBox(const QString& name, QWidget* parent) {
    QLineEdit* box = MakeLineEdit(name, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setText(FormatMask(0, kTotalMask));
    return box;
}

} // namespace

ReceivablesWindow::ReceivablesWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TP_Bill2"));

    m_from = new ThaiDatePicker(QStringLiteral("fromDate"), this);
    m_to = new ThaiDatePicker(QStringLiteral("toDate"), this);
    // Dates are in the Buddhist era, and the range opens as the whole current month: 2024 in month
    // 5 gives MonthStartText(5, 2567) to MonthEndText(5, 2567).
    const int buddhistYear = today.year() + 543;
    m_from->setText(MonthStartText(today.month(), buddhistYear));
    m_to->setText(MonthEndText(today.month(), buddhistYear));
    m_process = MakeButton(QStringLiteral("ประมวลผล"), QStringLiteral("processButton"), this);
    m_billingNote =
        MakeButton(QStringLiteral("ใบวางบิล"), QStringLiteral("billingNoteButton"), this);
    m_receipt = MakeButton(QStringLiteral("ใบเสร็จ"), QStringLiteral("receiptButton"), this);
    m_report = MakeButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เลิก"), QStringLiteral("closeButton"), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("ครบชำระวันที่"), this));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), this));
    bar->addWidget(m_to);
    bar->addSpacing(12);
    for (QPushButton* b : {m_process, m_billingNote, m_receipt, m_report})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(close);

    m_type = new RadioChoice(
        QStringLiteral(" ประเภท"), {QStringLiteral("ใบส่งของ"), QStringLiteral("ใบกำกับภาษี")},
        {QStringLiteral("deliveryNoteRadio"), QStringLiteral("taxInvoiceRadio")}, this);
    m_type->setObjectName(QStringLiteral("typeChoice"));
    m_filter = new RadioChoice(QStringLiteral(" กรองข้อมูลเฉพาะที่ "), BillStatusFilterTexts(),
                               {QStringLiteral("pendingRadio"), QStringLiteral("receivedRadio"),
                                QStringLiteral("waitingRadio")},
                               this);
    m_filter->setObjectName(QStringLiteral("filterChoice"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(m_type);
    filters->addWidget(m_filter, 1);

    m_groupsTable = MakeBillGrid(
        QStringLiteral("groupsTable"),
        {QStringLiteral("เลขใบวางบิล"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เป็นเงิน")}, {2},
        this);
    m_salesTable = MakeBillGrid(QStringLiteral("salesTable"),
                                {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่"),
                                 QStringLiteral("วันครบชำระ"), QStringLiteral("รวมเงิน"),
                                 QStringLiteral("สถานะ")},
                                {3}, this);
    m_billAmount = amountBox(QStringLiteral("billAmountEdit"), this);
    m_groupTotal = amountBox(QStringLiteral("groupTotalEdit"), this);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("รวมเงิน"), m_billAmount);
    totals->addRow(QStringLiteral("ยอดรวมทั้งหมด"), m_groupTotal);
    auto* salesGroup = new QGroupBox(QStringLiteral("ใบส่งของ"), this);
    salesGroup->setObjectName(QStringLiteral("salesGroup"));
    auto* salesLayout = new QVBoxLayout(salesGroup);
    salesLayout->addWidget(m_salesTable, 1);
    salesLayout->addLayout(totals);
    m_status =
        new BillStatusPanel(QStringLiteral("บันทึกการรับเงิน"), QStringLiteral("สถานะเงิน"), this);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(salesGroup, 1);
    rightLayout->addWidget(m_status);
    auto* split = new QSplitter(this);
    split->addWidget(m_groupsTable);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(filters);
    layout->addWidget(split, 1);

    connect(m_from, &ThaiDatePicker::picked, this, [this] {
        // The range runs to the end of the start's month unless changed after.
        QString message;
        // A start that fails to parse leaves the end as it was; a valid start in month 3 of 2024
        // resets the end to MonthEndText(3, 2567).
        const QDate from = ThaiTextToDate(m_from->text(), &message);
        if (message.isEmpty())
            m_to->setText(MonthEndText(from.month(), from.year() + 543));
    });
    connect(m_process, &QPushButton::clicked, this, [this] { process(false); });
    // A change of type or filter processes at once, whether or not "ประมวลผล" was clicked before.
    connect(m_type, &RadioChoice::chosen, this, [this] { process(true); });
    connect(m_filter, &RadioChoice::chosen, this, [this] { process(true); });
    connect(m_groupsTable, &QTableWidget::currentCellChanged, this, &ReceivablesWindow::showGroup);
    // Filling the sales grid lands here for its first row, so the panel shows that sale's flag.
    connect(m_salesTable, &QTableWidget::currentCellChanged, this, [this] {
        if (const BilledSale* sale = selectedSale())
            m_status->showStatus(sale->status);
    });
    connect(m_billingNote, &QPushButton::clicked, this, &ReceivablesWindow::printBillingNote);
    connect(m_receipt, &QPushButton::clicked, this, &ReceivablesWindow::printReceipt);
    connect(m_report, &QPushButton::clicked, this, &ReceivablesWindow::printReport);
    // With no sale selected, the choice opens on the first flag.
    connect(m_status, &BillStatusPanel::editRequested, this, [this] {
        const BilledSale* sale = selectedSale();
        m_status->beginEditing(sale ? sale->status : 0);
    });
    connect(m_status, &BillStatusPanel::saveRequested, this, &ReceivablesWindow::saveStatus);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });

    setMinimumSize(1000, 640);
    setWindowTitle(caption());
    // clearLists sets the opening state: empty grids, zero totals, and the print buttons and
    // "แก้ไข" disabled.
    clearLists();
    PlaceOnFirstShow(this, 10, 20);
}

// The second type choice gives "2" and any other gives "1", and the digit is passed to
// ReadReceivableGroups.
QString ReceivablesWindow::typeDigit() const {
    return m_type->current() == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

QString ReceivablesWindow::caption() const {
    return QStringLiteral("การวางบิล / เก็บเงิน  ") + (m_type->current() == 1
                                                        ? QStringLiteral("ประเภทใบกำกับภาษี")
                                                        : QStringLiteral("ประเภทใบส่งของ"));
}

void ReceivablesWindow::process(bool filterChanged) {
    // If either date fails to parse, its message is shown and the lists stay as they were.
    QString message;
    const QDate from = ThaiTextToDate(m_from->text(), &message);
    if (!message.isEmpty()) {
        m_ctx.dialogs.information(message);
        return;
    }
    const QDate to = ThaiTextToDate(m_to->text(), &message);
    if (!message.isEmpty()) {
        m_ctx.dialogs.information(message);
        return;
    }
    // A type or filter change appends the working text directly, while a click adds two spaces
    // first.
    setWindowTitle(caption() + (filterChanged ? kWorking : QStringLiteral("  ") + kWorking));
    // The caption shows while the statements run; the user's clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // An edit in progress is dropped before the sales it concerns are replaced.
    m_status->endEditing();
    // The range is kept so that showGroup reads a group's sales within the range it was processed
    // with, even if the pickers change afterwards.
    m_range = {DueDateKey(DateToThaiText(from)), DueDateKey(DateToThaiText(to))};
    QList<BillGroup> groups;
    QString error;
    const bool read =
        ReadReceivableGroups(m_ctx.db, m_range, typeDigit(), m_filter->current(), &groups, &error);
    setMinimumSize(1000, 640);
    setWindowTitle(caption());
    // The lists are cleared before the result is checked, so a failed or empty read leaves empty
    // grids and the print buttons disabled.
    clearLists();
    if (!read) {
        m_ctx.dialogs.error(error);
        return;
    }
    // A single group with an empty key is treated as nothing due and is shown as a message, not as
    // a row.
    if (groups.size() == 1 && groups.first().billKey.isEmpty()) {
        m_ctx.dialogs.information(kNoReceivablesMessage);
        return;
    }
    m_groups = groups;
    BillTotal total;
    QList<QStringList> rows;
    for (const BillGroup& g : m_groups) {
        (void)total.add(g.amount); // a clinic's bills stay far inside Money4
        rows.append({g.billKey, g.name, FormatMask(g.amount, kTotalMask)});
    }
    m_groupTotal->setText(FormatMask(total.toDouble(), kTotalMask));
    const bool any = !m_groups.isEmpty();
    for (QPushButton* b : {m_billingNote, m_receipt, m_report})
        b->setEnabled(any);
    // The grid is filled last, once m_groups is set, because standing on the first row runs
    // showGroup, which looks the group up in m_groups.
    FillBillGrid(m_groupsTable, rows);
}

// Resets the lists and their grids together, so no grid row is left without its list entry.
void ReceivablesWindow::clearLists() {
    m_groups.clear();
    m_sales.clear();
    FillBillGrid(m_groupsTable, {});
    FillBillGrid(m_salesTable, {});
    m_billAmount->setText(FormatMask(0, kTotalMask));
    m_groupTotal->setText(FormatMask(0, kTotalMask));
    for (QPushButton* b : {m_billingNote, m_receipt, m_report})
        b->setEnabled(false);
    m_status->setVouchersListed(false);
}

void ReceivablesWindow::showGroup() {
    m_sales.clear();
    if (const BillGroup* group = selectedGroup()) {
        QString error;
        if (!ReadGroupSales(m_ctx.db, group->billKey, m_range, &m_sales, &error))
            m_ctx.dialogs.error(error);
    }
    showSales();
}

void ReceivablesWindow::showSales() {
    QList<QStringList> rows;
    for (const BilledSale& s : m_sales)
        rows.append({s.servNo, s.servDate, s.dueDate, FormatMask(s.total, kTotalMask),
                     QString::number(s.status)});
    // The group's own amount comes from BillAmount over the sales just read.
    m_billAmount->setText(FormatMask(BillAmount(m_sales), kTotalMask));
    m_status->setVouchersListed(!m_sales.isEmpty());
    FillBillGrid(m_salesTable, rows);
}

// Writes the flag to every sale listed for the selected group, not only to the selected row; on
// failure the panel stays in editing.
void ReceivablesWindow::saveStatus(int status) {
    QStringList numbers;
    for (const BilledSale& s : m_sales)
        numbers << s.servNo;
    QString message, detail;
    if (!SaveSalesStatus(m_ctx.db, numbers, status, &message, &detail)) {
        ShowFailure(m_ctx.dialogs, m_ctx.db, message);
        return;
    }
    m_status->endEditing();
    // Only the sales list is read again: the bills stay as processed.
    const int row = m_salesTable->currentRow();
    showGroup();
    if (row >= 0 && row < m_salesTable->rowCount())
        m_salesTable->selectRow(row);
}

// -1 or a row past m_groups gives null.
const BillGroup* ReceivablesWindow::selectedGroup() const {
    const int row = CurrentBillRow(m_groupsTable);
    return row >= 0 && row < m_groups.size() ? &m_groups.at(row) : nullptr;
}

const BilledSale* ReceivablesWindow::selectedSale() const {
    const int row = CurrentBillRow(m_salesTable);
    return row >= 0 && row < m_sales.size() ? &m_sales.at(row) : nullptr;
}

// Gathers the selected group's key, name and listed sales together with the clinic's details. It
// returns false when no group is selected, or after showing the error when the clinic can't be
// read.
bool ReceivablesWindow::readNote(BillingNoteData* data) {
    const BillGroup* group = selectedGroup();
    if (!group)
        return false;
    QString error;
    if (!ReadBillClinic(m_ctx.db, &data->clinic, &error)) {
        m_ctx.dialogs.error(error);
        return false;
    }
    data->billKey = group->billKey;
    data->customerName = group->name;
    // These are the sales that showGroup read for this group.
    data->sales = m_sales;
    return true;
}

void ReceivablesWindow::printBillingNote() {
    BillingNoteData data;
    if (readNote(&data))
        preview(BillingNoteDocument(data));
}

void ReceivablesWindow::printReceipt() {
    BillingNoteData data;
    if (!readNote(&data))
        return;
    // The address is the customer's of the selected sale, read afresh.
    if (const BilledSale* sale = selectedSale()) {
        QString error;
        if (!ReadCustomerAddress(m_ctx.db, sale->custNo, &data.customerAddress, &error)) {
            m_ctx.dialogs.error(error);
            return;
        }
    }
    // With no sale selected, the address stays as BillingNoteData leaves it.
    preview(BillReceiptDocument(data));
}

void ReceivablesWindow::printReport() {
    const BillGroup* group = selectedGroup();
    if (!group)
        return;
    // Every group of the range goes into the report, keyed by the selected group; without a
    // selection nothing happens.
    BillReportData data{kReceivablesReportTitle, group->billKey, {}};
    for (const BillGroup& g : m_groups)
        data.lines.append({g.billKey, g.name, g.amount});
    preview(BillReportDocument(data));
}

// Printing goes to the function set by setPreview when there is one, and otherwise to the modal
// preview.
void ReceivablesWindow::preview(const ReportDocument& document) {
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
