/*
 * Each call of the registered factory builds a new BarcodeSheetWindow on the application context
 * it is given.
 */
#include "labels/ui/labels_windows.h"

#include "labels/ui/barcode_sheet_window.h"

namespace velmora {

void AddLabelsWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("barcodesAction"),
                    [](AppContext& ctx) -> QWidget* { return new BarcodeSheetWindow(ctx); });
}

} // namespace velmora
