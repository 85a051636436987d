/*
 * Cuts a test clinic's open connection and, for a file, undoes the cut. On a server, cut() finds
 * the process id of the clinic's own connection and ends it from a second connection opened just
 * for that. For a file database, cut() renames the data folder to a sibling ending in "-away" and
 * sets m_away. restore() and the destructor read that flag to move the folder back, and there is
 * nothing to undo on the server.
 */
#include "support/connection_cut.h"

#include <QDir>

namespace velmora::test {

namespace {

// The name cut() moves the folder to and restore() moves it back from: "/tmp/clinic" gives
// "/tmp/clinic-away".
QString AwayName(const QString& folder) {
    return folder + QStringLiteral("-away");
}

} // namespace

// Restores when destroyed, so a test that returns early still gets the folder back; a failure here
// can only be warned about.
ConnectionCut::~ConnectionCut() {
    QString error;
    if (!restore(&error))
        qWarning("%s", qPrintable(error));
}

// Cleaned so that a trailing separator cannot come before the suffix: "/a/b/" becomes "/a/b", and
// the away name is "/a/b-away".
QString ConnectionCut::folder() const {
    return QDir::cleanPath(m_clinic.dataFolder());
}

bool ConnectionCut::cut(QString* error) {
    if (!m_clinic.onServer()) {
        if (!QDir().rename(folder(), AwayName(folder()))) {
            *error = QStringLiteral("cannot move %1 away").arg(folder());
            return false;
        }
        // Set only after a successful move, so restore() never moves back a folder that was not
        // moved.
        m_away = true;
        return true;
    }
    // The process id of the clinic's own connection, which is the one the test expects to lose.
    Query pid(m_clinic.db, QStringLiteral(R"(select pg_backend_pid() as pid)"));
    if (!pid.exec() || !pid.next()) {
        *error = pid.errorWithSql();
        return false;
    }
    // A separate connection with a unique name does the ending, leaving the clinic's connection as
    // the one that is ended.
    Database admin(UniqueConnectionName());
    if (!OpenTestDatabase(admin, m_clinic.target(), error))
        return false;
    // Waits until the connection's server process has ended, so the next
    // statement meets the loss rather than racing it.
    Query end(admin, QStringLiteral(R"(select pg_terminate_backend(:pid, 10000) as ended)"));
    end.bind(QStringLiteral("pid"), pid.value(QStringLiteral("pid")));
    // The second argument makes the server wait up to 10000 ms. A false "ended" means the process
    // was not gone within that wait, and it counts as a failure.
    if (!end.exec() || !end.next() || !end.value(QStringLiteral("ended")).toBool()) {
        *error = QStringLiteral("the connection was not ended: ") + end.errorWithSql();
        return false;
    }
    return true;
}

bool ConnectionCut::restore(QString* error) {
    // Does nothing on the server, before any cut, and after an earlier restore, so the destructor
    // can safely call it again.
    if (!m_away)
        return true;
    if (!QDir().rename(AwayName(folder()), folder())) {
        *error = QStringLiteral("cannot move %1 back").arg(folder());
        return false;
    }
    m_away = false;
    return true;
}

} // namespace velmora::test
