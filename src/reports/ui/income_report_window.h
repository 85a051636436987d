#pragma once

#include "reports/income_report.h"
#include "reports/ui/period_report_window.h"

namespace velmora {

// "รายงานสรุปรายรับ": every ticket of the period with its amount and the total.
class IncomeReportWindow : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit IncomeReportWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                                QWidget* parent = nullptr);

protected:
    bool process(const ReportPeriod& period) override;
    ReportDocument report(ReportVariant variant) const override;

private:
    IncomeResult m_result;
};

} // namespace velmora
