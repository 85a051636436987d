#include "reports/ui/reports_windows.h"

#include "reports/ui/treatment_report_window.h"

namespace velmora {

void AddReportsWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("treatmentsAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::treatments());
    });
    registry.insert(QStringLiteral("byDiseaseAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::byDisease());
    });
    registry.insert(QStringLiteral("byDiseaseGroupAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::byGroup());
    });
}

} // namespace velmora
