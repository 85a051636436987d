#pragma once

#include "tickets/buyer_search.h"

namespace velmora {

// How the counter sale's customer search looks a customer up; the fourth
// choice finds by the identity number (cust_card).
enum class CustomerSearchKind { Code, Name, PartOfName, Card };

// The customer register as the counter sale's buyer search reads it: code,
// name and identity number. Opening the page puts the first customer's
// value of the chosen kind in the box.
BuyerSearchConfig CustomerSearchConfig();

} // namespace velmora
