#pragma once

#include <QString>

namespace velmora {

// The database file's name in the data folder.
inline QString DatabaseFileName() {
    return QStringLiteral("dat_clinic.abs");
}

// Creates `folder` (with its picture and backup folders) and a new clinic
// database in it, whose first user `admin` gets `adminPassword`. Refuses a
// folder that already holds a database. Nothing is left behind on failure.
bool CreateDataFolder(const QString& folder, const QString& adminPassword, QString* error);

// The rule for the first user's password: at least four characters.
bool IsAcceptableAdminPassword(const QString& password, QString* message);

} // namespace velmora
