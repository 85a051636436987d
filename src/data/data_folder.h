#pragma once

#include <QString>

namespace velmora {

class Database;

// The database file's name in the data folder.
inline QString DatabaseFileName() {
    return QStringLiteral("dat_clinic.abs");
}

// Creates `folder` (with its picture and backup folders) and a new clinic
// database in it, whose first user `admin` gets `adminPassword`. Refuses a
// folder that already holds a database. Nothing is left behind on failure.
bool CreateDataFolder(const QString& folder, const QString& adminPassword, QString* error);

// The picture and backup folders and the appointment card's choice, beside
// the database (or, on a server, where its pictures and texts live).
void CreateDataSubfolders(const QString& folder);

// Makes a clinic in the open, empty server database `db`: every table, index
// and single row in one transaction. Refuses a database that holds any table.
bool CreateServerClinic(Database& db, const QString& adminPassword, QString* error);

// The rule for the first user's password: at least four characters.
bool IsAcceptableAdminPassword(const QString& password, QString* message);

} // namespace velmora
