#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// The animal as the visit shows it, read from the animal register.
struct VisitAnimal {
    QString code;  // cust_no
    QString name;  // cust_name
    QString owner; // cust_owner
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
    QString credit; // cust_cre, the payment term the visit takes over
};

// The animal of that code; nothing in *animal when the register has none.
bool ReadVisitAnimal(Database& db, const QString& code, std::optional<VisitAnimal>* animal,
                     QString* error);

// The age shown beside the animal ("2 ป-3 ด") and the whole years the drug
// labels print. Both empty without a real date of birth.
struct AnimalAge {
    QString yearsMonths;
    QString years;
};
AnimalAge VisitAnimalAge(const QDate& today, const QString& birth);

} // namespace velmora
