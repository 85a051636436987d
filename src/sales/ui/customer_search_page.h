#pragma once

#include "sales/customer_search.h"
#include "tickets/ui/buyer_search_page.h"

namespace velmora {

// The counter sale's customer search: the ticket's buyer search over the
// customer register, by code, name, part of the name or identity number.
class CustomerSearchPage : public BuyerSearchPage {
public:
    CustomerSearchPage(Database& db, Dialogs& dialogs, QWidget* parent = nullptr)
        : BuyerSearchPage(db, dialogs, CustomerSearchConfig(), parent) {}

    // Lists the customers for `kind`, the first one's value of that kind in
    // the box and the cursor in it.
    void start(CustomerSearchKind kind) { BuyerSearchPage::start(int(kind)); }
};

} // namespace velmora
