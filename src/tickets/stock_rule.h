#pragma once

#include <QString>

#include <optional>

namespace velmora {

class Database;

// The received quantity of one lot of a product less the quantity issued from
// it: receipt lines posted as received (stk_post 2) less visit and sale lines
// posted as issued (stk_post 1). The stock rule without the product's opening
// quantity. Nothing (and the engine's text in *error) when the query fails.
std::optional<double> LotBalance(Database& db, const QString& proNo, const QString& lot,
                                 QString* error = nullptr);

// The stock rule: what a visit or sale may still take from a lot, its
// LotBalance. The product's opening quantity (pro_total) counts once, in its
// default lot (the lot a line takes when none is named), less what other lots
// were overdrawn by; any other lot has only its balance. A product that is
// not in the register has no opening quantity.
std::optional<double> AvailableQuantity(Database& db, const QString& proNo, const QString& lot,
                                        QString* error = nullptr);

} // namespace velmora
