/*
 * Builds a ServerAddress from libpq-style key=value text, formats it for messages, turns its TLS
 * settings into the driver's connect options, and reads the password file. Parsing is lenient:
 * parts without a key and unknown keys are skipped. ServerConnectOptions and ReadServerPassword
 * instead refuse bad input, returning false with a Thai message in *error.
 */
#include "data/server_address.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringList>

namespace velmora {

ServerAddress ServerAddress::fromConnectionText(const QString& text) {
    ServerAddress a;
    // Parts are split on spaces, so a value holding a blank is cut at it; "host=db port=5433"
    // gives host db and port 5433.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // eq is 0 for "=x" and -1 when there is no '='; neither part names a key.
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        // Keys match in any case, so "Host" works. A later duplicate key overwrites an earlier
        // one, and a port that is not a number becomes 0 through toInt.
        if (key == QLatin1String("host"))
            a.host = value;
        else if (key == QLatin1String("port"))
            a.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            a.name = value;
        else if (key == QLatin1String("user"))
            a.user = value;
        else if (key == QLatin1String("passfile"))
            a.passwordFile = value;
        else if (key == QLatin1String("sslmode"))
            a.sslMode = value;
        else if (key == QLatin1String("sslrootcert"))
            a.sslRootCert = value;
    }
    return a;
}

QString ServerAddress::description() const {
    // User clinic, host db, port 5432 and name vet give "clinic@db:5432/vet".
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(name);
}

bool ServerConnectOptions(const ServerAddress& address, QString* options, QString* error) {
    // The ten-second timeout is always present; options are joined with ';', as in
    // "connect_timeout=10;sslmode=require".
    QStringList parts{QStringLiteral("connect_timeout=10")};
    const QString mode = address.sslMode.trimmed().toLower();
    // An empty mode adds no sslmode option, leaving the driver's default.
    if (!mode.isEmpty()) {
        if (mode != QLatin1String("disable") && mode != QLatin1String("require") &&
            mode != QLatin1String("verify-full")) {
            *error =
                QStringLiteral("ค่า sslmode=%1 ใน velmora.ini ไม่ถูกต้อง ใช้ได้เฉพาะ disable, require "
                               "หรือ verify-full")
                    .arg(address.sslMode.trimmed());
            return false;
        }
        // The lower-cased form is passed on, so "Require" becomes sslmode=require.
        parts << QStringLiteral("sslmode=") + mode;
    }
    if (!address.sslRootCert.isEmpty())
        parts << QStringLiteral("sslrootcert=") + address.sslRootCert;
    *options = parts.join(QLatin1Char(';'));
    return true;
}

bool ReadServerPassword(const QString& path, QString* password, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("ไม่พบแฟ้มรหัสผ่านของฐานข้อมูล %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Any group or other read or write bit refuses the file: mode 640 fails, while 600 passes.
    if (file.permissions() & others) {
        *error = QStringLiteral("แฟ้มรหัสผ่านของฐานข้อมูล %1 ต้องให้อ่านได้เฉพาะเจ้าของแฟ้มเท่านั้น "
                                "(เช่น chmod 600) โปรแกรมจะไม่ใช้แฟ้มนี้")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QStringLiteral("อ่านแฟ้มรหัสผ่านของฐานข้อมูล %1 ไม่ได้").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Only the first line is used. Trailing CR and LF are stripped, so Windows line ends work, but
    // other blanks stay in the password.
    QString line = QString::fromUtf8(file.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    *password = line;
    return true;
}

} // namespace velmora
