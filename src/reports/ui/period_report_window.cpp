/*
 * Base window for period reports: it builds the dates, the buttons, a grid and a total, and a
 * subclass supplies process and report. runProcess calls process with the current dates and, when
 * it returns false, empties the grid and resets the total to the text of an empty ReportTotal.
 * Each report button asks report for its variant and passes the document to the preview function
 * or, when none is set, to the preview dialog. A subclass calls setColumns before showRows,
 * because showRows formats the amount columns stored there.
 */
#include "reports/ui/period_report_window.h"

#include "common/ui/thai_date_picker.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/report_total.h"
#include "reports/ui/report_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

PeriodReportWindow::PeriodReportWindow(AppContext& ctx, const QString& formName,
                                       const QString& caption, const QString& fromCaption,
                                       const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(formName);
    setWindowTitle(caption);

    // Both dates start on today's month.
    const ReportPeriod month = MonthPeriod(today);
    m_from = new ThaiDatePicker(QStringLiteral("fromDate"), this);
    m_to = new ThaiDatePicker(QStringLiteral("toDate"), this);
    m_from->setText(month.from);
    m_to->setText(month.to);
    m_process = MakeButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"), this);
    m_report1 = MakeButton(QStringLiteral("&รายงาน 1"), QStringLiteral("report1Button"), this);
    m_report2 = MakeButton(QStringLiteral("&รายงาน 2"), QStringLiteral("report2Button"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(fromCaption, this));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), this));
    dates->addWidget(m_to);
    m_selectionBar = new QHBoxLayout;
    dates->addLayout(m_selectionBar);
    dates->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_process, m_report1, m_report2})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    m_grid = MakeReportGrid(QStringLiteral("rowsTable"), {}, this);
    m_total = MakeLineEdit(QStringLiteral("totalEdit"), this);
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);
    // Before any processing the total box shows an empty total.
    m_total->setText(ReportTotal().text());
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    m_totalLabel = new QLabel(QStringLiteral("รวมเงิน"), this);
    totalRow->addWidget(m_totalLabel);
    totalRow->addWidget(m_total);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totalRow);
    resize(900, 560);

    // Picking a start date moves the end to that month's last day; an empty result from MonthEndOf
    // leaves the end as it was.
    connect(m_from, &ThaiDatePicker::picked, this, [this] {
        const QString end = MonthEndOf(m_from->text());
        if (!end.isEmpty())
            m_to->setText(end);
    });
    connect(m_process, &QPushButton::clicked, this, &PeriodReportWindow::runProcess);
    connect(m_report1, &QPushButton::clicked, this, [this] { showReport(ReportVariant::OneLine); });
    connect(m_report2, &QPushButton::clicked, this,
            [this] { showReport(ReportVariant::TwoLines); });
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 1, 1);
}

ReportPeriod PeriodReportWindow::period() const {
    return {m_from->text(), m_to->text()};
}

QString PeriodReportWindow::totalText() const {
    return m_total->text();
}

// The amount columns are kept for every later showRows call.
void PeriodReportWindow::setColumns(const QStringList& captions, const QList<int>& amountColumns) {
    m_grid->setColumnCount(int(captions.size()));
    m_grid->setHorizontalHeaderLabels(captions);
    m_amountColumns = amountColumns;
}

void PeriodReportWindow::showRows(const QList<QStringList>& rows, const QString& total) {
    FillReportGrid(m_grid, rows, m_amountColumns);
    m_total->setText(total);
}

// The renamed object lets the single button be found as reportButton; the second button is hidden
// but stays connected.
void PeriodReportWindow::useSingleReport(const QString& caption) {
    m_report1->setText(caption);
    m_report1->setObjectName(QStringLiteral("reportButton"));
    m_report2->hide();
}

void PeriodReportWindow::setTotalCaption(const QString& caption) {
    m_totalLabel->setText(caption);
}

void PeriodReportWindow::runProcess() {
    // On failure the grid is cleared, so rows from the previous period are not left beside the new
    // dates.
    if (!process(period()))
        showRows({}, ReportTotal().text());
}

void PeriodReportWindow::showReport(ReportVariant variant) {
    const ReportDocument document = report(variant);
    // A preview function set through setPreview receives the document in place of the dialog.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
