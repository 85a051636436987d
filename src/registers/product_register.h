#pragma once

#include "registers/register_types.h"

#include <QStringList>

#include <optional>

namespace velmora {

class Database;

// The register of fees, drugs and supplies `ProductWindow`: table `product`.
RegisterConfig ProductRegisterConfig();

// The kinds of drugs `DrugKindWindow`: the list `type`.
RegisterConfig DrugKindRegisterConfig();

// The usage texts offered as doses `UsageTextWindow`: the list `how`.
RegisterConfig UsageTextRegisterConfig();

// "x " + each of the five price multipliers of the single `scale` row, shown
// beside the price levels; "x " alone for a missing row.
bool ReadPriceMultiplierLabels(Database& db, QStringList* labels, QString* error);

// The lots received for a product, each once, for choosing its default lot.
bool ReadProductLots(Database& db, const QString& proNo, QStringList* lots, QString* error);

// The balance of a product's default lot as the register shows it: its
// opening quantity plus the lot's received less issued quantity.
std::optional<double> DefaultLotStock(Database& db, const RegisterRecord& product, QString* error);

} // namespace velmora
