#include "app/ui/app_windows.h"

#include "app/ui/tabout_me.h"
#include "app/ui/tcheck_head.h"
#include "app/ui/tdata_serv_tools.h"
#include "app/ui/tpasswd.h"
#include "app/ui/tref_office_sql.h"
#include "app/ui/tref_sys_sql.h"
#include "data/app_context.h"

namespace velmora {

namespace {

template <typename Window> WindowFactory factory() {
    return [](AppContext& ctx) -> QWidget* { return new Window(ctx); };
}

} // namespace

void RegisterAppWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("actLogin"), factory<Tpasswd>());
    registry.insert(QStringLiteral("actDatabaseTools"), factory<Tdata_serv_tools>());
    registry.insert(QStringLiteral("actVoucherNumbers"), factory<Tcheck_head>());
    registry.insert(QStringLiteral("actClinicProfile"), factory<TRef_Office_Sql>());
    registry.insert(QStringLiteral("actSettings"), factory<TRef_Sys_Sql>());
    registry.insert(QStringLiteral("actAbout"), factory<TAboutMe>());
}

} // namespace velmora
