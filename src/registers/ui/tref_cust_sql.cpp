/*
 * Builds the customer register window from the shared register window and the customer
 * configuration, then sets its object name and title.
 */
#include "registers/ui/tref_cust_sql.h"

#include "registers/customer_register.h"

namespace velmora {

TRef_Cust_Sql::TRef_Cust_Sql(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, CustomerRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Cust_Sql"));
    setWindowTitle(QStringLiteral(" ทะเบียนลูกค้า"));
}

} // namespace velmora
