#include "devices/ui/devices_windows.h"

#include "devices/ui/cash_drawer_window.h"

namespace velmora {

void AddDevicesWindows(WindowRegistry& registry) {
    // The same window from the stock menu and from the treatment menu.
    for (const char* entry : {"stockCashDrawerAction", "treatmentCashDrawerAction"})
        registry.insert(QString::fromLatin1(entry),
                        [](AppContext& ctx) -> QWidget* { return new CashDrawerWindow(ctx); });
}

} // namespace velmora
