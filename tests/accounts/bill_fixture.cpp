/*
 * Test helpers that seed a temporary clinic with sales, purchases, suppliers and customers, and
 * then inspect the results. Each insert builds a default row whose columns the caller's map can
 * override. Sales and purchases carry a bill key and a credit text chosen by fg_ok.
 */
#include "bill_fixture.h"

#include "support/table_rows.h"
#include "support/ticket_fixture.h"

#include <QTableWidget>

namespace velmora::test {

namespace {
// Later keys win: each entry of values replaces the same key in row, so callers can override any
// default column.
QVariantMap With(QVariantMap row, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}
} // namespace

// Takes the date's characters 8-9 and 3-4, the number's fifth character and the code; e.g.
// "15/03/2024", "SV24A001", "C01" gives "24" + "03" + "A" + "C01" = "2403AC01".
QString BillKeyOf(const QString& date, const QString& number, const QString& code) {
    return date.mid(8, 2) + date.mid(3, 2) + number.mid(4, 1) + code;
}

bool InsertSale(TempClinic& clinic, const QString& servNo, const QString& custNo,
                const QString& custName, const QString& servDate, const QString& dueDate,
                double total, int fgOk, const QVariantMap& values) {
    // Inserted as type "2"; an fgOk of 1 picks the first credit text and any other value the
    // second.
    return InsertTicket(clinic, servNo, QStringLiteral("2"), custNo, custName,
                        With({{QStringLiteral("serv_date"), servDate},
                              {QStringLiteral("due_date"), dueDate},
                              {QStringLiteral("pbill"), BillKeyOf(servDate, servNo, custNo)},
                              {QStringLiteral("cust_cre"),
                               fgOk == 1 ? QStringLiteral("สด") : QStringLiteral("30 ว.")},
                              {QStringLiteral("sum"), total},
                              {QStringLiteral("total"), total},
                              {QStringLiteral("fg_ok"), fgOk}},
                             values));
}

bool InsertPurchase(TempClinic& clinic, const QString& invNo, const QString& supplierCode,
                    const QString& invDate, const QString& dueDate, double sumTotal, int fgOk,
                    const QVariantMap& values) {
    return InsertRow(clinic, QStringLiteral("order0"),
                     With({{QStringLiteral("inv_no"), invNo},
                           {QStringLiteral("inv_type"), invNo.mid(4, 1)},
                           {QStringLiteral("inv_date"), invDate},
                           {QStringLiteral("cust_no"), supplierCode},
                           {QStringLiteral("cust_name"), QStringLiteral("ชื่อตอนรับของ")},
                           {QStringLiteral("cust_cre"),
                            fgOk == 1 ? QStringLiteral("สด") : QStringLiteral("30 ว.")},
                           {QStringLiteral("due_date"), dueDate},
                           {QStringLiteral("total"), sumTotal},
                           {QStringLiteral("sum_total"), sumTotal},
                           {QStringLiteral("p_bill"), BillKeyOf(dueDate, invNo, supplierCode)},
                           {QStringLiteral("fg_bill"), 0},
                           {QStringLiteral("fg_ok"), fgOk}},
                          values));
}

bool InsertSupplier(TempClinic& clinic, const QString& code, const QString& name) {
    return InsertRow(clinic, QStringLiteral("supply"),
                     {{QStringLiteral("cust_no"), code}, {QStringLiteral("cust_name"), name}});
}

bool InsertCustomer(TempClinic& clinic, const QString& code, const QString& name,
                    const QVariantMap& values) {
    return InsertRow(
        clinic, QStringLiteral("customer"),
        With({{QStringLiteral("cust_no"), code}, {QStringLiteral("cust_name"), name}}, values));
}

// Returns SQLite's plan detail lines, one per row, so a test can check index use; on failure it
// returns the error with the SQL instead.
QString QueryPlan(TempClinic& clinic, const QString& sql, const QVariantMap& binds) {
    Query plan(clinic.db, QStringLiteral("explain query plan ") + sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        plan.bind(it.key(), it.value());
    if (!plan.exec())
        return plan.errorWithSql();
    QString detail;
    while (plan.next())
        detail += plan.text(QStringLiteral("detail")) + u'\n';
    return detail;
}

QStringList GridColumn(QWidget* window, const char* table, int column) {
    auto* grid = window->findChild<QTableWidget*>(QString::fromLatin1(table));
    QStringList out;
    // A missing grid logs a warning and yields an empty list.
    if (!grid) {
        qWarning("no list %s", table);
        return out;
    }
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return out;
}

// Builds "update kelsys set a = :a, b = :b" from the map's keys and binds the same map; with no
// where clause, every kelsys row is updated.
bool SetClinicProfile(TempClinic& clinic, const QVariantMap& values) {
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    return clinic.exec(QStringLiteral("update kelsys set %1").arg(sets.join(QStringLiteral(", "))),
                       values);
}

} // namespace velmora::test
