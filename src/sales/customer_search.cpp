/*
 * Builds the counter sale's customer search from the shared buyer search: the customer table,
 * three column captions and the identity-number choice, with fillBoxOnStart turned on.
 */
#include "sales/customer_search.h"

namespace velmora {

BuyerSearchConfig CustomerSearchConfig() {
    BuyerSearchConfig c = MakeBuyerSearchConfig(
        QStringLiteral("customer"), QStringLiteral("customer"), QStringLiteral("cust_card"),
        {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลขประจำตัวประชาชน")},
        {QStringLiteral("เลขประชาชน"), QStringLiteral("เลขบัตรประชาชน"),
         QStringLiteral("customerByCardRadio"), 2, 2});
    c.fillBoxOnStart = true;
    return c;
}

} // namespace velmora
