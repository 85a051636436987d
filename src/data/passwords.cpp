/*
 * Hashes login passwords with libsodium's Argon2id string format and checks typed passwords
 * against stored values, accepting old plain-text values and flagging them for rehashing.
 * CheckUserPassword scans every market row in key order and matches the login name in any letter
 * case. It checks the password through VerifyPassword and, when the match was plain text, writes
 * its hash back with a conditional update. Every libsodium call first goes through sodiumReady.
 */
#include "data/passwords.h"

#include "data/database.h"

#include <sodium.h>

#include <QByteArray>

namespace velmora {

namespace {

bool sodiumReady() {
    // The static initialiser runs sodium_init only on the first call, and its result stays cached.
    // If it failed once, every later hash returns empty and every hash check returns false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

int levelOf(const QVariant& ac1) {
    bool ok = false;
    const int level = ac1.toInt(&ok);
    // A value that is not a number, or that lies outside 1..5 (such as 0 or 7), gives level 0; "3"
    // gives 3.
    return ok && level >= 1 && level <= 5 ? level : 0;
}

} // namespace

QString HashPassword(const QString& password) {
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    // The hash string holds its own salt and limits as NUL-terminated ASCII, which is why
    // fromLatin1 reads it back without loss.
    char out[crypto_pwhash_STRBYTES];
    // An empty result covers both a failed sodium_init and a failed hash; callers treat empty as
    // "no hash made".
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
        // The stored string carries the salt and limits it was made with, so verifying needs no
        // other settings.
        const QByteArray hash = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        static_cast<unsigned long long>(utf8.size())) == 0;
    }
    // Older databases kept short passwords in the clear.
    if (stored.isEmpty() || stored.size() > 16 || stored != typed)
        return false;
    // Reached only for a non-empty, non-hash value of at most 16 characters that equals the typed
    // text exactly.
    if (needsUpgrade)
        *needsUpgrade = true;
    return true;
}

std::optional<UserMatch> CheckUserPassword(Database& db, const QString& loginName,
                                           const QString& password, QString* error) {
    std::optional<UserMatch> match;
    qint64 storedId = 0;
    QString storedPassword;
    bool needsUpgrade = false;
    {
        // Read every row: the name is compared in any letter case (Thai included),
        // which the engines' lower() does not do alike.
        Query q(db, QStringLiteral(
                        R"(select auto, usrname, passwd, name, ac1 from market order by auto)"));
        if (!q.exec()) {
            if (error)
                *error = q.error();
            return std::nullopt;
        }
        // The first row whose name and password both match wins; a row with the same name in
        // another case but a different password is passed over.
        while (q.next()) {
            if (q.text(QStringLiteral("USRNAME")).compare(loginName, Qt::CaseInsensitive) != 0)
                continue;
            bool upgrade = false;
            if (!VerifyPassword(q.text(QStringLiteral("PASSWD")), password, &upgrade))
                continue;
            match =
                UserMatch{levelOf(q.value(QStringLiteral("AC1"))), q.text(QStringLiteral("NAME"))};
            // The key and the old password are kept for the update below, which runs after q has
            // gone out of scope.
            storedId = q.value(QStringLiteral("auto")).toLongLong();
            storedPassword = q.text(QStringLiteral("PASSWD"));
            needsUpgrade = upgrade;
            break;
        }
    }
    if (match && needsUpgrade) {
        // The plain text goes at this login; if the write fails (another computer
        // holds the file) the login still counts and the next one tries again.
        const QString hash = HashPassword(password);
        if (!hash.isEmpty()) {
            // The update also requires the old plain text, so a row whose password changed
            // meanwhile is left untouched.
            Query upgrade(db, QStringLiteral(R"(
                update market set passwd = :passwd where auto = :auto and passwd = :old_passwd)"));
            upgrade.bind(QStringLiteral("passwd"), hash)
                .bind(QStringLiteral("auto"), storedId)
                .bind(QStringLiteral("old_passwd"), storedPassword);
            // A failed write only sets *error; the match is still returned.
            if (!upgrade.exec() && error)
                *error = upgrade.error();
        }
    }
    return match;
}

} // namespace velmora
