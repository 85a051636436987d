/*
 * Registers this area's six windows in the registry, keyed by menu action name. Each one is stored
 * as a factory that builds a new window from the shared context whenever the entry is opened.
 */
#include "app/ui/app_windows.h"

#include "app/ui/about_window.h"
#include "app/ui/clinic_profile_window.h"
#include "app/ui/database_tools_window.h"
#include "app/ui/login_window.h"
#include "app/ui/voucher_check_window.h"
#include "app/ui/work_settings_window.h"
#include "data/app_context.h"

namespace velmora {

namespace {

// Each call yields a lambda that captures nothing, so the factory keeps no state. The caller gets
// a parentless widget and owns it.
template <typename Window> WindowFactory factory() {
    return [](AppContext& ctx) -> QWidget* { return new Window(ctx); };
}

} // namespace

void AddAppWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("loginAction"), factory<LoginWindow>());
    registry.insert(QStringLiteral("databaseToolsAction"), factory<DatabaseToolsWindow>());
    registry.insert(QStringLiteral("voucherNumbersAction"), factory<VoucherCheckWindow>());
    registry.insert(QStringLiteral("clinicProfileAction"), factory<ClinicProfileWindow>());
    registry.insert(QStringLiteral("settingsAction"), factory<WorkSettingsWindow>());
    registry.insert(QStringLiteral("aboutAction"), factory<AboutWindow>());
}

} // namespace velmora
