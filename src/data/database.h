#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "data/failure_kind.h"
#include "data/server_address.h"

namespace velmora {

// The one connection of this process. Every engine difference lives in this
// folder; the rest of the program writes SQL that SQLite and PostgreSQL both accept.
class Database {
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit Database(const QString& connectionName = QStringLiteral("velmora"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing SQLite database file. Refuses a missing file (SQLite would
    // silently create an empty one) and a file that is not a clinic database.
    bool openFile(const QString& path, QString* error);
    // Whether the last failed openFile met another computer's lock.
    bool openFailedBusy() const { return m_openFailedBusy; }
    // Whether the last failed openFile met a file that is no clinic database
    // (another kind of file, an empty one, a database without our tables).
    bool openFailedNotADatabase() const { return m_openFailedNotADatabase; }
    // Whether the last failed openFile met broken pages.
    bool openFailedDamaged() const { return m_openFailedDamaged; }
    // Creates and opens a new, empty SQLite file (for a new clinic database).
    bool createFile(const QString& path, QString* error);
    // Opens a PostgreSQL server database: host, port, database name, user,
    // password, and the driver's connect options (ServerConnectOptions).
    bool openServer(const QString& host, int port, const QString& name, const QString& user,
                    const QString& password, QString* error,
                    const QString& connectOptions = QStringLiteral("connect_timeout=10"));
    // The same, with the password read from the address's password file (or
    // none) and its TLS settings; a password file others may read and an
    // unknown sslmode are refused.
    bool openServer(const ServerAddress& address, QString* error);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_engine; }
    QString filePath() const { return m_path; }
    QSqlDatabase connection() const;

    // How long a statement waits for another computer's lock before failing.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Plain transaction (reads and writes that need no counter).
    bool begin(QString* error);
    // A write-locked transaction: taken before reading a voucher counter so two
    // computers never draw the same number (SQLite BEGIN IMMEDIATE).
    bool beginWrite(QString* error);
    // A read that sees the database as one moment: every statement until the
    // commit sees the same commits of other computers (PostgreSQL's
    // repeatable read; SQLite's read lock keeps writers out until the commit).
    bool beginSnapshot(QString* error);
    bool commit(QString* error);
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Whether the connection died (the server went away, the shared file
    // became unreachable) and has not been made again.
    bool connectionLost() const { return m_lost; }
    // Closes the connection and opens it again as it was opened (the file,
    // or the server with its password and TLS settings) with the same
    // settings. A transaction the loss interrupted is gone: the engine
    // undid it, and inTransaction() is false afterwards.
    bool reconnect(QString* error);
    // Counts the reconnections, so a statement prepared before one is
    // prepared again on the new connection.
    int generation() const { return m_generation; }
    // Before a statement outside a transaction, or a transaction's begin,
    // after a loss: one silent reconnect. False when the connection is
    // still lost (or the loss interrupted a transaction still running),
    // with the reason in *error.
    bool reviveIfLost(QString* error);

    // Consistent copy of the whole database into `target` while others may
    // write. On any failure an earlier file at `target` stays as it was.
    bool backupTo(const QString& target, QString* error);
    // The temporary file backupTo() writes first: the target's name and
    // backupTempEnding(), the same on every run of this computer.
    static QString backupTempName(const QString& target);
    // "." + this computer's name + ".part".
    static QString backupTempEnding();

    // Maintenance of the database tools. Each sets *busy when another computer
    // holds the database, so the caller can say so plainly.
    bool beginExclusive(QString* error, bool* busy);
    // The integrity check's findings (empty when healthy).
    bool integrityCheck(QStringList* problems, QString* error);
    bool rebuildIndexes(QString* error);
    bool compact(QString* error, bool* busy);

    // The last failed statement of this connection (a Query, a begin or a
    // commit, a backup): its kind, the engine's text and the SQL. Kept until
    // the next failure, so read it right after the call that failed.
    const DbFailure& lastFailure() const { return m_lastFailure; }
    // Keeps a failure for lastFailure(); a lost connection is marked so
    // that nothing more runs on it.
    void noteFailure(const QSqlError& error, const QString& statement);
    void noteFailure(const DbFailure& failure) { m_lastFailure = failure; }

    // Where failures are logged (the data folder) and who is working, for
    // the log's lines. Without a folder a file's own folder is used.
    void setLogFolder(const QString& folder) { m_logFolder = folder; }
    QString logFolder() const;
    void setLogUser(const QString& user) { m_logUser = user; }
    QString logUser() const { return m_logUser; }

private:
    bool beginWith(const QString& statement, QString* error);
    // Runs one statement of the connection's own (begin, commit, a lock);
    // a failure is noted and its engine text put in *error.
    bool execOwn(QSqlQuery& q, const QString& statement, QString* error);
    bool openSqlite(const QString& path, QString* error);
    // This object's connection, made anew when it was made for another driver.
    QSqlDatabase connectionWith(const QString& driver);
    bool applySqliteSettings(QString* error);
    // Keeps why an open failed, for openFailedBusy() and its siblings.
    void noteOpenFailure(const QSqlError& e);

    QString m_name;
    QString m_path;
    Engine m_engine = Engine::SQLite;
    int m_busyTimeoutMs = 5000;
    bool m_inTransaction = false;
    bool m_openFailedBusy = false;
    bool m_openFailedNotADatabase = false;
    bool m_openFailedDamaged = false;
    bool m_lost = false;
    int m_generation = 0;
    DbFailure m_lastFailure;
    QString m_logFolder;
    QString m_logUser;
};

// One statement with named parameters. A failure keeps the engine's text and the SQL.
class Query {
public:
    Query(Database& db, const QString& sql);

    Query& bind(const QString& name, const QVariant& value);
    bool exec();
    bool next() { return m_query.next(); }

    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    double number(const QString& column) const { return value(column).toDouble(); }
    // A null value past the last column, on both engines alike (the server's
    // driver would warn on each such read).
    QVariant value(int index) const {
        return index < m_record.count() ? m_query.value(index) : QVariant();
    }

    // Engine text; empty when the last exec succeeded.
    QString error() const { return m_error; }
    // Engine text followed by the SQL, for logs and error boxes.
    QString errorWithSql() const;
    int rowsAffected() const { return m_query.numRowsAffected(); }
    // Whether the last exec failed because another connection holds a lock.
    bool failedBusy() const { return failureKind() == FailureKind::Locked; }
    FailureKind failureKind() const;
    QSqlQuery& raw() { return m_query; }

private:
    // Notes a failure of the engine on the database and keeps its text.
    bool failed(const QSqlError& e);

    Database* m_db;
    int m_generation = 0;
    QString m_sql;
    QSqlQuery m_query;
    // The result's columns, read once per exec: building the record for each
    // value cost more than reading the row.
    QSqlRecord m_record;
    mutable QHash<QString, int> m_columnIndex;
    QVariantMap m_binds;
    QString m_error;
    bool m_prepared = false;
    bool m_serverEngine = false;
};

// Rolls back on scope exit unless commit() succeeded.
class Transaction {
public:
    enum class Kind { Plain, Write, Snapshot };
    explicit Transaction(Database& db, Kind kind = Kind::Plain);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return m_started; }
    QString error() const { return m_error; }
    bool commit();

private:
    Database& m_db;
    bool m_started = false;
    bool m_done = false;
    QString m_error;
};

// A user's text as part of a LIKE pattern that finds it literally: "%", "_"
// and the escape character match only themselves. The statement names the
// escape: `like :name escape '!'`. Not a backslash: whether PostgreSQL reads
// '\' as a one-character literal depends on a server setting; '!' means the
// same to both engines.
constexpr QChar kLikeEscape = u'!';
QString EscapeLike(const QString& text);

} // namespace velmora
