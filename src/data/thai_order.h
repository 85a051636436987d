#pragma once

#include <QString>

struct sqlite3;

namespace velmora {

// The collation both engines know by this name: Thai dictionary order, where
// a name with a leading vowel (เ แ โ ใ ไ) sorts by its first consonant. A
// name beginning with a digit comes first, one in Latin letters after the
// Thai ones, letter case aside.
// Only "order by" uses it ("order by cust_name collate thai"), never an index
// or a column's definition, so a clinic file still opens in tools that lack
// the collation.
inline constexpr char kThaiCollation[] = "thai";

// A column as an "order by" term: a name column (of a customer, an animal,
// its owner, a product, a doctor, an employee, a disease, a kind, a usage,
// and a ticket's buyer and doctor) in Thai dictionary order, any other (a
// code, a number, a date) as the engine compares it. Letter case of the
// column does not matter.
QString OrderTerm(const QString& column);

// Makes the collation known to one SQLite connection; false when ICU has no
// Thai collator.
bool RegisterThaiCollation(sqlite3* db);

} // namespace velmora
