/*
 * Reads one buyer row from a named register table into a TicketBuyer, and works out the age shown
 * for a buyer from a typed birth date. The row's columns are copied by position through a table of
 * member pointers, so the select list and that table must stay in the same order. A bad or blank
 * birth date gives an empty age and no message.
 */
#include "tickets/ticket_buyer.h"

#include "common/thai_text.h"
#include "data/database.h"

#include <iterator>

namespace velmora {

bool ReadTicketBuyer(Database& db, const QString& table, const QString& code,
                     std::optional<TicketBuyer>* buyer, QString* error) {
    // The result is cleared first, so a failed query or a missing row both leave *buyer empty.
    buyer->reset();
    // The table name is pasted into the statement text, so it must come from code. Only the code
    // is bound as a parameter.
    Query q(db, QStringLiteral(R"(
        select cust_no, cust_name, cust_owner, cust_card, cust_birth, cust_sex, cust_blood,
               cust_wght, cust_tall, cust_hps, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel,
               cust_cre
        from %1 where cust_no = :cust_no)")
                    .arg(table));
    q.bind(QStringLiteral("cust_no"), code);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // A missing buyer is not an error: the function returns true with *buyer empty.
    if (!q.next())
        return true;
    // In the order of the statement's columns.
    static constexpr QString TicketBuyer::*kFields[] = {
        &TicketBuyer::code,     &TicketBuyer::name,     &TicketBuyer::owner,
        &TicketBuyer::card,     &TicketBuyer::birth,    &TicketBuyer::sex,
        &TicketBuyer::blood,    &TicketBuyer::weight,   &TicketBuyer::height,
        &TicketBuyer::allergy,  &TicketBuyer::address1, &TicketBuyer::address2,
        &TicketBuyer::province, &TicketBuyer::zip,      &TicketBuyer::tel,
        &TicketBuyer::credit};
    TicketBuyer b;
    // Column i goes to member i. A column added to the select without a matching pointer here
    // would shift every later field.
    for (int i = 0; i < int(std::size(kFields)); ++i)
        b.*kFields[i] = q.value(i).toString();
    *buyer = b;
    return true;
}

BuyerAge TicketBuyerAge(const QDate& today, const QString& birth) {
    // Checked quietly: a ticket is shown while browsing, where a message for
    // every badly typed birth date would only be in the way.
    if (birth.trimmed().isEmpty() || !IsValidThaiDate(birth))
        return {};
    const QDate date = ThaiTextToDate(birth);
    // A date that converts to the zero date is treated like a missing one, and both parts stay
    // empty.
    if (date == ZeroDate())
        return {};
    // The first part is the years-and-months text shown beside the buyer, and the second is the
    // whole years.
    return {AgeYearsMonths(today, date), AgeYears(today, date)};
}

} // namespace velmora
