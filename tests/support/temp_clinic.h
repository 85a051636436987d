#pragma once

#include "data/app_context.h"
#include "scripted_dialogs.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

// A fresh working folder with app_path.txt, a data folder and a new clinic
// database (administrator password "1234"), opened, with an AppContext over it.
// When VELMORA_TEST_PG names a PostgreSQL server, the database is a new empty
// database made there for this clinic alone (dropped at the end), and the
// working folder's velmora.ini points at it.
class TempClinic {
public:
    explicit TempClinic(bool open = true);
    ~TempClinic();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString workingFolder() const { return m_dir.path(); }
    QString dataFolder() const { return m_dataFolder; }
    QString databaseFile() const;
    bool onServer() const { return !m_serverDatabase.isEmpty(); }
    // What OpenTestDatabase takes to reach this clinic's database, from this
    // process or another: the file, or "postgresql:" and the server's address.
    QString target() const;
    // Opens `db` again after a test closed it.
    bool reopen(QString* error);
    // On the server: drops every table, leaving the database as a clinic's
    // administrator hands it over, empty (db stays open).
    bool emptyServerDatabase();

    // Runs one statement (test set-up); fails the test on error.
    bool exec(const QString& sql, const QVariantMap& binds = {});
    // First column of the first row of a query.
    QVariant scalar(const QString& sql, const QVariantMap& binds = {});

    Database db;
    Session session;
    ScriptedDialogs dialogs;
    AppContext ctx;

private:
    QTemporaryDir m_dir;
    QString m_dataFolder;
    bool m_valid = false;
    QString m_error;
    QString m_serverDatabase; // the server database's name, empty for a file
};

// The server the tests run on (VELMORA_TEST_PG), empty for SQLite files.
QString TestServerText();
// Opens a TempClinic::target(): a database file or a server database.
bool OpenTestDatabase(Database& db, const QString& target, QString* error);

// A connection name no other Database in the process uses.
QString UniqueConnectionName();

} // namespace velmora::test
