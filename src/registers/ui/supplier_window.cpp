/*
 * Builds the supplier register window from the shared register window and the supplier
 * configuration, then sets its object name and title.
 */
#include "registers/ui/supplier_window.h"

#include "registers/supplier_register.h"

namespace velmora {

SupplierWindow::SupplierWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, SupplierRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Supply_Sql"));
    setWindowTitle(QStringLiteral(" ทะเบียนผู้ขาย"));
}

} // namespace velmora
