#include "data/database.h"

#include "common/private_files.h"
#include "data/thai_order.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

QString engineText(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

// A file SQLite wrote together with the rollback journal it may leave beside
// it when killed.
void removeWithJournal(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

Database::Database(const QString& connectionName) : m_name(connectionName) {}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(m_name, false);
}

QSqlDatabase Database::connectionWith(const QString& driver) {
    if (QSqlDatabase::contains(m_name)) {
        if (QSqlDatabase::database(m_name, false).driverName() == driver)
            return QSqlDatabase::database(m_name, false);
        // The same object moving to the other engine needs that engine's driver.
        close();
        QSqlDatabase::removeDatabase(m_name);
    }
    return QSqlDatabase::addDatabase(driver, m_name);
}

bool Database::isOpen() const {
    return connection().isOpen();
}

void Database::close() {
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_inTransaction = false;
}

void Database::setBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = milliseconds;
    if (!isOpen())
        return;
    QSqlQuery q(connection());
    if (m_engine == Engine::SQLite)
        q.exec(QStringLiteral(R"(pragma busy_timeout = %1)").arg(milliseconds));
    else
        q.exec(QStringLiteral(R"(set lock_timeout = %1)").arg(milliseconds));
}

void Database::noteOpenFailure(const QSqlError& e) {
    const FailureKind kind = ClassifyFailure(e, false);
    m_openFailedBusy = kind == FailureKind::Locked;
    m_openFailedNotADatabase = IsNotADatabaseFailure(e);
    m_openFailedDamaged = kind == FailureKind::Damaged && !m_openFailedNotADatabase;
}

QString Database::logFolder() const {
    if (!m_logFolder.isEmpty() || m_engine != Engine::SQLite || m_path.isEmpty())
        return m_logFolder;
    return QFileInfo(m_path).absolutePath();
}

bool Database::openFile(const QString& path, QString* error) {
    close();
    m_openFailedBusy = false;
    m_openFailedNotADatabase = false;
    m_openFailedDamaged = false;
    m_engine = Engine::SQLite;
    m_path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!info.isFile()) {
        *error = QStringLiteral("%1 ไม่ใช่แฟ้มฐานข้อมูล").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!openSqlite(path, error))
        return false;
    QSqlDatabase db = connection();
    // An empty or foreign file opens without complaint; reading our own table
    // is what proves it is a clinic database (and nothing gets written).
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral(R"(select count(*) from kelsys)"))) {
        *error = engineText(probe.lastError());
        noteOpenFailure(probe.lastError());
        noteFailure(probe.lastError(), probe.lastQuery());
        probe.finish();
        // A file SQLite reads without complaint but that lacks our tables
        // (an empty file, another program's database) is no clinic database either.
        QSqlQuery ours(db);
        if (!m_openFailedBusy && !m_openFailedDamaged &&
            ours.exec(QStringLiteral(
                R"(select count(*) from sqlite_master where type = 'table' and lower(name) = 'kelsys')")) &&
            ours.next() && ours.value(0).toInt() == 0)
            m_openFailedNotADatabase = true;
        ours.finish();
        close();
        return false;
    }
    return true;
}

bool Database::createFile(const QString& path, QString* error) {
    close();
    m_engine = Engine::SQLite;
    m_path = path;
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("มีแฟ้ม %1 อยู่แล้ว").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return openSqlite(path, error);
}

bool Database::openSqlite(const QString& path, QString* error) {
    QSqlDatabase db = connectionWith(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open()) {
        *error = engineText(db.lastError());
        return false;
    }
    if (!applySqliteSettings(error)) {
        close();
        return false;
    }
    return true;
}

bool Database::applySqliteSettings(QString* error) {
    // Every statement may order names by the collation: each opening of the
    // file, a reopened one too, registers it before anything runs.
    const QVariant handle = connection().driver()->handle();
    sqlite3* file = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                        ? *static_cast<sqlite3* const*>(handle.constData())
                        : nullptr;
    if (!file || !RegisterThaiCollation(file)) {
        *error = QStringLiteral("ตั้งลำดับชื่อแบบพจนานุกรมไทยไม่ได้");
        return false;
    }
    QSqlQuery q(connection());
    // Rollback journal: works on a network share where WAL does not.
    const QStringList pragmas = {
        QStringLiteral(R"(pragma busy_timeout = %1)").arg(m_busyTimeoutMs),
        QStringLiteral(R"(pragma foreign_keys = off)"),
        QStringLiteral(R"(pragma journal_mode = delete)"),
    };
    for (const QString& p : pragmas) {
        if (!q.exec(p)) {
            *error = engineText(q.lastError());
            noteOpenFailure(q.lastError());
            noteFailure(q.lastError(), p);
            return false;
        }
    }
    return true;
}

bool Database::openServer(const QString& host, int port, const QString& name, const QString& user,
                          const QString& password, QString* error, const QString& connectOptions) {
    close();
    m_engine = Engine::PostgreSQL;
    m_path = QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(name);
    QSqlDatabase db = connectionWith(QStringLiteral("QPSQL"));
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(name);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(connectOptions);
    if (!db.open()) {
        *error = engineText(db.lastError());
        return false;
    }
    setBusyTimeout(m_busyTimeoutMs);
    return true;
}

bool Database::openServer(const ServerAddress& address, QString* error) {
    QString password, options;
    if (!ServerConnectOptions(address, &options, error))
        return false;
    if (!address.passwordFile.isEmpty() &&
        !ReadServerPassword(address.passwordFile, &password, error))
        return false;
    return openServer(address.host, address.port, address.name, address.user, password, error,
                      options);
}

void Database::noteFailure(const QSqlError& e, const QString& sql) {
    if (e.type() == QSqlError::NoError)
        return;
    m_lastFailure.kind = ClassifyFailure(e, m_engine == Engine::PostgreSQL);
    m_lastFailure.engineText = engineText(e);
    m_lastFailure.statement = sql.trimmed();
    if (m_lastFailure.kind == FailureKind::ConnectionLost)
        m_lost = true;
}

bool Database::reconnect(QString* error) {
    bool ok = false;
    if (m_engine == Engine::SQLite) {
        // openFile refuses a missing file: a share that is still away must
        // not come back as a new, empty database.
        ok = openFile(m_path, error);
    } else {
        // The connection keeps the address, password and TLS options it was
        // opened with; the session settings are applied again.
        close();
        QSqlDatabase db = connection();
        ok = db.open();
        if (ok)
            setBusyTimeout(m_busyTimeoutMs);
        else
            *error = engineText(db.lastError());
    }
    m_inTransaction = false;
    if (!ok)
        return false;
    m_lost = false;
    ++m_generation;
    return true;
}

bool Database::reviveIfLost(QString* error) {
    if (!m_lost)
        return true;
    // The rest of an interrupted transaction must never run on its own.
    if (m_inTransaction) {
        *error = m_lastFailure.engineText;
        return false;
    }
    return reconnect(error);
}

bool Database::execOwn(QSqlQuery& q, const QString& statement, QString* error) {
    if (q.exec(statement))
        return true;
    noteFailure(q.lastError(), statement);
    *error = engineText(q.lastError());
    return false;
}

bool Database::beginWith(const QString& statement, QString* error) {
    if (!reviveIfLost(error))
        return false;
    QSqlQuery q(connection());
    if (!execOwn(q, statement, error))
        return false;
    m_inTransaction = true;
    return true;
}

bool Database::begin(QString* error) {
    return beginWith(QStringLiteral(R"(begin)"), error);
}

bool Database::beginWrite(QString* error) {
    if (m_engine == Engine::SQLite)
        return beginWith(QStringLiteral(R"(begin immediate)"), error);
    if (!beginWith(QStringLiteral(R"(begin)"), error))
        return false;
    QSqlQuery q(connection());
    // Every writer queues on the counter row (the table's single row, whatever
    // its key), as every SQLite writer queues on the file: numbers, stock
    // checks and the lines that depend on them see each other's commits.
    if (!execOwn(q, QStringLiteral(R"(select que_no from que for update)"), error)) {
        rollback();
        return false;
    }
    return true;
}

bool Database::beginSnapshot(QString* error) {
    return beginWith(
        m_engine == Engine::SQLite
            ? QStringLiteral(R"(begin)")
            : QStringLiteral(R"(begin transaction isolation level repeatable read read only)"),
        error);
}

bool Database::commit(QString* error) {
    // A transaction a loss interrupted is never committed in part.
    if (m_lost) {
        *error = m_lastFailure.engineText;
        return false;
    }
    QSqlQuery q(connection());
    if (!execOwn(q, QStringLiteral(R"(commit)"), error))
        return false;
    m_inTransaction = false;
    return true;
}

void Database::rollback() {
    // A connection the loss closed has nothing left to roll back.
    m_inTransaction = false;
    if (!isOpen())
        return;
    QSqlQuery q(connection());
    q.exec(QStringLiteral(R"(rollback)"));
}

bool Database::backupTo(const QString& target, QString* error) {
    m_lastFailure = {};
    if (m_engine != Engine::SQLite) {
        *error = QStringLiteral("การสำรองข้อมูลของฐานข้อมูลบนเครื่องแม่ข่ายทำที่เครื่องแม่ข่าย");
        return false;
    }
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้")
                     .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // Copy into this computer's temporary file first, then swap it in with
    // one atomic rename: the earlier backup of the same day stays whole until
    // the new one is complete, and two computers backing up into the shared
    // folder never write the same temporary file. The name is the same on
    // every run, so what a killed run left is removed here or at the next start.
    const QString temp = backupTempName(target);
    removeWithJournal(temp);
    QSqlQuery q(connection());
    q.prepare(QStringLiteral(R"(vacuum into :target)"));
    q.bindValue(QStringLiteral(":target"), temp);
    if (!q.exec()) {
        *error = engineText(q.lastError());
        noteFailure(q.lastError(), q.lastQuery());
        // A target that cannot be opened reads like a lost file; while the
        // database itself still answers, the connection is not what failed.
        if (m_lastFailure.kind == FailureKind::ConnectionLost &&
            QSqlQuery(connection()).exec(QStringLiteral(R"(select 1)")))
            m_lastFailure.kind = FailureKind::Other;
        removeWithJournal(temp);
        return false;
    }
    q.finish();
    MakePrivate(temp);
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(target).toStdString(), failure);
    if (failure) {
        *error = QStringLiteral("แทนที่แฟ้ม %1 ไม่ได้: %2")
                     .arg(QDir::toNativeSeparators(target),
                          QString::fromLocal8Bit(failure.message().c_str()));
        noteFailure({ClassifyFileFailure(failure.value()), *error, QString()});
        removeWithJournal(temp);
        return false;
    }
    return true;
}

QString Database::backupTempEnding() {
    return PartFileEnding();
}

QString Database::backupTempName(const QString& target) {
    return target + backupTempEnding();
}

bool Database::integrityCheck(QStringList* problems, QString* error) {
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral(R"(pragma integrity_check)"))) {
        *error = engineText(q.lastError());
        noteFailure(q.lastError(), q.lastQuery());
        return false;
    }
    problems->clear();
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QStringLiteral("ok"))
            problems->append(line);
    }
    return true;
}

bool Database::beginExclusive(QString* error, bool* busy) {
    Query q(*this, m_engine == Engine::SQLite ? QStringLiteral(R"(begin exclusive)")
                                              : QStringLiteral(R"(begin)"));
    *busy = false;
    if (!q.exec()) {
        *error = q.error();
        *busy = q.failedBusy();
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool Database::rebuildIndexes(QString* error) {
    Query q(*this, m_engine == Engine::SQLite
                       ? QStringLiteral(R"(reindex)")
                       : QStringLiteral(R"(reindex database current_database)"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    return true;
}

bool Database::compact(QString* error, bool* busy) {
    // VACUUM needs the file to itself and undoes itself when it cannot finish.
    Query q(*this, QStringLiteral(R"(vacuum)"));
    *busy = false;
    if (!q.exec()) {
        *error = q.error();
        *busy = q.failedBusy();
        return false;
    }
    return true;
}

Query::Query(Database& db, const QString& sql)
    : m_db(&db), m_generation(db.generation()), m_sql(sql), m_query(db.connection()),
      m_serverEngine(db.engine() == Database::Engine::PostgreSQL) {
    // Rows are read once from first to last; the engine need not keep them.
    m_query.setForwardOnly(true);
}

Query& Query::bind(const QString& name, const QVariant& value) {
    m_binds.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
    return *this;
}

bool Query::exec() {
    m_error.clear();
    m_record.clear();
    m_columnIndex.clear();
    if (!m_db->reviveIfLost(&m_error))
        return false;
    if (m_generation != m_db->generation()) {
        // The connection was made anew: this statement's one is gone.
        m_query = QSqlQuery(m_db->connection());
        m_query.setForwardOnly(true);
        m_prepared = false;
        m_generation = m_db->generation();
    }
    // The server prepares only queries and row changes: a statement without
    // values (a table's creation, a setting) goes as it is.
    if (m_serverEngine && m_binds.isEmpty()) {
        if (!m_query.exec(m_sql))
            return failed(m_query.lastError());
        m_record = m_query.record();
        return true;
    }
    // Prepared once: a statement run for each row of a list is parsed only once.
    if (!m_prepared && !m_query.prepare(m_sql))
        return failed(m_query.lastError());
    m_prepared = true;
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        m_query.bindValue(it.key(), it.value());
    if (!m_query.exec())
        return failed(m_query.lastError());
    m_record = m_query.record();
    return true;
}

bool Query::failed(const QSqlError& e) {
    m_error = engineText(e);
    m_db->noteFailure(e, m_sql);
    return false;
}

QVariant Query::value(const QString& column) const {
    auto found = m_columnIndex.constFind(column);
    if (found == m_columnIndex.cend())
        found = m_columnIndex.insert(column, m_record.indexOf(column));
    const int index = found.value();
    // A misspelt column is a programming error, never a silent blank.
    Q_ASSERT_X(index >= 0, "Query::value", qPrintable(column));
    return index >= 0 ? m_query.value(index) : QVariant();
}

FailureKind Query::failureKind() const {
    return ClassifyFailure(m_query.lastError(), m_serverEngine);
}

QString Query::errorWithSql() const {
    return m_error + QStringLiteral("\n") + m_sql.trimmed();
}

Transaction::Transaction(Database& db, Kind kind) : m_db(db) {
    switch (kind) {
    case Kind::Plain:
        m_started = db.begin(&m_error);
        break;
    case Kind::Write:
        m_started = db.beginWrite(&m_error);
        break;
    case Kind::Snapshot:
        m_started = db.beginSnapshot(&m_error);
        break;
    }
}

Transaction::~Transaction() {
    if (m_started && !m_done)
        m_db.rollback();
}

bool Transaction::commit() {
    if (!m_started || m_done)
        return false;
    if (!m_db.commit(&m_error))
        return false; // the destructor rolls back
    m_done = true;
    return true;
}

QString EscapeLike(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            escaped += kLikeEscape;
        escaped += c;
    }
    return escaped;
}

} // namespace velmora
