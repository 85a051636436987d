/*
 * Fills a WindowRegistry with one factory per register window, keyed by an action object name.
 * Each factory builds a new window on every call, with the shared AppContext and no parent, so
 * whoever calls it must give the window a parent or delete it.
 */
#include "registers/ui/registers_windows.h"

#include "registers/ui/animal_kind_window.h"
#include "registers/ui/animal_window.h"
#include "registers/ui/customer_window.h"
#include "registers/ui/disease_window.h"
#include "registers/ui/doctor_window.h"
#include "registers/ui/employee_window.h"
#include "registers/ui/supplier_window.h"
#include "registers/ui/price_list_window.h"
#include "registers/ui/drug_kind_window.h"
#include "registers/ui/product_window.h"
#include "registers/ui/usage_text_window.h"

namespace velmora {

void AddRegistersWindows(WindowRegistry& registry) {
    // Each key is the object name of an action; a lookup under any other name finds no factory
    // here.
    registry.insert(QStringLiteral("customersAction"),
                    [](AppContext& ctx) -> QWidget* { return new CustomerWindow(ctx); });
    registry.insert(QStringLiteral("animalsAction"),
                    [](AppContext& ctx) -> QWidget* { return new AnimalWindow(ctx); });
    registry.insert(QStringLiteral("animalKindsAction"),
                    [](AppContext& ctx) -> QWidget* { return new AnimalKindWindow(ctx); });
    registry.insert(QStringLiteral("doctorsAction"),
                    [](AppContext& ctx) -> QWidget* { return new DoctorWindow(ctx); });
    registry.insert(QStringLiteral("employeesAction"),
                    [](AppContext& ctx) -> QWidget* { return new EmployeeWindow(ctx); });
    registry.insert(QStringLiteral("suppliersAction"),
                    [](AppContext& ctx) -> QWidget* { return new SupplierWindow(ctx); });
    registry.insert(QStringLiteral("diseasesAction"),
                    [](AppContext& ctx) -> QWidget* { return new DiseaseWindow(ctx); });
    registry.insert(QStringLiteral("priceListAction"),
                    [](AppContext& ctx) -> QWidget* { return new PriceListWindow(ctx); });
    registry.insert(QStringLiteral("productsAction"),
                    [](AppContext& ctx) -> QWidget* { return new ProductWindow(ctx); });
    // The product kinds action builds a DrugKindWindow; the key and the class name do not share a
    // word.
    registry.insert(QStringLiteral("productKindsAction"),
                    [](AppContext& ctx) -> QWidget* { return new DrugKindWindow(ctx); });
    registry.insert(QStringLiteral("usageTextsAction"),
                    [](AppContext& ctx) -> QWidget* { return new UsageTextWindow(ctx); });
}

} // namespace velmora
