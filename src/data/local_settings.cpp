/*
 * Builds LocalSettings from built-in defaults, then from velmora.ini in the working folder. Each
 * key is read with the value already in s as its fallback, so a missing file or key keeps the
 * default. Relative password and CA file paths are resolved against the working folder.
 */
#include "data/app_context.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace velmora {

LocalSettings LocalSettings::load(const QString& workingFolder) {
    LocalSettings s;
    // COM1..COM8 by default: the first eight serial devices of the system.
    for (int i = 0; i < 8; ++i)
#ifdef Q_OS_WIN
        s.serialPorts << QStringLiteral("COM%1").arg(i + 1);
#else
        s.serialPorts << QStringLiteral("/dev/ttyS%1").arg(i);
#endif
    const QString path = QDir(workingFolder).filePath(QStringLiteral("velmora.ini"));
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    // webAddressInIni keeps exactly what the ini holds, even when empty, while webAddress is
    // replaced only by a non-empty value.
    s.webAddressInIni = ini.value(QStringLiteral("web/address")).toString();
    if (!s.webAddressInIni.isEmpty())
        s.webAddress = s.webAddressInIni;
    s.aboutLink = ini.value(QStringLiteral("web/about_link"), s.aboutLink).toString();
    s.makerContact = ini.value(QStringLiteral("maker/contact")).toString();
    // A value that is no number gives 0 from toInt(), not the default.
    s.busyTimeoutMs =
        ini.value(QStringLiteral("database/busy_timeout_ms"), s.busyTimeoutMs).toInt();
    // Only "postgresql", in any case and after trimming, selects the server; any other value, or
    // none, means SQLite.
    s.onServer = ini.value(QStringLiteral("database/engine"))
                     .toString()
                     .trimmed()
                     .compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
    s.server.host = ini.value(QStringLiteral("database/host")).toString();
    s.server.port = ini.value(QStringLiteral("database/port"), s.server.port).toInt();
    s.server.name = ini.value(QStringLiteral("database/name")).toString();
    s.server.user = ini.value(QStringLiteral("database/user")).toString();
    // A relative password file is beside velmora.ini.
    const QString passwordFile = ini.value(QStringLiteral("database/password_file")).toString();
    if (!passwordFile.isEmpty())
        s.server.passwordFile = QDir(workingFolder).absoluteFilePath(passwordFile);
    // Passed on as written; openServer refuses an unknown mode.
    s.server.sslMode = ini.value(QStringLiteral("database/sslmode")).toString();
    // The CA file too.
    const QString rootCert = ini.value(QStringLiteral("database/sslrootcert")).toString();
    if (!rootCert.isEmpty())
        s.server.sslRootCert = QDir(workingFolder).absoluteFilePath(rootCert);
    // Only "letter" sets it; any other value, or none, leaves it false.
    s.slipOnLetter = ini.value(QStringLiteral("print/slip_page"))
                         .toString()
                         .trimmed()
                         .compare(QStringLiteral("letter"), Qt::CaseInsensitive) == 0;
    // Keys serial/com1 to com8 replace the entries at indexes 0 to 7: com3 replaces COM3 on
    // Windows, or /dev/ttyS2 elsewhere.
    for (int i = 0; i < 8; ++i)
        s.serialPorts[i] =
            ini.value(QStringLiteral("serial/com%1").arg(i + 1), s.serialPorts[i]).toString();
    return s;
}

} // namespace velmora
