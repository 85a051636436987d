/*
 * Reads credit counter sales from the service table, gathered by billing key, and writes their
 * paid flag. ReadReceivableGroups lists the bills of one type, flag and due range. ReadGroupSales
 * then reads every sale of one bill in the same range, sorted here by voucher number. BillAmount
 * totals them as the printed bills do, and SaveSalesStatus writes a flag through SaveBillStatus.
 */
#include "accounts/receivables.h"

#include "accounts/bill_status.h"
#include "data/database.h"

#include <algorithm>

namespace velmora {

QString DueDateKey(const QString& thaiDate) {
    // Reorders the text by position: "05/01/2556" gives "25560105", so keys compare as strings in
    // date order.
    return thaiDate.mid(6, 4) + thaiDate.mid(3, 2) + thaiDate.left(2);
}

const QString& ReceivableGroupsStatement() {
    // The due-date key is written as the index on it is, so the range reads
    // the index instead of every sale of ten years.
    static const QString sql = QStringLiteral(R"(
        select pbill, cust_name, sum(total) as total from service
        where type_business = '2' and fg_ok = :fg_ok and substr(serv_no, 5, 1) = :type_digit
            and substr(due_date, 7, 4) || substr(due_date, 4, 2) || substr(due_date, 1, 2)
                between :begin and :end
        group by pbill, cust_name
        order by pbill)");
    return sql;
}

bool ReadReceivableGroups(Database& db, const DueRange& range, const QString& typeDigit, int status,
                          QList<BillGroup>* groups, QString* error) {
    Query q(db, ReceivableGroupsStatement());
    q.bind(QStringLiteral("fg_ok"), status)
        .bind(QStringLiteral("type_digit"), typeDigit)
        .bind(QStringLiteral("begin"), range.begin)
        .bind(QStringLiteral("end"), range.end);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    groups->clear();
    // The groups are by key and name together, so a key whose sales carry two names gives two
    // groups.
    while (q.next())
        groups->append({q.text(QStringLiteral("pbill")), q.text(QStringLiteral("cust_name")),
                        q.number(QStringLiteral("total"))});
    return true;
}

// No "order by serv_no": the planner would read every sale of the type
// through the browsing index for that order; a bill's few sales are sorted
// here instead.
const QString& GroupSalesStatement() {
    static const QString sql = QStringLiteral(R"(
        select serv_no, serv_date, due_date, cust_no, cust_name, total, fg_ok from service
        where pbill = :pbill and type_business = '2'
            and substr(due_date, 7, 4) || substr(due_date, 4, 2) || substr(due_date, 1, 2)
                between :begin and :end)");
    return sql;
}

bool ReadGroupSales(Database& db, const QString& billKey, const DueRange& range,
                    QList<BilledSale>* sales, QString* error) {
    // Bound with the same range as the groups, so the bill holds only the sales that range showed.
    Query q(db, GroupSalesStatement());
    q.bind(QStringLiteral("pbill"), billKey)
        .bind(QStringLiteral("begin"), range.begin)
        .bind(QStringLiteral("end"), range.end);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    sales->clear();
    while (q.next())
        sales->append({q.text(QStringLiteral("serv_no")), q.text(QStringLiteral("serv_date")),
                       q.text(QStringLiteral("due_date")), q.text(QStringLiteral("cust_no")),
                       q.text(QStringLiteral("cust_name")), q.number(QStringLiteral("total")),
                       q.value(QStringLiteral("fg_ok")).toInt()});
    // Voucher numbers compare as text, so this is numeric order only for numbers of equal length.
    std::sort(sales->begin(), sales->end(),
              [](const BilledSale& a, const BilledSale& b) { return a.servNo < b.servNo; });
    return true;
}

double BillAmount(const QList<BilledSale>& sales) {
    BillTotal total;
    // An amount that add refuses is left out of the total rather than failing the bill.
    for (const BilledSale& s : sales)
        (void)total.add(s.total); // a total beyond Money4 is no sale of this clinic
    return total.toDouble();
}

bool SaveSalesStatus(Database& db, const QStringList& servNos, int status, QString* message,
                     QString* detail) {
    // Updates by serv_no, each sale inside the one transaction of SaveBillStatus.
    return SaveBillStatus(
        db, QStringLiteral(R"(update service set fg_ok = :fg_ok where serv_no = :serv_no)"),
        QStringLiteral("serv_no"), servNos, status, message, detail);
}

} // namespace velmora
