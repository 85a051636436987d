/*
 * Registers, under the key "stockReceivingAction", a factory that builds a new
 * StockReceivingWindow over the given application context.
 */
#include "stock/ui/stock_windows.h"

#include "stock/ui/stock_receiving_window.h"

namespace velmora {

void AddStockWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("stockReceivingAction"),
                    [](AppContext& ctx) -> QWidget* { return new StockReceivingWindow(ctx); });
}

} // namespace velmora
