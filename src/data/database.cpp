#include "data/database.h"

#include "common/private_files.h"
#include "data/thai_order.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSysInfo>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// SQLite: SQLITE_BUSY or SQLITE_LOCKED (extended codes keep them in the low
// byte); PostgreSQL: lock_not_available.
bool isBusyError(const QSqlError& e) {
    if (e.type() == QSqlError::NoError)
        return false;
    const QString code = e.nativeErrorCode();
    bool numeric = false;
    const int value = code.toInt(&numeric);
    if (numeric)
        return (value & 0xff) == 5 || (value & 0xff) == 6;
    return code == QLatin1String("55P03");
}

// SQLite's primary result code of a failure, 0 when it has none.
int sqliteCode(const QSqlError& e) {
    bool numeric = false;
    const int value = e.nativeErrorCode().toInt(&numeric);
    return numeric ? value & 0xff : 0;
}

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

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
    m_openFailedBusy = isBusyError(e);
    m_openFailedNotADatabase = sqliteCode(e) == kSqliteNotADatabase;
    m_openFailedDamaged = sqliteCode(e) == kSqliteCorrupt;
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

bool Database::beginWith(const QString& statement, QString* error) {
    QSqlQuery q(connection());
    if (!q.exec(statement)) {
        *error = engineText(q.lastError());
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool Database::begin(QString* error) {
    return beginWith(QStringLiteral(R"(begin)"), error);
}

bool Database::beginWrite(QString* error) {
    QSqlQuery q(connection());
    if (m_engine == Engine::SQLite) {
        if (!q.exec(QStringLiteral(R"(begin immediate)"))) {
            *error = engineText(q.lastError());
            return false;
        }
        m_inTransaction = true;
        return true;
    }
    if (!q.exec(QStringLiteral(R"(begin)"))) {
        *error = engineText(q.lastError());
        return false;
    }
    m_inTransaction = true;
    // Every writer queues on the counter row (the table's single row, whatever
    // its key), as every SQLite writer queues on the file: numbers, stock
    // checks and the lines that depend on them see each other's commits.
    if (!q.exec(QStringLiteral(R"(select que_no from que for update)"))) {
        *error = engineText(q.lastError());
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
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral(R"(commit)"))) {
        *error = engineText(q.lastError());
        return false;
    }
    m_inTransaction = false;
    return true;
}

void Database::rollback() {
    if (!isOpen())
        return;
    QSqlQuery q(connection());
    q.exec(QStringLiteral(R"(rollback)"));
    m_inTransaction = false;
}

bool Database::backupTo(const QString& target, QString* error) {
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
        removeWithJournal(temp);
        return false;
    }
    return true;
}

QString Database::backupTempEnding() {
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return QLatin1Char('.') + host + QStringLiteral(".part");
}

QString Database::backupTempName(const QString& target) {
    return target + backupTempEnding();
}

bool Database::integrityCheck(QStringList* problems, QString* error) {
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral(R"(pragma integrity_check)"))) {
        *error = engineText(q.lastError());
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
    : m_sql(sql), m_query(db.connection()),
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
    // The server prepares only queries and row changes: a statement without
    // values (a table's creation, a setting) goes as it is.
    if (m_serverEngine && m_binds.isEmpty()) {
        if (!m_query.exec(m_sql)) {
            m_error = engineText(m_query.lastError());
            return false;
        }
        m_record = m_query.record();
        return true;
    }
    // Prepared once: a statement run for each row of a list is parsed only once.
    if (!m_prepared && !m_query.prepare(m_sql)) {
        m_error = engineText(m_query.lastError());
        return false;
    }
    m_prepared = true;
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        m_query.bindValue(it.key(), it.value());
    if (!m_query.exec()) {
        m_error = engineText(m_query.lastError());
        return false;
    }
    m_record = m_query.record();
    return true;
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

bool Query::failedBusy() const {
    return isBusyError(m_query.lastError());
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
