#pragma once

#include <QString>

#include <functional>

namespace velmora {

class Database;

// Called before each table is copied: its name, its place and the count of tables.
using CopyProgress = std::function<void(const QString& table, int index, int count)>;

// Copies every table of the clinic file `from` into the empty server database
// `to` in one transaction: the tables and indexes, every row, and the next
// automatic numbers (never one a deleted row had). Before committing it
// compares each table's row count and the sum of each of its number columns
// on both sides. Refuses a target that holds any table; on any failure the
// target is left empty and *error names the table.
bool CopyClinicToServer(Database& from, Database& to, const CopyProgress& progress, QString* error);

} // namespace velmora
