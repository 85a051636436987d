/*
 * Reads what a ticket window shows: voucher keys, headers, lines, seller names, search rows and
 * products. Each method builds one Query, runs it, and on failure passes errorWithSql to *error
 * through fail and returns false. On success it clears and refills its output. The kind's
 * type_business narrows browseKeys and searchRows, and its table and column names drive
 * sellerNames. Beyond the database reference and the kind there is no shared state, so each call
 * stands alone.
 */
#include "tickets/ticket_store.h"

#include "data/database.h"
#include "data/thai_order.h"

namespace velmora {

namespace {

// Always returns false, so callers can write `return fail(q, error)`.
bool fail(Query& q, QString* error) {
    *error = q.errorWithSql();
    return false;
}

// The column names must match the select lists of product and productByName, which both feed
// readProduct.
TicketProduct productFrom(const Query& q) {
    TicketProduct p;
    p.code = q.text(QStringLiteral("pro_no"));
    p.name = q.text(QStringLiteral("pro_name"));
    p.group = q.text(QStringLiteral("pro_group"));
    p.unit = q.text(QStringLiteral("pro_unit"));
    p.lot = q.text(QStringLiteral("lot_default"));
    p.cutStock = q.text(QStringLiteral("cut_stock"));
    p.price = q.number(QStringLiteral("pro_sprice"));
    p.taxRate = q.number(QStringLiteral("tax_rate"));
    return p;
}

// Only the first row is taken. A query with no row is still a success, with *product set to
// nothing.
bool readProduct(Query& q, std::optional<TicketProduct>* product, QString* error) {
    if (!q.exec())
        return fail(q, error);
    *product = q.next() ? std::optional<TicketProduct>(productFrom(q)) : std::nullopt;
    return true;
}

} // namespace

TicketStore::TicketStore(Database& db, TicketKind kind) : m_db(db), m_kind(std::move(kind)) {}

bool TicketStore::browseKeys(const QString& head, QStringList* keys, QString* error) const {
    // The range on serv_no lets the engine read just this series from the
    // (type_business, serv_no) index instead of every ticket of ten years.
    QString headEnd = head;
    // Raising the last character by one gives the first string past every number beginning with
    // head, so "SV1" bounds the range at "SV2". An empty head stays empty, and serv_no < '' then
    // matches nothing.
    if (!headEnd.isEmpty())
        headEnd.back() = QChar(headEnd.back().unicode() + 1);
    // The substr condition keeps only numbers whose first five characters equal head. The range
    // narrows what the engine reads but adds no rows of its own.
    Query q(m_db, QStringLiteral(R"(
        select serv_no from service
        where type_business = :type_business and serv_no >= :head and serv_no < :head_end
          and substr(serv_no, 1, 5) = :head
        order by serv_no)"));
    q.bind(QStringLiteral("head"), head);
    q.bind(QStringLiteral("head_end"), headEnd);
    q.bind(QStringLiteral("type_business"), m_kind.typeBusiness);
    if (!q.exec())
        return fail(q, error);
    keys->clear();
    while (q.next())
        keys->append(q.value(0).toString());
    return true;
}

bool TicketStore::loadHeader(const QString& servNo, TicketHeader* header, bool* found,
                             QString* error) const {
    // The lookup is by serv_no alone, without type_business.
    Query q(m_db, QStringLiteral(R"(
        select serv_no, serv_date, cust_no, cust_name, cust_owner, cust_card, cust_cre, due_date,
               maker_no, maker_name, damage, sickness, sick_group, rem, rem2, discount, sdisc,
               tax, stax, sum, total, maker_perc, for_maker, fg_ok, app_date, app_time, app_for
        from service where serv_no = :serv_no)"));
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec())
        return fail(q, error);
    *found = q.next();
    if (!*found)
        return true;
    TicketHeader h;
    h.servNo = q.text(QStringLiteral("serv_no"));
    h.date = q.text(QStringLiteral("serv_date"));
    h.custNo = q.text(QStringLiteral("cust_no"));
    h.custName = q.text(QStringLiteral("cust_name"));
    h.custOwner = q.text(QStringLiteral("cust_owner"));
    h.custCard = q.text(QStringLiteral("cust_card"));
    h.credit = q.text(QStringLiteral("cust_cre"));
    h.dueDate = q.text(QStringLiteral("due_date"));
    h.sellerNo = q.text(QStringLiteral("maker_no"));
    h.seller = q.text(QStringLiteral("maker_name"));
    h.damage = q.text(QStringLiteral("damage"));
    h.sickness = q.text(QStringLiteral("sickness"));
    h.sickGroup = q.text(QStringLiteral("sick_group"));
    h.rem = q.text(QStringLiteral("rem"));
    h.rem2 = q.text(QStringLiteral("rem2"));
    h.discount = q.number(QStringLiteral("discount"));
    h.sdisc = q.number(QStringLiteral("sdisc"));
    // tax and fg_ok are read as integers. The other amounts are read through number.
    h.tax = q.value(QStringLiteral("tax")).toInt();
    h.stax = q.number(QStringLiteral("stax"));
    h.sum = q.number(QStringLiteral("sum"));
    h.total = q.number(QStringLiteral("total"));
    h.sellerPercent = q.number(QStringLiteral("maker_perc"));
    h.sellerShare = q.number(QStringLiteral("for_maker"));
    h.paid = q.value(QStringLiteral("fg_ok")).toInt();
    h.appDate = q.text(QStringLiteral("app_date"));
    h.appTime = q.text(QStringLiteral("app_time"));
    h.appFor = q.text(QStringLiteral("app_for"));
    *header = h;
    return true;
}

bool TicketStore::loadLines(const QString& servNo, QList<TicketLine>* lines, QString* error) const {
    // "group" is quoted because it is an SQL keyword. Ordering by auto gives the lines in the
    // order they were stored.
    Query q(m_db, QStringLiteral(R"(
        select auto, spr_no, descrip, "group", attrib, u_name, qty, p_peru, disc, tax_rate,
               sum, tax, total, cut_stock, stk_post
        from service1 where serv_no = :serv_no order by auto)"));
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec())
        return fail(q, error);
    lines->clear();
    while (q.next()) {
        TicketLine l;
        l.id = q.value(QStringLiteral("auto")).toLongLong();
        l.code = q.text(QStringLiteral("spr_no"));
        l.name = q.text(QStringLiteral("descrip"));
        l.group = q.text(QStringLiteral("group"));
        l.lot = q.text(QStringLiteral("attrib"));
        l.unit = q.text(QStringLiteral("u_name"));
        l.qty = q.number(QStringLiteral("qty"));
        l.price = q.number(QStringLiteral("p_peru"));
        l.discPercent = q.number(QStringLiteral("disc"));
        l.taxRate = q.number(QStringLiteral("tax_rate"));
        l.sum = q.number(QStringLiteral("sum"));
        l.tax = q.number(QStringLiteral("tax"));
        l.total = q.number(QStringLiteral("total"));
        l.cutStock = q.text(QStringLiteral("cut_stock"));
        // stk_post is read as a number, while cut_stock stays text.
        l.stkPost = q.number(QStringLiteral("stk_post"));
        lines->append(l);
    }
    return true;
}

bool TicketStore::sellerNames(QStringList* names, QString* error) const {
    // The table and columns come from the ticket kind, never from the user;
    // the register's own order is by code.
    Query q(m_db, QStringLiteral(R"(select %1 from %2 order by %3)")
                      .arg(m_kind.sellerNameColumn, m_kind.sellerTable, m_kind.sellerCodeColumn));
    if (!q.exec())
        return fail(q, error);
    names->clear();
    while (q.next())
        names->append(q.value(0).toString());
    return true;
}

bool TicketStore::searchRows(const QString& orderColumn, QList<TicketSearchRow>* rows,
                             QString* error) const {
    static const QStringList orders = {QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                                       QStringLiteral("cust_name"), QStringLiteral("cust_owner")};
    // Only the four listed columns can reach the SQL text. Any other value falls back to serv_no,
    // and serv_no also breaks ties.
    const QString order = orders.contains(orderColumn) ? orderColumn : orders.first();
    Query q(m_db, QStringLiteral(R"(
        select serv_no, serv_date, cust_name, cust_owner from service
        where type_business = :type_business order by %1, serv_no)")
                      .arg(OrderTerm(order)));
    q.bind(QStringLiteral("type_business"), m_kind.typeBusiness);
    if (!q.exec())
        return fail(q, error);
    rows->clear();
    while (q.next())
        rows->append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString()});
    return true;
}

bool TicketStore::productList(bool byName, QList<QPair<QString, QString>>* rows,
                              QString* error) const {
    // By name, the rows use the thai collation with the code breaking ties between equal names.
    Query q(
        m_db,
        byName
            ? QStringLiteral(
                  R"(select pro_no, pro_name from product order by pro_name collate thai, pro_no)")
            : QStringLiteral(R"(select pro_no, pro_name from product order by pro_no)"));
    if (!q.exec())
        return fail(q, error);
    rows->clear();
    while (q.next())
        rows->append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

// The match is on the exact code.
bool TicketStore::product(const QString& code, std::optional<TicketProduct>* product,
                          QString* error) const {
    Query q(m_db, QStringLiteral(R"(
        select pro_no, pro_name, pro_group, pro_unit, lot_default, cut_stock, pro_sprice, tax_rate
        from product where pro_no = :pro_no)"));
    q.bind(QStringLiteral("pro_no"), code);
    return readProduct(q, product, error);
}

bool TicketStore::productByName(const QString& name, std::optional<TicketProduct>* product,
                                QString* error) const {
    // When several products share the name, the order by pro_no makes readProduct take the lowest
    // code.
    Query q(m_db, QStringLiteral(R"(
        select pro_no, pro_name, pro_group, pro_unit, lot_default, cut_stock, pro_sprice, tax_rate
        from product where pro_name = :pro_name order by pro_no)"));
    q.bind(QStringLiteral("pro_name"), name);
    return readProduct(q, product, error);
}

} // namespace velmora
