/*
 * Finds PostgreSQL's initdb and pg_ctl, makes a database cluster in a temporary folder and runs it
 * on a Unix socket there, with no TCP listener. start must succeed first: it sets m_bin and
 * m_owner, which run() uses for every program, and m_started, which tells the destructor to stop
 * the server. Under root each program is run as the cluster's owner through runuser.
 */
#include "support/throwaway_server.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace velmora::test {

namespace {

// The folder holding initdb and pg_ctl, empty when there is none.
QString ServerPrograms() {
    // Both programs must be on PATH to be used from there; otherwise the distribution's versioned
    // folders are searched.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    const QString pgCtl = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    if (!initdb.isEmpty() && !pgCtl.isEmpty())
        return QFileInfo(pgCtl).absolutePath();
    // The versions are sorted numerically from newest down, so "16" comes before "9", where a
    // plain text sort would put "9" first.
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(),
              [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& version : versions) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() &&
            QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable())
            return bin;
    }
    return QString();
}

} // namespace

ThrowawayServer::~ThrowawayServer() {
    // Immediate mode stops without waiting for clients to leave, which costs nothing here since
    // the data is thrown away.
    if (!m_started)
        return;
    QString error;
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("immediate"),
              QStringLiteral("-w"), QStringLiteral("stop")},
             &error))
        qWarning("%s", qPrintable(error));
}

QString ThrowawayServer::dataFolder() const {
    return m_folder.filePath(QStringLiteral("data"));
}

bool ThrowawayServer::run(const QString& program, const QStringList& arguments,
                          QString* error) const {
    QProcess process;
    // Merged channels let the failure message carry the program's output from both stdout and
    // stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = m_bin + QLatin1Char('/') + program;
    // The server refuses to run as root.
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), m_owner, QStringLiteral("--"), path} +
                          arguments);
    else
        process.start(path, arguments);
    // waitForFinished(-1) waits with no time limit; a crash or a non-zero exit code both count as
    // failure, reported as e.g. "initdb failed: " followed by the program's output.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error =
            QStringLiteral("%1 failed: %2%3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool ThrowawayServer::start(QString* error, bool* missing) {
    // *missing separates "not installed", which a caller may skip, from a real failure; runuser
    // counts only under root.
    m_bin = ServerPrograms();
    *missing =
        m_bin.isEmpty() ||
        (geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty());
    if (*missing) {
        *error = QStringLiteral("initdb and pg_ctl (and runuser as root) are not installed");
        return false;
    }
    if (!m_folder.isValid()) {
        *error = m_folder.errorString();
        return false;
    }
    // Under root the temporary folder is handed to postgres so that initdb, run as postgres, can
    // create the data folder inside it.
    if (geteuid() == 0) {
        m_owner = QStringLiteral("postgres");
        const passwd* owner = getpwnam("postgres");
        if (!owner) {
            *missing = true;
            *error = QStringLiteral("no user postgres to run the server");
            return false;
        }
        if (chown(QFile::encodeName(m_folder.path()).constData(), owner->pw_uid, owner->pw_gid) !=
            0) {
            *error = QStringLiteral("cannot hand %1 to postgres").arg(m_folder.path());
            return false;
        }
    } else {
        // Not root: the server runs as the current user, and -U below makes that name the
        // cluster's superuser.
        const passwd* me = getpwuid(geteuid());
        m_owner = me ? QString::fromLocal8Bit(me->pw_name) : QString();
    }
    // Trust authentication lets any local connection in without a password.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), m_owner,
              QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
             error))
        return false;
    // Speed over durability: the data is thrown away at the end.
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
              m_folder.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
              QStringLiteral("-o"),
              QStringLiteral("-c listen_addresses='' -k %1 -p 5432 -c fsync=off "
                             "-c synchronous_commit=off -c full_page_writes=off")
                  .arg(m_folder.path()),
              QStringLiteral("start")},
             error))
        return false;
    // Set only after both steps succeed, so the destructor runs pg_ctl stop only when the server
    // was started.
    m_started = true;
    return true;
}

bool ThrowawayServer::restart(QString* error) {
    // Fast mode ends open sessions, and -w returns only once the server takes connections again.
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                m_folder.filePath(QStringLiteral("server.log")), QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")},
               error);
}

QString ThrowawayServer::connectionText() const {
    // A host that is a folder makes libpq use the socket file in it; with listen_addresses empty,
    // port 5432 clashes with no other server.
    return QStringLiteral("host=%1 port=5432 user=%2").arg(m_folder.path(), m_owner);
}

} // namespace velmora::test
