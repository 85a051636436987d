/*
 * Maps three action names to factories for the TRef_ windows; each call builds a new window with
 * the shared AppContext and no parent.
 */
#include "registers/ui/register_windows.h"

#include "registers/ui/tref_cust_animal.h"
#include "registers/ui/tref_cust_sql.h"
#include "registers/ui/tref_type_animal.h"

namespace velmora {

void RegisterRegisterWindows(WindowRegistry& registry) {
    registry.insert(QStringLiteral("actCustomers"),
                    [](AppContext& ctx) -> QWidget* { return new TRef_Cust_Sql(ctx); });
    registry.insert(QStringLiteral("actAnimals"),
                    [](AppContext& ctx) -> QWidget* { return new TRef_Cust_Animal(ctx); });
    registry.insert(QStringLiteral("actAnimalKinds"),
                    [](AppContext& ctx) -> QWidget* { return new TRef_Type_Animal(ctx); });
}

} // namespace velmora
