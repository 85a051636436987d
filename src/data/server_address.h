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

    // The "key=value ..." text libpq takes (host, port, dbname, user,
    // passfile); unknown keys are ignored. Tests name their server this way.
    static ServerAddress fromConnectionText(const QString& text);
    // For messages and logs: never holds the password.
    QString description() const;
};

// Reads the first line of `path`. Refuses a file that anyone but its owner
// may read or write, so the password does not lie open on the computer.
bool ReadServerPassword(const QString& path, QString* password, QString* error);

} // namespace velmora
