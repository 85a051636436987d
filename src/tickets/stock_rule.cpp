#include "tickets/stock_rule.h"

#include "data/database.h"

namespace velmora {

std::optional<double> LotBalance(Database& db, const QString& proNo, const QString& lot,
                                 QString* error) {
    // One statement, so the two sums read the same state of the file.
    Query q(db, QStringLiteral(R"(
        select (select coalesce(sum(pro_qty), 0) from order1
                where pro_no = :pro_no and attrib = :attrib and stk_post = 2)
             - (select coalesce(sum(qty), 0) from service1
                where spr_no = :spr_no and attrib = :attrib and stk_post = 1) as balance)"));
    // An empty lot is a lot too: lines without one match "", never NULL.
    const auto text = [](const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; };
    q.bind(QStringLiteral("pro_no"), text(proNo));
    q.bind(QStringLiteral("spr_no"), text(proNo));
    q.bind(QStringLiteral("attrib"), text(lot));
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.errorWithSql();
        return std::nullopt;
    }
    return q.value(0).toDouble();
}

std::optional<double> AvailableQuantity(Database& db, const QString& proNo, const QString& lot,
                                        QString* error) {
    Query q(db, QStringLiteral(R"(select pro_total from product where pro_no = :pro_no)"));
    q.bind(QStringLiteral("pro_no"), proNo.isNull() ? QString(QLatin1String("")) : proNo);
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return std::nullopt;
    }
    const double opening = q.next() ? q.value(0).toDouble() : 0.0;
    const std::optional<double> lotBalance = LotBalance(db, proNo, lot, error);
    if (!lotBalance)
        return std::nullopt;
    return opening + *lotBalance;
}

} // namespace velmora
