#include "registers/supplier_register.h"

#include "registers/customer_register.h"
#include "registers/staff_register.h"

namespace velmora {

RegisterConfig SupplierRegisterConfig() {
    // The supplier table has the customer's columns, checks and envelope;
    // its codes are kept unique as the customer's are.
    RegisterConfig c = CustomerRegisterConfig();
    c.table = QStringLiteral("supply");
    for (RegisterField& f : c.fields) {
        if (f.column == QLatin1String("CUST_NO")) {
            f.caption = QStringLiteral("รหัสผู้ขาย");
        } else if (f.column == QLatin1String("CUST_NAME")) {
            f.caption = QStringLiteral("ชื่อผู้ขาย");
        } else if (f.column == QLatin1String("CUST_DISC")) {
            // Shown and typed here; an emptied box is written as 0.
            f.kind = RegisterField::Kind::Text;
        }
    }
    c.enterNext = EnterChain(
        {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"), QStringLiteral("CUST_ADD1"),
         QStringLiteral("CUST_ADD2"), QStringLiteral("CUST_ADD4"), QStringLiteral("CUST_ZIP"),
         QStringLiteral("CUST_TEL"), QStringLiteral("CUST_FAX"), QStringLiteral("CUST_CRE"),
         QStringLiteral("CUST_DISC"), QStringLiteral("CUST_GROUP")},
        RegisterConfig::kSaveTarget);
    c.search = CodeOrNameSearch(QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"));
    return c;
}

} // namespace velmora
