#include "registers/stock_balance.h"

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

} // namespace velmora
