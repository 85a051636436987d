#pragma once

#include <QString>

namespace velmora {

// Login passwords are kept only as Argon2id hash strings (libsodium).
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// True when `typed` matches `stored`. A stored value of at most 16 characters
// that is not a hash is an old plain-text password: compared exactly, and
// *needsUpgrade tells the caller to store its hash.
bool VerifyPassword(const QString& stored, const QString& typed, bool* needsUpgrade = nullptr);

} // namespace velmora
