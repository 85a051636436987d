/*
 * Writes rows of the ticket tables for tests, each built by overlaying the caller's values onto a
 * full default row and handed to InsertRow or, for ticket lines, an explicit insert. Buyers share
 * one default row for the animal and customer tables. Inserting a ticket or line leaves the
 * ticket's stored sum, stax and total untouched, so a test that needs them consistent calls
 * StoreTicketTotals after adding its lines.
 */
#include "support/ticket_fixture.h"

#include "common/thai_text.h"
#include "support/table_rows.h"

#include <QDate>

namespace velmora::test {

namespace {

// Later values win: With({a: 1, b: 2}, {b: 5, c: 3}) gives {a: 1, b: 5, c: 3}; row is a copy, so
// the caller's map is unchanged.
QVariantMap With(QVariantMap row, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Filler for columns the default rows set but leave blank.
const QString kNone(QLatin1String(""));

// A buyer of either register, animal or customer: the columns both keep,
// a cash payment term and empty details.
QVariantMap BuyerRow(const QString& code, const QString& name, const QString& owner,
                     const QString& card) {
    // Owner is filled for animals and card for customers; the caller passes the other one as
    // kNone.
    QVariantMap row = {{QStringLiteral("cust_no"), code},
                       {QStringLiteral("cust_name"), name},
                       {QStringLiteral("cust_owner"), owner},
                       {QStringLiteral("cust_cre"), QStringLiteral("สด")},
                       {QStringLiteral("cust_card"), card}};
    for (const char* column : {"cust_birth", "cust_sex", "cust_blood", "cust_wght", "cust_tall",
                               "cust_hps", "cust_add1", "cust_add2", "cust_add4", "cust_tel"})
        row.insert(QString::fromLatin1(column), kNone);
    return row;
}

} // namespace

// The update has no where clause, so it sets f_per1 on every sevrsys row.
bool SetTaxSystem(TempClinic& clinic, const QString& fPer1) {
    return clinic.exec(QStringLiteral("update sevrsys set f_per1 = :f_per1"),
                       {{QStringLiteral("f_per1"), fPer1}});
}

bool InsertAnimal(TempClinic& clinic, const QString& code, const QString& name,
                  const QString& owner, const QVariantMap& values) {
    return InsertRow(clinic, QStringLiteral("cust_animal"),
                     With(BuyerRow(code, name, owner, kNone), values));
}

bool InsertCustomer(TempClinic& clinic, const QString& code, const QString& name,
                    const QString& card, const QVariantMap& values) {
    return InsertRow(clinic, QStringLiteral("customer"),
                     With(BuyerRow(code, name, kNone, card), values));
}

bool InsertDoctor(TempClinic& clinic, const QString& code, const QString& name, double commission) {
    return InsertRow(clinic, QStringLiteral("maker"),
                     {{QStringLiteral("mak_no"), code},
                      {QStringLiteral("mak_name"), name},
                      {QStringLiteral("mak_com"), commission}});
}

bool InsertEmployee(TempClinic& clinic, const QString& code, const QString& name,
                    double commission) {
    return InsertRow(clinic, QStringLiteral("sale"),
                     {{QStringLiteral("sale_no"), code},
                      {QStringLiteral("sale_name"), name},
                      {QStringLiteral("sale_com"), commission}});
}

// Every disease gets the same blank sick_no, so diseases differ only by name and group.
bool InsertDisease(TempClinic& clinic, const QString& name, const QString& group) {
    return InsertRow(clinic, QStringLiteral("sickness"),
                     {{QStringLiteral("sick_no"), kNone},
                      {QStringLiteral("sickness"), name},
                      {QStringLiteral("sick_group"), group}});
}

bool InsertTicket(TempClinic& clinic, const QString& servNo, const QString& typeBusiness,
                  const QString& custNo, const QString& custName, const QVariantMap& values) {
    // serv_date is today's date in the text form DateToThaiText gives; all the money columns start
    // at zero whatever lines follow.
    QVariantMap row = {{QStringLiteral("serv_no"), servNo},
                       {QStringLiteral("type_business"), typeBusiness},
                       {QStringLiteral("serv_date"), DateToThaiText(QDate::currentDate())},
                       {QStringLiteral("cust_no"), custNo},
                       {QStringLiteral("cust_name"), custName},
                       {QStringLiteral("cust_cre"), QStringLiteral("สด")},
                       {QStringLiteral("discount"), 0.0},
                       {QStringLiteral("sdisc"), 0.0},
                       {QStringLiteral("tax"), 0},
                       {QStringLiteral("stax"), 0.0},
                       {QStringLiteral("sum"), 0.0},
                       {QStringLiteral("total"), 0.0},
                       {QStringLiteral("maker_perc"), 0.0},
                       {QStringLiteral("for_maker"), 0.0},
                       {QStringLiteral("process"), 2},
                       {QStringLiteral("fg_ok"), 1}};
    for (const char* column : {"pbill", "of_no", "cust_owner", "cust_card", "due_date", "damage",
                               "sickness", "sick_group", "rem", "rem2", "maker_no", "maker_name"})
        row.insert(QString::fromLatin1(column), kNone);
    return InsertRow(clinic, QStringLiteral("service"), With(row, values));
}

// sum and total are qty times price with no discount or tax: qty 2 at price 150 gives 300.
bool InsertTicketLine(TempClinic& clinic, const QString& servNo, const QString& code, double qty,
                      double price, const QVariantMap& values) {
    // Written out: "group" is a keyword and cannot be a parameter's name.
    QVariantMap row = {
        {QStringLiteral("serv_no"), servNo},    {QStringLiteral("spr_no"), code},
        {QStringLiteral("descrip"), code},      {QStringLiteral("line_group"), QStringLiteral("1")},
        {QStringLiteral("attrib"), kNone},      {QStringLiteral("u_name"), QStringLiteral("ครั้ง")},
        {QStringLiteral("qty"), qty},           {QStringLiteral("p_peru"), price},
        {QStringLiteral("disc"), 0.0},          {QStringLiteral("sum"), qty * price},
        {QStringLiteral("tax_rate"), 0.0},      {QStringLiteral("tax"), 0.0},
        {QStringLiteral("total"), qty * price}, {QStringLiteral("cut_stock"), QStringLiteral("0")},
        {QStringLiteral("stk_post"), 0.0}};
    // warn_term and warn_date are fixed as empty text in the statement itself, so values cannot
    // change them.
    return clinic.exec(QStringLiteral(R"(
        insert into service1 (serv_no, spr_no, descrip, "group", attrib, u_name, qty, p_peru, disc,
            sum, tax_rate, tax, total, cut_stock, stk_post, warn_term, warn_date)
        values (:serv_no, :spr_no, :descrip, :line_group, :attrib, :u_name, :qty, :p_peru, :disc,
            :sum, :tax_rate, :tax, :total, :cut_stock, :stk_post, '', ''))"),
                       With(row, values));
}

// The second statement reads the sum and stax the first just wrote, so the order matters; coalesce
// gives 0 for a ticket with no lines. For example lines of 300 and 200 with tax 21 give sum 500,
// stax 21, total 521 minus sdisc.
bool StoreTicketTotals(TempClinic& clinic, const QString& servNo) {
    const QVariantMap key = {{QStringLiteral("serv_no"), servNo}};
    return clinic.exec(QStringLiteral(R"(
        update service set
            sum = (select coalesce(sum(l.sum), 0) from service1 l where l.serv_no = :serv_no),
            stax = (select coalesce(sum(l.tax), 0) from service1 l where l.serv_no = :serv_no)
        where serv_no = :serv_no)"),
                       key) &&
           clinic.exec(QStringLiteral(R"(
        update service set total = sum + stax - sdisc where serv_no = :serv_no)"),
                       key);
}

QVariant TicketColumn(TempClinic& clinic, const QString& servNo, const QString& column) {
    // The ticket table is keyed by serv_no, not cust_no.
    return Column(clinic, QStringLiteral("service"), servNo, column, QStringLiteral("serv_no"));
}

} // namespace velmora::test
