#pragma once

#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

// A PostgreSQL server of one test alone, in a temporary folder, reached
// through its socket there: a test may restart it without disturbing the
// server other tests share. Found and run as the test script does: initdb
// and pg_ctl from PATH or the distribution's folder; as root the server
// runs as the user `postgres`. Stopped and removed at the end.
class ThrowawayServer {
public:
    ThrowawayServer() = default;
    ~ThrowawayServer();
    ThrowawayServer(const ThrowawayServer&) = delete;
    ThrowawayServer& operator=(const ThrowawayServer&) = delete;

    // False with the reason; *missing tells that the server's programs are
    // not installed (a skip outside CI) from a failure of theirs.
    bool start(QString* error, bool* missing);
    // Stops the server (its connections ended as a shutdown ends them) and
    // starts it again; returns once it takes connections.
    bool restart(QString* error);
    // "host=... port=... user=...", as VELMORA_TEST_PG takes it.
    QString connectionText() const;

private:
    bool run(const QString& program, const QStringList& arguments, QString* error) const;
    QString dataFolder() const;

    QTemporaryDir m_folder;
    QString m_bin;
    QString m_owner;
    bool m_started = false;
};

} // namespace velmora::test
