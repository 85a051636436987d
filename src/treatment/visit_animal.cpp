#include "treatment/visit_animal.h"

#include "common/thai_text.h"
#include "data/database.h"

namespace velmora {

bool ReadVisitAnimal(Database& db, const QString& code, std::optional<VisitAnimal>* animal,
                     QString* error) {
    animal->reset();
    Query q(db, QStringLiteral(R"(
        select cust_no, cust_name, cust_owner, cust_birth, cust_sex, cust_blood, cust_wght,
               cust_tall, cust_hps, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_cre
        from cust_animal where cust_no = :cust_no)"));
    q.bind(QStringLiteral("cust_no"), code);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    if (!q.next())
        return true;
    VisitAnimal a;
    a.code = q.text(QStringLiteral("cust_no"));
    a.name = q.text(QStringLiteral("cust_name"));
    a.owner = q.text(QStringLiteral("cust_owner"));
    a.birth = q.text(QStringLiteral("cust_birth"));
    a.sex = q.text(QStringLiteral("cust_sex"));
    a.blood = q.text(QStringLiteral("cust_blood"));
    a.weight = q.text(QStringLiteral("cust_wght"));
    a.height = q.text(QStringLiteral("cust_tall"));
    a.allergy = q.text(QStringLiteral("cust_hps"));
    a.address1 = q.text(QStringLiteral("cust_add1"));
    a.address2 = q.text(QStringLiteral("cust_add2"));
    a.province = q.text(QStringLiteral("cust_add4"));
    a.zip = q.text(QStringLiteral("cust_zip"));
    a.tel = q.text(QStringLiteral("cust_tel"));
    a.credit = q.text(QStringLiteral("cust_cre"));
    *animal = a;
    return true;
}

AnimalAge VisitAnimalAge(const QDate& today, const QString& birth) {
    // Checked quietly: a visit is shown while browsing, where a message for
    // every badly typed birth date would only be in the way.
    if (birth.trimmed().isEmpty() || !IsValidThaiDate(birth))
        return {};
    const QDate date = ThaiTextToDate(birth);
    if (date == ZeroDate())
        return {};
    return {AgeYearsMonths(today, date), AgeYears(today, date)};
}

} // namespace velmora
