#pragma once

#include <QString>

namespace velmora {

// Where a clinic database on a PostgreSQL server lives. The password is never
// kept here: it comes from a file only its owner may read, or the server
// authenticates by its own means (peer, .pgpass).
struct ServerAddress {
    QString host; // a name, an address, or a socket folder (starting with '/')
    int port = 5432;
    QString name; // the database
    QString user;
    QString passwordFile; // empty: no password is sent
    // TLS to the server: "disable", "require" or "verify-full" as written
    // (empty: the driver's default); the CA file verify-full checks against.
    QString sslMode;
    QString sslRootCert;

    // The "key=value ..." text libpq takes (host, port, dbname, user,
    // passfile, sslmode, sslrootcert); unknown keys are ignored. Tests name their server this way.
    static ServerAddress fromConnectionText(const QString& text);
    // For messages and logs: never holds the password.
    QString description() const;
};

// The driver's connect options for `address`: the connection time-out and the
// TLS settings. Refuses an sslmode other than disable, require or verify-full,
// so a mistyped one never quietly means a connection in clear.
bool ServerConnectOptions(const ServerAddress& address, QString* options, QString* error);

// Reads the first line of `path`. Refuses a file that anyone but its owner
// may read or write, so the password does not lie open on the computer.
bool ReadServerPassword(const QString& path, QString* password, QString* error);

} // namespace velmora
