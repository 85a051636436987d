/*
 * Reads supplier bills of purchase receipts from order0 for the payables window, and writes their
 * paid flag. A month key from PayablesMonthKey and a type digit select the bills, and each bill is
 * then named from the supply register. A chosen bill's key lists its receipts, and
 * SaveReceiptsStatus writes one flag to them through SaveBillStatus.
 */
#include "accounts/payables.h"

#include "accounts/bill_status.h"
#include "data/database.h"

namespace velmora {

QString PayablesMonthKey(const QString& year, const QString& month) {
    return year.mid(2, 2) + month;
}

QStringList PayablesYears(int currentYear) {
    QStringList years;
    // The list always reaches 2555 at least: a current year of 2550 still lists 2539 to 2555,
    // which is 17 years.
    for (int year = 2539; year <= std::max(currentYear, 2555); ++year)
        years << QString::number(year);
    return years;
}

const QString& SupplierBillsStatement() {
    // Written as the index on the key's type and month is, so one month reads
    // that month's receipts only.
    static const QString sql = QStringLiteral(R"(
        select p_bill, cust_no, sum(sum_total) as s_total from order0
        where substr(p_bill, 5, 1) = :type_digit
            and substr(p_bill, 1, 2) || substr(p_bill, 3, 2) between :begin and :end
        group by p_bill, cust_no
        order by p_bill)");
    return sql;
}

const QString& SupplierNameStatement() {
    static const QString sql =
        QStringLiteral(R"(select cust_name from supply where cust_no = :cust_no)");
    return sql;
}

bool ReadSupplierBills(Database& db, const QString& monthKey, const QString& typeDigit,
                       QList<SupplierBill>* bills, QString* error) {
    // begin and end take the same key, so the range is an equality written in the form the index
    // has.
    Query q(db, SupplierBillsStatement());
    q.bind(QStringLiteral("type_digit"), typeDigit)
        .bind(QStringLiteral("begin"), monthKey)
        .bind(QStringLiteral("end"), monthKey);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    bills->clear();
    while (q.next())
        bills->append({q.text(QStringLiteral("p_bill")), q.text(QStringLiteral("cust_no")),
                       QString(), q.number(QStringLiteral("s_total"))});
    // A receipt keeps its supplier's code, not the name: the register names it now.
    Query name(db, SupplierNameStatement());
    // One statement is bound again for each bill. A supplier missing from the register leaves its
    // name empty, while a failed lookup returns false with the list already filled.
    for (SupplierBill& bill : *bills) {
        name.bind(QStringLiteral("cust_no"), bill.supplierCode);
        if (!name.exec()) {
            *error = name.errorWithSql();
            return false;
        }
        if (name.next())
            bill.supplierName = name.text(QStringLiteral("cust_name"));
    }
    return true;
}

bool ReadBillReceipts(Database& db, const QString& billKey, QList<BillReceipt>* receipts,
                      QString* error) {
    // coalesce counts a null fg_bill as not billed elsewhere, so only the receipts with fg_bill 1
    // are left out.
    Query q(db, QStringLiteral(R"(
        select inv_no, inv_date, due_date, sum_total, fg_ok from order0
        where p_bill = :p_bill and coalesce(fg_bill, 0) <> 1
        order by inv_no)"));
    q.bind(QStringLiteral("p_bill"), billKey);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    receipts->clear();
    while (q.next())
        receipts->append({q.text(QStringLiteral("inv_no")), q.text(QStringLiteral("inv_date")),
                          q.text(QStringLiteral("due_date")), q.number(QStringLiteral("sum_total")),
                          q.value(QStringLiteral("fg_ok")).toInt()});
    return true;
}

bool SaveReceiptsStatus(Database& db, const QStringList& invNos, int status, QString* message,
                        QString* detail) {
    // Updates by inv_no, one execution per receipt, all inside SaveBillStatus's single
    // transaction.
    return SaveBillStatus(
        db, QStringLiteral(R"(update order0 set fg_ok = :fg_ok where inv_no = :inv_no)"),
        QStringLiteral("inv_no"), invNos, status, message, detail);
}

} // namespace velmora
