/*
 * The customer register window. Its boxes, checks and search all come from CustomerRegisterConfig;
 * only its name and title are set here.
 */
#include "registers/ui/customer_window.h"

#include "registers/customer_register.h"

namespace velmora {

CustomerWindow::CustomerWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, CustomerRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Cust_Sql"));
    setWindowTitle(QStringLiteral(" ทะเบียนลูกค้า"));
}

} // namespace velmora
