/*
 * Fills the window registry with a factory for each report menu entry, keyed by the action's
 * object name. Each lambda builds a new window with no parent on the AppContext it is given, and
 * only when it is called. Some classes serve several entries with a different argument: the
 * treatment report under three filters, the tax report for purchases and sales, and the line
 * listing in three kinds. Windows that take a today date get QDate::currentDate() from their
 * default argument, so the date is the one when the factory runs, not when it was registered.
 */
#include "reports/ui/reports_windows.h"

#include "reports/ui/animal_list_window.h"
#include "reports/ui/appointment_window.h"
#include "reports/ui/doctor_work_window.h"
#include "reports/ui/group_items_window.h"
#include "reports/ui/income_report_window.h"
#include "reports/ui/item_history_window.h"

#include "reports/ui/line_listing_window.h"
#include "reports/ui/medical_record_window.h"
#include "reports/ui/profit_window.h"
#include "reports/ui/reorder_window.h"
#include "reports/ui/tax_report_window.h"
#include "reports/ui/treatment_history_window.h"
#include "reports/ui/treatment_report_window.h"

namespace velmora {

void AddReportsWindows(WindowRegistry& registry) {
    // The three treatment entries share one class. The static config functions give each entry its
    // form name, caption, print title and filter.
    registry.insert(QStringLiteral("treatmentsAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::treatments());
    });
    registry.insert(QStringLiteral("byDiseaseAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::byDisease());
    });
    registry.insert(QStringLiteral("byDiseaseGroupAction"), [](AppContext& ctx) -> QWidget* {
        return new TreatmentReportWindow(ctx, TreatmentReportWindow::byGroup());
    });
    registry.insert(QStringLiteral("medicalRecordsAction"),
                    [](AppContext& ctx) -> QWidget* { return new MedicalRecordWindow(ctx); });
    registry.insert(QStringLiteral("incomeSummaryAction"),
                    [](AppContext& ctx) -> QWidget* { return new IncomeReportWindow(ctx); });
    registry.insert(QStringLiteral("doctorsWorkAction"),
                    [](AppContext& ctx) -> QWidget* { return new DoctorWorkWindow(ctx); });
    registry.insert(QStringLiteral("byGroupAction"),
                    [](AppContext& ctx) -> QWidget* { return new GroupItemsWindow(ctx); });
    registry.insert(QStringLiteral("treatmentHistoryAction"),
                    [](AppContext& ctx) -> QWidget* { return new TreatmentHistoryWindow(ctx); });
    registry.insert(QStringLiteral("appointmentsAction"),
                    [](AppContext& ctx) -> QWidget* { return new AppointmentWindow(ctx); });
    registry.insert(QStringLiteral("animalListAction"),
                    [](AppContext& ctx) -> QWidget* { return new AnimalListWindow(ctx); });
    // The purchase and sales tax windows differ only in kind. The kind sets their object name,
    // title, labels and the lines selected.
    registry.insert(QStringLiteral("purchaseTaxAction"), [](AppContext& ctx) -> QWidget* {
        return new TaxReportWindow(ctx, TaxReportKind::Purchase);
    });
    registry.insert(QStringLiteral("salesTaxAction"), [](AppContext& ctx) -> QWidget* {
        return new TaxReportWindow(ctx, TaxReportKind::Sales);
    });
    registry.insert(QStringLiteral("drugHistoryAction"),
                    [](AppContext& ctx) -> QWidget* { return new ItemHistoryWindow(ctx); });
    registry.insert(QStringLiteral("reorderAction"),
                    [](AppContext& ctx) -> QWidget* { return new ReorderWindow(ctx); });
    registry.insert(QStringLiteral("incomeExpenseAction"),
                    [](AppContext& ctx) -> QWidget* { return new ProfitWindow(ctx); });
    // The three listing entries share LineListingWindow and are told apart only by ListingKind.
    registry.insert(QStringLiteral("useByAnimalAction"), [](AppContext& ctx) -> QWidget* {
        return new LineListingWindow(ctx, ListingKind::ByName);
    });
    registry.insert(QStringLiteral("useByDrugAction"), [](AppContext& ctx) -> QWidget* {
        return new LineListingWindow(ctx, ListingKind::ByItem);
    });
    registry.insert(QStringLiteral("purchasesAction"), [](AppContext& ctx) -> QWidget* {
        return new LineListingWindow(ctx, ListingKind::Purchases);
    });
}

} // namespace velmora
