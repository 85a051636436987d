/*
 * Builds the monthly purchase or sales tax window, chosen by TaxReportKind. It has month and year
 * boxes, a grid of the month's lines, value and tax sums, and a grand total. Process enables the
 * report button, marks the window processed and selects; from then on, choosing a month or year,
 * or finishing a typed year, selects again. Select runs SelectTaxLines with the box texts, fills
 * the grid and sets the three sums. ShowReport reads the clinic's receipt settings and prints from
 * the last kept result.
 */
#include "reports/ui/tax_report_window.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/report_total.h"
#include "reports/ui/report_grid.h"
#include "tickets/receipt_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Makes a read-only, right-aligned box for one sum, shared by the three sum fields.
QLineEdit* sumBox(const QString& objectName, QWidget* parent) {
    QLineEdit* box = MakeLineEdit(objectName, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

TaxReportWindow::TaxReportWindow(AppContext& ctx, TaxReportKind kind, const QDate& today,
                                 QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_kind(kind) {
    // The kind chooses the object name, title, month label and first caption; nothing else in the
    // layout differs.
    const bool purchase = kind == TaxReportKind::Purchase;
    setObjectName(purchase ? QStringLiteral("TbTax") : QStringLiteral("TsTax"));
    setWindowTitle(purchase ? QStringLiteral("รายงานภาษีซื้อ") : QStringLiteral("รายงานภาษีขาย"));

    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    m_month = MakeCombo(QStringLiteral("monthCombo"), months, this);
    m_month->setCurrentIndex(today.month() - 1);
    m_year = MakeCombo(QStringLiteral("yearCombo"), TaxYears(today), this);
    // Any year may be typed, not only those offered.
    m_year->setEditable(true);
    // A typed year is used as the box's text but is not added to the list.
    m_year->setInsertPolicy(QComboBox::NoInsert);
    // Today's year plus 543 is set as the text, so 2024 gives 2567. On an editable box this shows
    // even if TaxYears did not offer it.
    m_year->setCurrentText(QString::number(today.year() + 543));

    QPushButton* processButton =
        MakeButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"), this);
    m_report = MakeButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"), this);
    // The report stays disabled until the first process, so no report is built before any
    // selection has run.
    m_report->setEnabled(false);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);

    auto* selection = new QHBoxLayout;
    selection->addWidget(
        new QLabel(purchase ? QStringLiteral("ภาษีซื้อเดือน") : QStringLiteral("ภาษีขายเดือน"), this));
    selection->addWidget(m_month);
    selection->addWidget(new QLabel(QStringLiteral("พ.ศ."), this));
    selection->addWidget(m_year);
    selection->addStretch();
    for (QPushButton* b : {processButton, m_report, close})
        selection->addWidget(b);

    m_grid = MakeReportGrid(QStringLiteral("rowsTable"),
                            {purchase ? QStringLiteral("วันที่") : QStringLiteral("วีนที่"),
                             QStringLiteral("เลขที่"), QStringLiteral("รายการ"),
                             QStringLiteral("มูลค่าสินค้า/บริการ"), QStringLiteral("ภาษีมูลค่าเพิ่ม")},
                            this);
    m_valueSum = sumBox(QStringLiteral("valueSumEdit"), this);
    m_taxSum = sumBox(QStringLiteral("taxSumEdit"), this);
    m_grandTotal = sumBox(QStringLiteral("grandTotalEdit"), this);
    m_grandTotal->setText(ReportTotal().text());
    auto* sums = new QHBoxLayout;
    sums->addStretch();
    sums->addWidget(new QLabel(QStringLiteral("รวม"), this));
    sums->addWidget(m_valueSum);
    sums->addWidget(m_taxSum);
    auto* grand = new QHBoxLayout;
    grand->addStretch();
    grand->addWidget(new QLabel(QStringLiteral("ยอดรวมทั้งหมด"), this));
    grand->addWidget(m_grandTotal);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(selection);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);
    layout->addLayout(grand);
    resize(760, 520);
    CentreOnFirstShow(this);

    connect(processButton, &QPushButton::clicked, this, &TaxReportWindow::process);
    connect(m_report, &QPushButton::clicked, this, &TaxReportWindow::showReport);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    // Choosing in a box, or leaving it (a typed year), lists again once processed.
    const auto again = [this] {
        if (m_processed)
            select();
    };
    connect(m_month, &QComboBox::activated, this, again);
    connect(m_year, &QComboBox::activated, this, again);
    connect(m_year->lineEdit(), &QLineEdit::editingFinished, this, again);
}

void TaxReportWindow::process() {
    m_report->setEnabled(true);
    m_processed = true;
    select();
}

void TaxReportWindow::select() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The month and year go as the box texts, for example "03" and "2567", so a typed year is
    // passed as typed.
    m_result = SelectTaxLines(m_ctx.db, m_kind, m_month->currentText(), m_year->currentText());
    QApplication::restoreOverrideCursor();
    if (!m_result.error.isEmpty()) {
        m_ctx.dialogs.error(m_result.error);
        // On error the result is cleared, so the grid and sums below are emptied rather than left
        // from the last month. A later report then prints an empty list.
        m_result = {};
    }
    QList<QStringList> rows;
    rows.reserve(m_result.lines.size());
    for (const TaxLine& l : m_result.lines)
        rows.append({l.date, l.number, l.name, FormatMask(l.value, kReportAmountMask),
                     FormatMask(l.tax, kReportAmountMask)});
    // Columns 3 and 4 hold the value and the tax, so they are right-aligned.
    FillReportGrid(m_grid, rows, {3, 4});
    m_valueSum->setText(TaxSumText(m_result.valueSum));
    m_taxSum->setText(TaxSumText(m_result.taxSum));
    m_grandTotal->setText(TaxSumText(m_result.grandTotal()));
}

void TaxReportWindow::showReport() {
    ReceiptClinic clinic;
    QString error;
    // The clinic header is read afresh at each report; if that read fails, no preview is shown.
    if (!ReadReceiptClinic(m_ctx.db, &clinic, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    const ReportDocument document = TaxReportDocument(m_kind, m_result, clinic);
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
