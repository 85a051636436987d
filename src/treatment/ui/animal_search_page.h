#pragma once

#include "tickets/ui/buyer_search_page.h"
#include "treatment/animal_search.h"

namespace velmora {

// The visit's animal search: the ticket's buyer search over the animal register.
class AnimalSearchPage : public BuyerSearchPage {
public:
    AnimalSearchPage(Database& db, Dialogs& dialogs, QWidget* parent = nullptr)
        : BuyerSearchPage(db, dialogs, AnimalSearchConfig(), parent) {}

    // Lists the animals for `kind` with the box empty and the cursor in it.
    void start(AnimalSearchKind kind) { BuyerSearchPage::start(int(kind)); }
};

} // namespace velmora
