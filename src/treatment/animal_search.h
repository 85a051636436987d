#pragma once

#include "tickets/buyer_search.h"

namespace velmora {

class Database;

// How the animal search page looks an animal up. The fourth choice is
// captioned as an identity number but searches by the owner's name.
enum class AnimalSearchKind { Code, Name, PartOfName, Owner };

// The animal list's row: code, name and owner.
using AnimalRow = BuyerRow;

// The animal register as the visit's buyer search reads it.
BuyerSearchConfig AnimalSearchConfig();

// The animal list of the search page, ordered by the kind's column, and the
// look-ups of its box.
class AnimalSearch : public BuyerSearch {
public:
    explicit AnimalSearch(Database& db) : BuyerSearch(db, AnimalSearchConfig()) {}

    bool load(AnimalSearchKind kind, QString* error) { return BuyerSearch::load(int(kind), error); }
};

} // namespace velmora
