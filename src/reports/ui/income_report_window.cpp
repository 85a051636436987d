/*
 * Builds the income summary on the shared period-report frame: four columns with the amount
 * right-aligned, one print report and a total box. process selects every ticket of the period,
 * fills the grid and total, and empties the result on error so the report cannot print stale data.
 * report prints the last result together with IncomeCategory from the database.
 */
#include "reports/ui/income_report_window.h"

#include "common/number_mask.h"
#include "data/app_context.h"

#include <QTableWidget>

namespace velmora {

IncomeReportWindow::IncomeReportWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : PeriodReportWindow(ctx, QStringLiteral("TfMaster2"), QStringLiteral("รายงานสรุปรายรับ"),
                         QStringLiteral("ตั้งแต่วันที่"), today, parent) {
    // Column 3 is the amount process formats with the report amount mask.
    setColumns({QStringLiteral("เลขที่"), QStringLiteral("วันที่"), QStringLiteral("ลูกค้า"),
                QStringLiteral("จำนวนเงิน")},
               {3});
    useSingleReport(QStringLiteral("พิมพ์รายงาน"));
    setTotalCaption(QStringLiteral("รวมเป็นเงิน"));
}

bool IncomeReportWindow::process(const ReportPeriod& period) {
    m_result = SelectIncome(context().db, period);
    if (!m_result.error.isEmpty()) {
        context().dialogs.error(m_result.error);
        // An empty result keeps report from printing tickets of a failed run.
        m_result = {};
        return false;
    }
    QList<QStringList> rows;
    rows.reserve(m_result.tickets.size());
    for (const IncomeTicket& t : m_result.tickets)
        rows.append({t.servNo, t.servDate, t.custName, FormatMask(t.total, kReportAmountMask)});
    showRows(rows, m_result.total.text());
    return true;
}

ReportDocument IncomeReportWindow::report(ReportVariant) const {
    return IncomeReportDocument(m_result, IncomeCategory(context().db));
}

} // namespace velmora
