#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// The buyer a ticket names, as its window shows it: an animal of the animal
// register (the visit) or a customer of the customer register (the counter
// sale). Both registers keep these details under the same column names.
struct TicketBuyer {
    QString code;  // cust_no
    QString name;  // cust_name
    QString owner; // cust_owner
    QString card;  // cust_card, the identity number
    QString birth; // cust_birth, dd/mm/yyyy Buddhist era
    QString sex;
    QString blood;
    QString weight;
    QString height;
    QString allergy; // cust_hps
    QString address1;
    QString address2;
    QString province; // cust_add4
    QString zip;
    QString tel;
    QString credit; // cust_cre, the payment term the ticket takes over
};

// The buyer of that code in `table` (a ticket kind's buyer table, never the
// user's text); nothing in *buyer when the register has none.
bool ReadTicketBuyer(Database& db, const QString& table, const QString& code,
                     std::optional<TicketBuyer>* buyer, QString* error);

// The age shown beside the buyer ("2 ป-3 ด") and the whole years the drug
// labels print. Both empty without a real date of birth.
struct BuyerAge {
    QString yearsMonths;
    QString years;
};
BuyerAge TicketBuyerAge(const QDate& today, const QString& birth);

} // namespace velmora
