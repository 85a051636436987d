#pragma once

#include <QString>

namespace velmora::test {

class TempClinic;

// Adds `count` customers with long names: enough rows to spread the customer
// table and its indexes over many pages of the file.
bool AddManyCustomers(TempClinic& clinic, int count);

// Overwrites the page in the middle of an SQLite file with garbage, as a
// failing disk or an interrupted copy leaves it.
bool OverwriteMiddlePage(const QString& databaseFile);

} // namespace velmora::test
