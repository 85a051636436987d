#pragma once

#include "tickets/ticket_buyer.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// The animal as the visit shows it, read from the animal register.
using VisitAnimal = TicketBuyer;

// The animal of that code; nothing in *animal when the register has none.
bool ReadVisitAnimal(Database& db, const QString& code, std::optional<VisitAnimal>* animal,
                     QString* error);

// The age shown beside the animal ("2 ป-3 ด") and the whole years the drug
// labels print. Both empty without a real date of birth.
using AnimalAge = BuyerAge;
AnimalAge VisitAnimalAge(const QDate& today, const QString& birth);

} // namespace velmora
