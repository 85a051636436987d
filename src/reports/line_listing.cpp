/*
 * Selects the lines of a sales or receipt listing for a period and voucher series, computes each
 * line's amounts as Money4, and gathers the net, tax and discount figures printed under the
 * listing. SelectListing binds the period and the series that ListingSeries derives from the tax
 * system. It reads each row through readSaleLine or readPurchaseLine and adds every line's net and
 * tax with overflow checks. The discount figure comes from the listed tickets when one name or
 * item is chosen, otherwise from a second statement over every ticket of the period and series. An
 * out-of-range amount or an engine failure leaves the result with an error and no lines.
 */
#include "reports/line_listing.h"

#include "common/number_mask.h"
#include "data/database.h"
#include "reports/report_total.h"

#include <QSqlQuery>

namespace velmora {

namespace {

// The name comes from the register in the same statement (a year is about
// 100,000 lines). A scalar look-up rather than a join, so a code entered twice
// in a register cannot repeat a line. The tickets are visits and counter sales;
// naming both kinds lets the date-key index pick the period's tickets.
const QString kSaleLinesSql = QStringLiteral(R"(
    select service.serv_no, service.serv_date, service.cust_no, service.sdisc,
           service.type_business, service1.spr_no, service1.descrip, service1.qty,
           service1.u_name, service1.p_peru, service1.disc, service1.sum, service1.total,
           coalesce(case when service.type_business = '1'
                         then (select cust_animal.cust_name from cust_animal
                               where cust_animal.cust_no = service.cust_no limit 1)
                         else (select customer.cust_name from customer
                               where customer.cust_no = service.cust_no limit 1) end, '')
               as mcust_name
    from service join service1 on service1.serv_no = service.serv_no
    where service.type_business in ('1', '2')
      and (substr(service.serv_date, 7, 4) || substr(service.serv_date, 4, 2)
           || substr(service.serv_date, 1, 2)) between :serv_date_from and :serv_date_to
      and substr(service.serv_no, 5, 1) = :series%1
    order by service.serv_no, service1.auto)");

const QString kPurchaseLinesSql = QStringLiteral(R"(
    select order0.inv_no, order0.inv_date, order0.cust_no, order0.cust_disc, order1.pro_no,
           order1.pro_name, order1.pro_qty, order1.pro_unit, order1.unit_price,
           order1.discount, order1.price, order1.tax
    from order0 join order1 on order1.inv_no = order0.inv_no
    where (substr(order0.inv_date, 7, 4) || substr(order0.inv_date, 4, 2)
           || substr(order0.inv_date, 1, 2)) between :inv_date_from and :inv_date_to
      and substr(order0.inv_no, 5, 1) = :series
    order by order0.inv_no, order1.auto)");

const QString kSaleDiscountsSql = QStringLiteral(R"(
    select sdisc from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
      and substr(serv_no, 5, 1) = :series)");

const QString kPurchaseDiscountsSql = QStringLiteral(R"(
    select discount from order0
    where (substr(inv_date, 7, 4) || substr(inv_date, 4, 2) || substr(inv_date, 1, 2))
          between :inv_date_from and :inv_date_to
      and substr(inv_no, 5, 1) = :series)");

// Only the text "0" is flat rate; any other tax system, including an empty one, counts as value
// added tax.
bool isFlatRate(const QString& taxSystem) {
    return taxSystem == QLatin1String("0");
}

QString dateColumn(ListingKind kind) {
    return kind == ListingKind::Purchases ? QStringLiteral("inv_date")
                                          : QStringLiteral("serv_date");
}

// An amount in ten-thousandths; false when it is out of range.
bool toMoney(double value, Money4* out) {
    const std::optional<Money4> m = Money4::fromDouble(value);
    if (!m)
        return false;
    *out = *m;
    return true;
}

// Adds b to a only while ok is still true, so after a failed add, later calls leave a unchanged
// and ok false; a caller can chain calls and check ok once.
Money4 plus(Money4 a, Money4 b, bool* ok) {
    *ok = *ok && a.add(b);
    return a;
}

// Reads the current row into a line; false when an amount is out of range.
bool readSaleLine(const QSqlQuery& q, ListedLine* l) {
    // Columns are read by position in kSaleLinesSql's select list; column 3, sdisc, is read by
    // SelectListing itself, and 13 is the name from the register.
    l->voucher = q.value(0).toString();
    l->date = q.value(1).toString();
    l->code = q.value(2).toString();
    l->kind = q.value(4).toString();
    l->itemCode = q.value(5).toString();
    l->item = q.value(6).toString();
    l->qty = q.value(7).toDouble();
    l->unit = q.value(8).toString();
    l->unitPrice = q.value(9).toDouble();
    l->lineDiscount = q.value(10).toDouble();
    l->name = q.value(13).toString();
    Money4 total;
    // gross is quantity times unit price, beforeTax is service1.sum, and the stored total becomes
    // net, with tax the difference; a sum of 100 and a total of 107 give a tax of 7.
    if (!toMoney(l->qty * l->unitPrice, &l->gross) ||
        !toMoney(q.value(11).toDouble(), &l->beforeTax) || !toMoney(q.value(12).toDouble(), &total))
        return false;
    l->net = total;
    l->tax = Money4::fromUnits(total.units() - l->beforeTax.units());
    return true;
}

// A receipt line stores its price before tax and its tax, so net is their sum, checked for
// overflow by plus; column 3, cust_disc, is not read here.
bool readPurchaseLine(const QSqlQuery& q, ListedLine* l) {
    l->voucher = q.value(0).toString();
    l->date = q.value(1).toString();
    l->code = q.value(2).toString();
    l->itemCode = q.value(4).toString();
    l->item = q.value(5).toString();
    l->qty = q.value(6).toDouble();
    l->unit = q.value(7).toString();
    l->unitPrice = q.value(8).toDouble();
    l->lineDiscount = q.value(9).toDouble();
    if (!toMoney(l->qty * l->unitPrice, &l->gross) ||
        !toMoney(q.value(10).toDouble(), &l->beforeTax) ||
        !toMoney(q.value(11).toDouble(), &l->tax))
        return false;
    bool ok = true;
    l->net = plus(l->beforeTax, l->tax, &ok);
    return ok;
}

// The line statement and the discount statement share these two bindings, so their period and
// series always agree.
void bindCommon(Query& q, ListingKind kind, const ListingSelection& s) {
    BindPeriod(q, dateColumn(kind), s.period);
    q.bind(QStringLiteral("series"), ListingSeries(kind, s.taxSystem));
}

} // namespace

FigureChoice FiguresShownFor(const QString& taxSystem) {
    const bool flat = isFlatRate(taxSystem);
    return {flat, !flat};
}

// For example, a sales listing under tax system "0" takes vouchers whose fifth character is "1",
// and under any other system "2"; receipts take "3" and "4" the same way.
QString ListingSeries(ListingKind kind, const QString& taxSystem) {
    const bool flat = isFlatRate(taxSystem);
    if (kind == ListingKind::Purchases)
        return flat ? QStringLiteral("3") : QStringLiteral("4");
    return flat ? QStringLiteral("1") : QStringLiteral("2");
}

// The sales statement's %1 gets the name or item condition, led by a newline, or nothing. The
// receipt statement has no %1 and no name condition. A kind outside the enumeration gives an empty
// statement.
QString ListingStatement(ListingKind kind, bool oneName) {
    switch (kind) {
    case ListingKind::Purchases:
        return kPurchaseLinesSql;
    case ListingKind::ByName:
        return kSaleLinesSql.arg(
            oneName ? QStringLiteral("\n      and service.cust_name = :cust_name") : QString());
    case ListingKind::ByItem:
        return kSaleLinesSql.arg(oneName ? QStringLiteral("\n      and service1.descrip = :descrip")
                                         : QString());
    }
    return {};
}

QString ListingDiscountStatement(ListingKind kind) {
    return kind == ListingKind::Purchases ? kPurchaseDiscountsSql : kSaleDiscountsSql;
}

ListingResult SelectListing(Database& db, ListingKind kind, const ListingSelection& selection) {
    ListingResult result;
    // Receipts have no name choice, so oneName is dropped for them even when the selection sets
    // it.
    const bool oneName = selection.oneName && kind != ListingKind::Purchases;
    Query lines(db, ListingStatement(kind, oneName));
    lines.raw().setForwardOnly(true); // a year of lines is read once, not cached twice
    bindCommon(lines, kind, selection);
    if (oneName)
        lines.bind(kind == ListingKind::ByName ? QStringLiteral("cust_name")
                                               : QStringLiteral("descrip"),
                   selection.name);
    if (!lines.exec()) {
        result.error = lines.errorWithSql();
        return result;
    }
    bool ok = true;
    // One name or item: D counts each listed ticket's discount once (its
    // lines come together, ordered by voucher).
    ReportTotal listedDiscounts;
    // The loop stops at the first failure, either a line amount out of range or a total
    // overflowing; the failing line's voucher goes into the error and that line is not kept.
    while (ok && lines.next()) {
        ListedLine l;
        ok = kind == ListingKind::Purchases ? readPurchaseLine(lines.raw(), &l)
                                            : readSaleLine(lines.raw(), &l);
        // A ticket's discount is added when its first line is seen, that is when nothing is listed
        // yet or the previous line had another voucher; a ticket with three listed lines adds its
        // discount once.
        if (ok && oneName && (result.lines.isEmpty() || result.lines.last().voucher != l.voucher))
            ok = listedDiscounts.add(lines.value(3).toDouble());
        result.figures.net = plus(result.figures.net, l.net, &ok);
        result.figures.tax = plus(result.figures.tax, l.tax, &ok);
        if (!ok)
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ") + l.voucher;
        else
            result.lines.append(std::move(l));
    }
    // On failure the lines read so far are dropped, so a caller never receives a partial listing.
    if (!ok) {
        result.lines.clear();
        return result;
    }
    // With one name or item, D covers only the listed tickets; otherwise a second query sums the
    // discounts of every ticket or receipt of the period and series.
    if (oneName) {
        result.figures.discounts = listedDiscounts.value();
        return result;
    }

    Query discounts(db, ListingDiscountStatement(kind));
    bindCommon(discounts, kind, selection);
    // A failure here also empties the lines, as a line failure does.
    if (!discounts.exec()) {
        result.error = discounts.errorWithSql();
        result.lines.clear();
        return result;
    }
    ReportTotal d;
    while (discounts.next()) {
        // An overflowing discount sum is reported under the discount figure's caption, because no
        // single voucher caused it.
        if (!d.add(discounts.value(0).toDouble())) {
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ส่วนลดรวม");
            result.lines.clear();
            return result;
        }
    }
    result.figures.discounts = d.value();
    return result;
}

QString FigureText(Money4 amount) {
    return FormatMask(amount.toDouble(), kReportAmountMask);
}

} // namespace velmora
