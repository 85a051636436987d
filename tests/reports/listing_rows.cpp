/*
 * Writes the rows for the line listings straight into the clinic's tables through InsertRow and
 * InsertVisit. InsertSaleLine and InsertReceiptLine fill ticket and receipt lines with fixed unit
 * names and product codes derived from the names. The private ticket, receipt and named helpers
 * add headers and register entries. SeedListingMonth chains every insert with &&, so the first one
 * that fails skips the rest and makes it return false, with the rows already written left in
 * place.
 */
#include "listing_rows.h"

#include "support/table_rows.h"
#include "visit_rows.h"

namespace velmora::test {

// spr_no is "P-" plus the first three UTF-16 characters of the description, so the two "อาหารแมว"
// lines get the same product code; stk_post is fixed at 1.
bool InsertSaleLine(TempClinic& clinic, const QString& servNo, const QString& descrip, double qty,
                    double price, double sum, double total, const QVariantMap& values) {
    QVariantMap row{{QStringLiteral("serv_no"), servNo},
                    {QStringLiteral("spr_no"), QStringLiteral("P-") + descrip.left(3)},
                    {QStringLiteral("descrip"), descrip},
                    {QStringLiteral("qty"), qty},
                    {QStringLiteral("u_name"), QStringLiteral("ชิ้น")},
                    {QStringLiteral("p_peru"), price},
                    {QStringLiteral("sum"), sum},
                    {QStringLiteral("total"), total},
                    {QStringLiteral("stk_post"), 1}};
    // Caller values go in after the defaults and QVariantMap::insert replaces an existing key, so
    // {"disc", 10} adds a column and a "qty" entry would override qty.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    return InsertRow(clinic, QStringLiteral("service1"), row);
}

// total is amount plus tax, so the last seeded line gives 100 + 7 = 107; pro_no is "R-" plus the
// first three characters, and stk_post is 2 here where sale lines use 1.
bool InsertReceiptLine(TempClinic& clinic, const QString& invNo, const QString& name, double qty,
                       double price, double discount, double amount, double tax) {
    return InsertRow(clinic, QStringLiteral("order1"),
                     {{QStringLiteral("inv_no"), invNo},
                      {QStringLiteral("pro_no"), QStringLiteral("R-") + name.left(3)},
                      {QStringLiteral("pro_name"), name},
                      {QStringLiteral("pro_qty"), qty},
                      {QStringLiteral("pro_unit"), QStringLiteral("กล่อง")},
                      {QStringLiteral("unit_price"), price},
                      {QStringLiteral("discount"), discount},
                      {QStringLiteral("price"), amount},
                      {QStringLiteral("tax"), tax},
                      {QStringLiteral("total"), amount + tax},
                      {QStringLiteral("stk_post"), 2}});
}

namespace {

// The ticket is written with a total of 0; the discount goes in twice, as given in sdisc and as a
// fraction in discount, so 5 becomes 0.05.
bool ticket(TempClinic& clinic, const QString& servNo, const QString& date, const QString& type,
            const QString& custNo, const QString& custName, double discount) {
    return InsertVisit(clinic, servNo, date, 0,
                       {{QStringLiteral("type_business"), type},
                        {QStringLiteral("cust_no"), custNo},
                        {QStringLiteral("cust_name"), custName},
                        {QStringLiteral("sdisc"), discount},
                        {QStringLiteral("discount"), discount / 100}});
}

// inv_type is the fifth character of the number: "VM013000001" gives "3" and "VM014000003" gives
// "4"; cust_disc is always 1.
bool receipt(TempClinic& clinic, const QString& invNo, const QString& supplier, const QString& date,
             double discount) {
    return InsertRow(clinic, QStringLiteral("order0"),
                     {{QStringLiteral("inv_no"), invNo},
                      {QStringLiteral("inv_type"), invNo.mid(4, 1)},
                      {QStringLiteral("inv_date"), date},
                      {QStringLiteral("cust_no"), supplier},
                      {QStringLiteral("cust_disc"), 1},
                      {QStringLiteral("discount"), discount}});
}

// Animal and customer registers share the cust_no and cust_name columns, so one helper fills both.
bool named(TempClinic& clinic, const QString& table, const QString& code, const QString& name) {
    return InsertRow(clinic, table,
                     {{QStringLiteral("cust_no"), code}, {QStringLiteral("cust_name"), name}});
}

} // namespace

// VM011000005 is written before VM011000004, so insertion order is not number order; the repeated
// A01 animal and the crossed A01 and C01 codes are written on purpose.
bool SeedListingMonth(TempClinic& clinic) {
    const QString animals = QStringLiteral("cust_animal");
    const QString customers = QStringLiteral("customer");
    return named(clinic, animals, "A01", "ข้าวปั้น") && named(clinic, animals, "A01", "ข้าวปั้น") &&
           named(clinic, customers, "C01", "ร้านสมใจ") &&
           named(clinic, customers, "A01", "ลูกค้าผิดทะเบียน") &&
           named(clinic, animals, "C01", "สัตว์ผิดทะเบียน") &&
           ticket(clinic, "VM011000001", "05/03/2567", "1", "A01", "ข้าวปั้น", 5) &&
           InsertSaleLine(clinic, "VM011000001", "ยาฆ่าเชื้อ", 3, 10, 27, 28.89,
                          {{QStringLiteral("disc"), 10}}) &&
           InsertSaleLine(clinic, "VM011000001", "ค่าตรวจ", 1, 200, 200, 200) &&
           ticket(clinic, "VM012000002", "06/03/2567", "2", "C01", "ร้านสมใจ", 10) &&
           InsertSaleLine(clinic, "VM012000002", "อาหารแมว", 2, 50, 100, 107) &&
           ticket(clinic, "VM011000003", "07/03/2567", "2", "C01", "ร้านสมใจ", 20) &&
           InsertSaleLine(clinic, "VM011000003", "อาหารแมว", 1, 50, 50, 50) &&
           ticket(clinic, "VM011000005", "08/03/2567", "1", "A05", "มะลิ", 7) &&
           ticket(clinic, "VM011000004", "01/04/2567", "1", "A01", "ข้าวปั้น", 100) &&
           InsertSaleLine(clinic, "VM011000004", "ค่าตรวจ", 1, 200, 200, 200) &&
           receipt(clinic, "VM013000001", "S01", "10/03/2567", 3) &&
           InsertReceiptLine(clinic, "VM013000001", "ยาถ่าย \"พิเศษ\", ชนิดเม็ด", 2, 25.5, 0, 51, 0) &&
           InsertReceiptLine(clinic, "VM013000001", "ยาฆ่าเชื้อ", 10, 10, 0, 100, 0) &&
           receipt(clinic, "VM013000002", "S02", "12/03/2567", 2) &&
           InsertReceiptLine(clinic, "VM013000002", "สำลี", 1, 40, 0, 40, 0) &&
           InsertReceiptLine(clinic, "VM013000002", "ผ้าพันแผล", 4, 5, 10, 18, 0) &&
           receipt(clinic, "VM014000003", "S01", "12/03/2567", 50) &&
           InsertReceiptLine(clinic, "VM014000003", "ยาฆ่าเชื้อ", 1, 100, 0, 100, 7);
}

} // namespace velmora::test
