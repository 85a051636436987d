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
    const auto text = [](const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; };
    Query product(db, QStringLiteral(R"(
        select pro_total, lot_default from product where pro_no = :pro_no)"));
    product.bind(QStringLiteral("pro_no"), text(proNo));
    if (!product.exec()) {
        if (error)
            *error = product.errorWithSql();
        return std::nullopt;
    }
    // The opening quantity sits in the lot a line takes when none is named;
    // any other lot has only what it received.
    if (!product.next() || text(product.text(QStringLiteral("lot_default"))) != text(lot))
        return LotBalance(db, proNo, lot, error);
    const double opening = product.number(QStringLiteral("pro_total"));

    // Lines issued from the opening quantity while another lot was the
    // default left that lot below zero: they took from the opening quantity,
    // which must not count again now that it sits here.
    Query lots(db, QStringLiteral(R"(
        select attrib, sum(qty) as balance
        from (select attrib, pro_qty as qty from order1 where pro_no = :pro_no and stk_post = 2
              union all
              select attrib, 0 - qty as qty from service1 where spr_no = :spr_no and stk_post = 1
             ) moves
        where attrib is not null
        group by attrib)"));
    lots.bind(QStringLiteral("pro_no"), text(proNo)).bind(QStringLiteral("spr_no"), text(proNo));
    if (!lots.exec()) {
        if (error)
            *error = lots.errorWithSql();
        return std::nullopt;
    }
    double available = opening;
    while (lots.next()) {
        const double balance = lots.number(QStringLiteral("balance"));
        if (lots.text(QStringLiteral("attrib")) == text(lot) || balance < 0)
            available += balance;
    }
    return available;
}

} // namespace velmora
