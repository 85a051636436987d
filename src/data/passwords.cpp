#include "data/passwords.h"

#include <sodium.h>

#include <QByteArray>

namespace velmora {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString HashPassword(const QString& password) {
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool VerifyPassword(const QString& stored, const QString& typed, bool* needsUpgrade) {
    if (needsUpgrade)
        *needsUpgrade = false;
    if (IsPasswordHash(stored)) {
        if (!sodiumReady())
            return false;
        const QByteArray hash = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size())) == 0;
    }
    // Older databases kept short passwords in the clear.
    if (stored.isEmpty() || stored.size() > 16 || stored != typed)
        return false;
    if (needsUpgrade)
        *needsUpgrade = true;
    return true;
}

} // namespace velmora
