/*
 * Builds one row of the service table for a treatment visit and inserts it through InsertRow. The
 * given number, date and total join fixed sample customer, doctor, diagnosis and remark columns,
 * with type_business "1" and process 1. `values` then overrides or adds columns before the insert.
 */
#include "visit_rows.h"

#include "support/table_rows.h"

namespace velmora::test {

bool InsertVisit(TempClinic& clinic, const QString& servNo, const QString& servDate, double total,
                 const QVariantMap& values) {
    QVariantMap row{{QStringLiteral("serv_no"), servNo},
                    {QStringLiteral("serv_date"), servDate},
                    {QStringLiteral("type_business"), QStringLiteral("1")},
                    {QStringLiteral("process"), 1},
                    {QStringLiteral("cust_no"), QStringLiteral("A01")},
                    {QStringLiteral("cust_name"), QStringLiteral("ข้าวปั้น")},
                    {QStringLiteral("maker_no"), QStringLiteral("D1")},
                    {QStringLiteral("maker_name"), QStringLiteral("สพ.ญ.ใจดี")},
                    {QStringLiteral("sickness"), QStringLiteral("ไข้หวัด")},
                    {QStringLiteral("sick_group"), QStringLiteral("ทางเดินหายใจ")},
                    {QStringLiteral("rem"), QStringLiteral("ติดเชื้อเล็กน้อย")},
                    {QStringLiteral("rem2"), QStringLiteral("ไอ จาม มีน้ำมูก")},
                    {QStringLiteral("total"), total}};
    // QVariantMap::insert replaces a key already present, so a caller's entry beats the defaults
    // above, and unknown keys become extra columns.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    return InsertRow(clinic, QStringLiteral("service"), row);
}

} // namespace velmora::test
