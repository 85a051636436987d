/*
 * Thin wrappers that read a visit's animal from the cust_animal table and work out its age through
 * the shared ticket-buyer helpers.
 */
#include "treatment/visit_animal.h"

namespace velmora {

bool ReadVisitAnimal(Database& db, const QString& code, std::optional<VisitAnimal>* animal,
                     QString* error) {
    return ReadTicketBuyer(db, QStringLiteral("cust_animal"), code, animal, error);
}

AnimalAge VisitAnimalAge(const QDate& today, const QString& birth) {
    return TicketBuyerAge(today, birth);
}

} // namespace velmora
