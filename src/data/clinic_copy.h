#pragma once

#include <QString>

#include <functional>

namespace velmora {

class Database;

// Called before each table is copied: its name, its place and the count of tables.
using CopyProgress = std::function<void(const QString& table, int index, int count)>;

// Copies every table of the clinic file `from` into the empty server database
// `to` in one transaction: the tables and indexes, every row (streamed through
// the server's COPY), and the next automatic numbers (never one a deleted row
// had). Before committing it compares on both sides each table's row count,
// the sum of each of its number columns, and each text and picture column's
// count of values, bytes and checksum of the contents. Refuses a target that
// holds any table; on any failure the target is left empty and *error names
// the table (and the column whose texts differ).
bool CopyClinicToServer(Database& from, Database& to, const CopyProgress& progress, QString* error);

} // namespace velmora
