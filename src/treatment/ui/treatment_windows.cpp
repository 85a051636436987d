/*
 * Registers the visit window under the menu entry id "treatmentVisitAction", built from the app
 * context.
 */
#include "treatment/ui/treatment_windows.h"

#include "treatment/ui/visit_window.h"

namespace velmora {

void AddTreatmentWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("treatmentVisitAction"),
                    [](AppContext& ctx) -> QWidget* { return new VisitWindow(ctx); });
}

} // namespace velmora
