/*
 * Inserts the tax-report rows. InsertTaxReceipt writes an order0 header whose type is the number's
 * fifth character, always under supplier code S01, with sum_total as total plus tax.
 * InsertTaxTicket passes total to InsertVisit along with stax, the business type and a customer
 * name built from the ticket number.
 */
#include "tax_rows.h"

#include "support/table_rows.h"
#include "visit_rows.h"

namespace velmora::test {

bool InsertTaxReceipt(TempClinic& clinic, const QString& invNo, const QString& invDate,
                      double total, double tax, const QString& supplier) {
    // Example: "VM014000003" with total 100 and tax 7 gives inv_type "4" and sum_total 107.
    return InsertRow(clinic, QStringLiteral("order0"),
                     {{QStringLiteral("inv_no"), invNo},
                      {QStringLiteral("inv_type"), invNo.mid(4, 1)},
                      {QStringLiteral("inv_date"), invDate},
                      {QStringLiteral("cust_no"), QStringLiteral("S01")},
                      {QStringLiteral("cust_name"), supplier},
                      {QStringLiteral("total"), total},
                      {QStringLiteral("tax"), tax},
                      {QStringLiteral("sum_total"), total + tax}});
}

bool InsertTaxTicket(TempClinic& clinic, const QString& servNo, const QString& servDate,
                     double total, double stax, const QString& typeBusiness) {
    return InsertVisit(clinic, servNo, servDate, total,
                       {{QStringLiteral("stax"), stax},
                        {QStringLiteral("type_business"), typeBusiness},
                        {QStringLiteral("cust_name"), QStringLiteral("ลูกค้า ") + servNo}});
}

} // namespace velmora::test
