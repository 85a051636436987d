#pragma once

#include <QString>

#include <optional>

namespace velmora {

class Database;

// Login passwords are kept only as Argon2id hash strings (libsodium).
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// True when `typed` matches `stored`. A stored value of at most 16 characters
// that is not a hash is an old plain-text password: compared exactly, and
// *needsUpgrade tells the caller to store its hash.
bool VerifyPassword(const QString& stored, const QString& typed, bool* needsUpgrade = nullptr);

// A matching user of CheckUserPassword.
struct UserMatch {
    int level = 0; // 1..5; a row whose AC1 is outside that range logs in as 0 (nobody)
    QString name;  // NAME, for the greeting
};

// The level of the user whose USRNAME matches `loginName` in any letter case
// and whose password matches `password` exactly; the first matching row counts.
// An old plain-text password that matches is replaced by its hash on the spot;
// should that write fail, the login still counts and *error says why.
// Used by the login window and by the supervisor check of stock receiving.
std::optional<UserMatch> CheckUserPassword(Database& db, const QString& loginName,
                                           const QString& password, QString* error = nullptr);

} // namespace velmora
