/*
 * Registers a factory for each accounts window under its menu action's name; each call makes a new
 * window bound to the given context.
 */
#include "accounts/ui/accounts_windows.h"

#include "accounts/ui/payables_window.h"
#include "accounts/ui/receivables_window.h"

namespace velmora {

void AddAccountsWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("receivablesAction"),
                    [](AppContext& ctx) -> QWidget* { return new ReceivablesWindow(ctx); });
    registry.insert(QStringLiteral("payablesAction"),
                    [](AppContext& ctx) -> QWidget* { return new PayablesWindow(ctx); });
}

} // namespace velmora
