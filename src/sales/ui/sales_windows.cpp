/*
 * Registers a factory that makes a new SaleWindow with the context, under counterSaleAction.
 */
#include "sales/ui/sales_windows.h"

#include "sales/ui/sale_window.h"

namespace velmora {

void AddSalesWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("counterSaleAction"),
                    [](AppContext& ctx) -> QWidget* { return new SaleWindow(ctx); });
}

} // namespace velmora
