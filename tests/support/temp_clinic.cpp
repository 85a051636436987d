/*
 * Builds a throwaway clinic for one test and removes it again: a database file in a temporary data
 * folder, or, when VELMORA_TEST_PG is set, a fresh database on that PostgreSQL server. The
 * constructor does its set-up in a fixed order and sets m_valid only at its very end, so any early
 * return leaves error() holding the reason. target() writes the clinic's address as text and
 * OpenTestDatabase reads it back, so another connection or process can reach the same database.
 * exec and scalar bind named values onto a Query and log failures together with their SQL.
 */
#include "temp_clinic.h"

#include "data/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace velmora::test {

namespace {

// Marks a target as a server address rather than a file path; target() adds it and
// OpenTestDatabase strips it.
const QString kServerPrefix = QStringLiteral("postgresql:");

// The server's own maintenance database, where test databases are made and dropped.
ServerAddress AdminAddress() {
    // With no dbname in VELMORA_TEST_PG the admin connection goes to the postgres database, since
    // PostgreSQL cannot drop the database a session is connected to.
    ServerAddress a = ServerAddress::fromConnectionText(TestServerText());
    if (a.name.isEmpty())
        a.name = QStringLiteral("postgres");
    return a;
}

// Each call opens its own connection under a fresh name, so it never collides with a clinic's open
// Database.
bool RunAsAdmin(const QString& sql, QString* error) {
    Database admin(UniqueConnectionName());
    if (!admin.openServer(AdminAddress(), error))
        return false;
    // Raising client_min_messages to warning hides the notice that "drop database if exists" gives
    // for an absent database; it runs before q on the same connection.
    Query quiet(admin, QStringLiteral(R"(set client_min_messages = warning)"));
    Query q(admin, sql);
    if (!quiet.exec()) {
        *error = quiet.errorWithSql();
        return false;
    }
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    return true;
}

} // namespace

// The counter is a function static, so names are unique within one process: "test-1", "test-2" and
// so on.
QString UniqueConnectionName() {
    static int counter = 0;
    return QStringLiteral("test-%1").arg(++counter);
}

QString TestServerText() {
    return qEnvironmentVariable("VELMORA_TEST_PG").trimmed();
}

// For example "postgresql:host=/tmp port=5432 dbname=x" opens the server with the text after the
// prefix; any other text is taken as a file path.
bool OpenTestDatabase(Database& db, const QString& target, QString* error) {
    if (target.startsWith(kServerPrefix))
        return db.openServer(ServerAddress::fromConnectionText(target.mid(kServerPrefix.size())),
                             error);
    return db.openFile(target, error);
}

// ctx is built from db, session and dialogs, so those members must stay declared before ctx; m_dir
// comes later, so its path is set in the body instead.
TempClinic::TempClinic(bool open)
    : db(UniqueConnectionName()), ctx{db, session, dialogs, QString(), LocalSettings(), {}} {
    ctx.workingFolder = m_dir.path();
    m_dataFolder = QDir(m_dir.path()).filePath(QStringLiteral("data")) + QDir::separator();
    db.setBusyTimeout(300);
    // File mode: CreateDataFolder makes the data folder and its database; a failure returns with
    // m_valid still false.
    if (TestServerText().isEmpty()) {
        if (!CreateDataFolder(m_dataFolder, QStringLiteral("1234"), &m_error))
            return;
    } else {
        // A name of its own per process and clinic: test executables run side by side.
        static int made = 0;
        // For example the second clinic of process 4711 is velmora_test_4711_2; it is dropped
        // first in case an earlier run with the same pid left it behind.
        const QString name = QStringLiteral("velmora_test_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++made);
        if (!RunAsAdmin(QStringLiteral(R"(drop database if exists %1)").arg(name), &m_error) ||
            !RunAsAdmin(QStringLiteral(R"(create database %1 template template0 encoding 'UTF8')")
                            .arg(name),
                        &m_error))
            return;
        // From here onServer() is true, so target() below already names the new database instead
        // of the admin one.
        m_serverDatabase = name;
        CreateDataSubfolders(m_dataFolder);
        const ServerAddress a =
            ServerAddress::fromConnectionText(target().mid(kServerPrefix.size()));
        // velmora.ini is written and synced before LocalSettings::load reads it, so ctx.local
        // holds the server settings as the application would load them.
        QSettings ini(QDir(m_dir.path()).filePath(QStringLiteral("velmora.ini")),
                      QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/engine"), QStringLiteral("postgresql"));
        ini.setValue(QStringLiteral("database/host"), a.host);
        ini.setValue(QStringLiteral("database/port"), a.port);
        ini.setValue(QStringLiteral("database/name"), a.name);
        ini.setValue(QStringLiteral("database/user"), a.user);
        if (!a.passwordFile.isEmpty())
            ini.setValue(QStringLiteral("database/password_file"), a.passwordFile);
        ini.sync();
        ctx.local = LocalSettings::load(m_dir.path());
        if (!db.openServer(a, &m_error) ||
            !CreateServerClinic(db, QStringLiteral("1234"), &m_error))
            return;
        // With open false the schema stays on the server and only the connection is closed.
        if (!open)
            db.close();
    }
    QFile appPath(QDir(m_dir.path()).filePath(QStringLiteral("app_path.txt")));
    if (!appPath.open(QIODevice::WriteOnly)) {
        m_error = appPath.errorString();
        return;
    }
    appPath.write(m_dataFolder.toUtf8());
    appPath.close();
    session.data_folder = m_dataFolder;
    session.database_file = onServer() ? target() : databaseFile();
    session.max_connections = 5;
    session.multi_user = true;
    // A file clinic is opened only now, after app_path.txt and session are in place; a server
    // clinic was opened above.
    if (open && !onServer() && !db.openFile(databaseFile(), &m_error))
        return;
    m_valid = true;
}

// db is closed first; "with (force)" ends any other sessions still on the database, and a failure
// can only warn from a destructor.
TempClinic::~TempClinic() {
    db.close();
    if (onServer()) {
        QString error;
        if (!RunAsAdmin(
                QStringLiteral(R"(drop database if exists %1 with (force))").arg(m_serverDatabase),
                &error))
            qWarning("%s", qPrintable(error));
    }
}

// m_dataFolder already ends in a separator, so plain concatenation gives the path.
QString TempClinic::databaseFile() const {
    return m_dataFolder + DatabaseFileName();
}

QString TempClinic::target() const {
    if (!onServer())
        return databaseFile();
    // The test server's address with this clinic's database in place of its own.
    QStringList parts;
    // For example "host=h user=u dbname=postgres" becomes "postgresql:host=h user=u
    // dbname=velmora_test_4711_1"; the case-insensitive match drops "DBNAME=" as well.
    for (const QString& part : TestServerText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!part.startsWith(QLatin1String("dbname="), Qt::CaseInsensitive))
            parts << part;
    parts << QStringLiteral("dbname=") + m_serverDatabase;
    return kServerPrefix + parts.join(QLatin1Char(' '));
}

bool TempClinic::reopen(QString* error) {
    return OpenTestDatabase(db, target(), error);
}

bool TempClinic::emptyServerDatabase() {
    // On a file clinic this returns false without running anything; each later statement runs only
    // if the one before succeeded.
    return onServer() && exec(QStringLiteral(R"(set client_min_messages = warning)")) &&
           exec(QStringLiteral(R"(drop schema public cascade)")) &&
           exec(QStringLiteral(R"(create schema public)"));
}

bool TempClinic::exec(const QString& sql, const QVariantMap& binds) {
    Query q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.errorWithSql()));
        return false;
    }
    return true;
}

// An invalid QVariant means either a failed query or no rows; only a failure, which leaves
// q.error() non-empty, is logged.
QVariant TempClinic::scalar(const QString& sql, const QVariantMap& binds) {
    Query q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec() || !q.next()) {
        if (!q.error().isEmpty())
            qWarning("%s", qPrintable(q.errorWithSql()));
        return QVariant();
    }
    return q.value(0);
}

} // namespace velmora::test
