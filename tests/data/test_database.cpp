/*
 * Checks the clinic schema and the Database layer on whichever engine TempClinic opens: a SQLite
 * file, or a PostgreSQL server when a test server is given. Many cases branch on onServer(),
 * because the two engines report types, plans, locks and timeouts differently, or because only one
 * of them supports the behaviour. ConnectionCut takes the data away and brings it back between
 * statements, to test how Query, Transaction and RecoverConnection behave around a lost
 * connection. The remaining cases check password storage, the server password file, the ini
 * settings and TLS options, and the Thai ordering used by OrderTerm. They run without a database
 * or, for the ordering, on the clinic's database.
 */
#include "data/app_context.h"
#include "data/connection_recovery.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "data/thai_order.h"
#include "support/connection_cut.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Hashes the whole file with SHA-256. A file that cannot be opened gives an empty array, so two
// unreadable paths compare as equal.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A column's type as the engine declares it; on the server with its collation.
QString declaredType(Database& db, const QString& table, const QString& column) {
    // On SQLite the declared type comes back as written, and the column is matched without regard
    // to case. On the server, data_type is joined with " collate " and the collation name;
    // coalesce turns a missing collation into an empty string, giving for example "text collate C"
    // or "double precision". The column is lowered there to match the server's lower-case names.
    // No matching row gives an empty string.
    Query q(db,
            db.engine() == Database::Engine::SQLite
                ? QStringLiteral("select type from pragma_table_info(:t) "
                                 "where lower(name) = lower(:c)")
                : QStringLiteral("select data_type || coalesce(' collate ' || collation_name, '') "
                                 "from information_schema.columns where table_name = :t "
                                 "and table_schema = current_schema() "
                                 "and column_name = lower(:c)"));
    q.bind(QStringLiteral("t"), table).bind(QStringLiteral("c"), column);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyDefinedColumnExists();
    void columnTypes_data();
    void columnTypes();
    void singleRowsOfANewDatabase();
    void autoNumbersAreNeverReused();
    void duplicateVoucherNumbersAreRefused_data();
    void duplicateVoucherNumbersAreRefused();
    void lookupsUseAnIndex_data();
    void lookupsUseAnIndex();
    void createRefusesAFolderWithADatabase();
    void createWithAShortPasswordLeavesNothing();
    void badDatabaseFiles_data();
    void badDatabaseFiles();
    void missingFileIsNotCreated();
    void lockedDatabaseFailsAfterTheBusyTimeout();
    void backupIsConsistentDuringAnotherWriter();
    void transactionRollsBackUnlessCommitted();
    void interruptedTransactionLeavesNothing();
    void statementsRunAgainAfterALoss();
    void recoveringAskedAgainWhileTheDataStaysAway_data();
    void recoveringAskedAgainWhileTheDataStaysAway();
    void passwords_data();
    void passwords();
    void serverPasswordFile_data();
    void serverPasswordFile();
    void iniSelectsTheServer();
    void serverTlsSettings_data();
    void serverTlsSettings();
    void oneDatabaseMovesBetweenFileAndServer();
    void namesSortInThaiDictionaryOrder_data();
    void namesSortInThaiDictionaryOrder();
};

// Each table in ClinicTables() must exist with exactly as many columns as its definition. An extra
// column fails the count, and a missing or renamed one fails the name check.
void TestDatabase::everyDefinedColumnExists() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    for (const TableDef& table : ClinicTables()) {
        const QSqlRecord record = clinic.db.connection().record(table.name);
        QVERIFY2(!record.isEmpty(), qPrintable(table.name));
        QCOMPARE(record.count(), table.columns.size());
        for (const ColumnDef& c : table.columns)
            QVERIFY2(record.indexOf(c.name) >= 0,
                     qPrintable(table.name + QLatin1Char('.') + c.name));
    }
}

// The expected type on the file is the declared text, such as "VARCHAR(10)". The server column
// holds the server's own type name.
void TestDatabase::columnTypes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    // Widths live in the schema list on the server; bytewise order on both.
    QTest::addColumn<QString>("serverType");
    QTest::newRow("text width") << "customer"
                                << "CUST_NO"
                                << "VARCHAR(10)"
                                << "text collate C";
    QTest::newRow("plain text is 20") << "cust_animal"
                                      << "CUST_TYPE"
                                      << "VARCHAR(20)"
                                      << "text collate C";
    QTest::newRow("float") << "service"
                           << "total"
                           << "DOUBLE PRECISION"
                           << "double precision";
    QTest::newRow("smallint") << "market"
                              << "AC1"
                              << "SMALLINT"
                              << "smallint";
    QTest::newRow("auto") << "service1"
                          << "auto"
                          << "INTEGER"
                          << "integer";
    QTest::newRow("graphic") << "kelsys"
                             << "OF_LOGO"
                             << "BLOB"
                             << "bytea";
    QTest::newRow("memo") << "lap"
                          << "lap_rem"
                          << "TEXT"
                          << "text collate C";
    QTest::newRow("keyword column") << "service1"
                                    << "group"
                                    << "VARCHAR(5)"
                                    << "text collate C";
    QTest::newRow("voucher counter") << "que"
                                     << "que_srv_v"
                                     << "VARCHAR(11)"
                                     << "text collate C";
    QTest::newRow("invoice like order0") << "invoice"
                                         << "sum_total"
                                         << "DOUBLE PRECISION"
                                         << "double precision";
    QTest::newRow("invoice1 like order1") << "invoice1"
                                          << "stk_post"
                                          << "DOUBLE PRECISION"
                                          << "double precision";
    QTest::newRow("hash fits") << "market"
                               << "PASSWD"
                               << "VARCHAR(128)"
                               << "text collate C";
}

void TestDatabase::columnTypes() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(QString, serverType);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QCOMPARE(declaredType(clinic.db, table, column), clinic.onServer() ? serverType : type);
}

// A new clinic starts with exactly one row in each of five tables. The checks cover the starting
// values those rows hold.
void TestDatabase::singleRowsOfANewDatabase() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    for (const char* table : {"kelsys", "sevrsys", "scale", "que", "market"})
        QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
                     .toInt(),
                 1);
    QCOMPARE(clinic.scalar(QStringLiteral("select OF_NO from kelsys")).toString(),
             QStringLiteral("0"));
    QCOMPARE(clinic.scalar(QStringLiteral("select que_no from que")).toString(),
             QStringLiteral("0"));
    // All four voucher counters start as empty text.
    for (const char* counter : {"que_srv_n", "que_srv_v", "que_ord_n", "que_ord_v"})
        QCOMPARE(clinic.scalar(QStringLiteral("select %1 from que").arg(QLatin1String(counter)))
                     .toString(),
                 QString());
    QCOMPARE(clinic.scalar(QStringLiteral("select F_PER1 from sevrsys")).toString(),
             QStringLiteral("0"));
    QCOMPARE(clinic.scalar(QStringLiteral("select COM_PORT from sevrsys")).toString(),
             QStringLiteral("0"));
    // Each of PREFIX1 to PREFIX4 is four characters long and is the same in sevrsys and kelsys.
    for (int i = 1; i <= 4; ++i) {
        const QString prefix =
            clinic.scalar(QStringLiteral("select PREFIX%1 from sevrsys").arg(i)).toString();
        QCOMPARE(prefix.size(), 4);
        QCOMPARE(clinic.scalar(QStringLiteral("select PREFIX%1 from kelsys").arg(i)).toString(),
                 prefix);
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select USRNAME from market")).toString(),
             QStringLiteral("admin"));
    QCOMPARE(clinic.scalar(QStringLiteral("select AC1 from market")).toInt(), 1);
    // The admin password 1234 is not stored as written, yet verifies. A longer input that only
    // starts with it is refused.
    const QString stored = clinic.scalar(QStringLiteral("select PASSWD from market")).toString();
    QVERIFY(!stored.contains(QStringLiteral("1234")));
    QVERIFY(VerifyPassword(stored, QStringLiteral("1234")));
    QVERIFY(!VerifyPassword(stored, QStringLiteral("12345")));
    // The file name is joined straight onto dataFolder(), so that path must already end with a
    // separator.
    QVERIFY(QFile::exists(clinic.dataFolder() + QStringLiteral("app_appointment.txt")));
}

// Three inserts with the second deleted in between. The third gets 3, not 2, so a freed highest
// number is not handed out again.
void TestDatabase::autoNumbersAreNeverReused() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("insert into type_animal (type) values ('สุนัข')")));
    QVERIFY(clinic.exec(QStringLiteral("insert into type_animal (type) values ('แมว')")));
    QVERIFY(clinic.exec(QStringLiteral("delete from type_animal where auto = 2")));
    QVERIFY(clinic.exec(QStringLiteral("insert into type_animal (type) values ('นก')")));
    QCOMPARE(
        clinic.scalar(QStringLiteral("select auto from type_animal where type = 'นก'")).toInt(), 3);
}

void TestDatabase::duplicateVoucherNumbersAreRefused_data() {
    QTest::addColumn<QString>("insert");
    QTest::newRow("service") << "insert into service (serv_no) values ('AB011000001')";
    QTest::newRow("order0") << "insert into order0 (inv_no) values ('AB033000001')";
}

// The second identical insert must fail, with an engine message that mentions UNIQUE in any letter
// case.
void TestDatabase::duplicateVoucherNumbersAreRefused() {
    QFETCH(QString, insert);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(insert));
    Query again(clinic.db, insert);
    QVERIFY(!again.exec());
    QVERIFY2(again.error().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive),
             qPrintable(again.error()));
}

// The last row uses :b three times. The server branch below replaces every occurrence in the text.
void TestDatabase::lookupsUseAnIndex_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("customer by code") << "select * from customer where cust_no = :a";
    QTest::newRow("animal by code") << "select * from cust_animal where cust_no = :a";
    QTest::newRow("product by code") << "select * from product where pro_no = :a";
    QTest::newRow("lines of a visit") << "select * from service1 where serv_no = :a order by auto";
    QTest::newRow("issued of a lot")
        << "select sum(qty) from service1 where spr_no = :a and attrib = :b";
    QTest::newRow("received of a lot")
        << "select sum(pro_qty) from order1 where pro_no = :a and attrib = :b";
    QTest::newRow("user by name") << "select * from market where usrname = :a";
    QTest::newRow("a ticket window's series")
        << "select serv_no from service where type_business = :a and serv_no >= :b "
           "and serv_no < :b and substr(serv_no, 1, 5) = :b order by serv_no";
}

void TestDatabase::lookupsUseAnIndex() {
    QFETCH(QString, sql);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QString detail;
    // On SQLite the plan's detail column must mention USING INDEX or USING COVERING INDEX.
    if (clinic.onServer()) {
        // The server prepares no EXPLAIN, so the values stand in the text; on
        // empty tables only a forbidden sequential scan shows what an index serves.
        QVERIFY(clinic.exec(QStringLiteral("set enable_seqscan = off")));
        sql.replace(QStringLiteral(":a"), QStringLiteral("'x'"));
        sql.replace(QStringLiteral(":b"), QStringLiteral("'y'"));
        Query plan(clinic.db, QStringLiteral("explain ") + sql);
        QVERIFY2(plan.exec(), qPrintable(plan.error()));
        while (plan.next())
            detail += plan.value(0).toString() + QLatin1Char('\n');
        QVERIFY2(detail.contains(QStringLiteral("Index")) &&
                     !detail.contains(QStringLiteral("Seq Scan")),
                 qPrintable(detail));
        return;
    }
    Query plan(clinic.db, QStringLiteral("explain query plan ") + sql);
    plan.bind(QStringLiteral("a"), QStringLiteral("x"));
    // :b is bound only for the rows whose SQL contains it.
    if (sql.contains(QStringLiteral(":b")))
        plan.bind(QStringLiteral("b"), QStringLiteral("y"));
    QVERIFY2(plan.exec(), qPrintable(plan.error()));
    while (plan.next())
        detail += plan.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
    QVERIFY2(detail.contains(QStringLiteral("USING INDEX")) ||
                 detail.contains(QStringLiteral("USING COVERING INDEX")),
             qPrintable(detail));
}

// A clinic that already holds data is marked first. Creating over it must fail and keep the mark:
// on the server the office name and the one user row stay; on a file the database file keeps its
// exact hash.
void TestDatabase::createRefusesAFolderWithADatabase() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set OF_NAME = 'คลินิกเดิม'")));
    QString error;
    if (clinic.onServer()) {
        QVERIFY(!CreateServerClinic(clinic.db, QStringLiteral("9999"), &error));
        QVERIFY2(error.contains(QStringLiteral("มีตารางอยู่แล้ว")), qPrintable(error));
        QCOMPARE(clinic.scalar(QStringLiteral("select OF_NAME from kelsys")).toString(),
                 QStringLiteral("คลินิกเดิม"));
        QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), 1);
        return;
    }
    const QByteArray before = fileHash(clinic.databaseFile());
    QVERIFY(!CreateDataFolder(clinic.dataFolder(), QStringLiteral("9999"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileHash(clinic.databaseFile()), before);
}

// A three-character password is refused before any database file appears. With six characters the
// file exists and no file with the .new suffix is left beside it.
void TestDatabase::createWithAShortPasswordLeavesNothing() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("new"));
    QString error;
    QVERIFY(!CreateDataFolder(folder, QStringLiteral("123"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    QVERIFY(CreateDataFolder(folder, QStringLiteral("123456"), &error));
    QVERIFY(QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/dat_clinic.abs.new")));
}

void TestDatabase::badDatabaseFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("c:\\Velmora20\\\r\nนี่ไม่ใช่ฐานข้อมูล\r\n");
    // A placeholder: the test below swaps this row's content for the first third of a real
    // database file.
    QTest::newRow("truncated") << QByteArray("truncated"); // replaced by a cut real database below
}

// Each content is written as dat_clinic.abs. Opening it must fail with an error, leave the
// Database closed, and not change the file by a single byte.
void TestDatabase::badDatabaseFiles() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_clinic.abs"));
    if (content == "truncated") {
        // A real file clinic cannot be built while a test server is configured, so only this row
        // skips.
        if (!TestServerText().isEmpty())
            QSKIP("a cut database file needs a clinic in a file");
        TempClinic source(false);
        QVERIFY(source.isValid());
        QFile f(source.databaseFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        content = f.read(f.size() / 3);
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QByteArray before = fileHash(path);
    Database db(UniqueConnectionName());
    QString error;
    QVERIFY(!db.openFile(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!db.isOpen());
    QCOMPARE(fileHash(path), before);
}

// Opening a path that does not exist fails and must not create an empty database there.
void TestDatabase::missingFileIsNotCreated() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_clinic.abs"));
    Database db(UniqueConnectionName());
    QString error;
    QVERIFY(!db.openFile(path, &error));
    QVERIFY(!QFile::exists(path));
}

// Another connection holds the lock. A second connection with a 200 ms busy time must fail once
// that time is up, then succeed after the lock is released.
void TestDatabase::lockedDatabaseFailsAfterTheBusyTimeout() {
    TempClinic other;
    QVERIFY(other.isValid());
    if (other.onServer()) {
        // Another computer holds the counter row: a write waits the busy
        // time, fails as busy, and gets its turn once the row is free.
        QString error;
        // On the server the other side holds an open write. beginWrite on the second connection
        // fails with a message about the lock and must not leave a transaction open.
        QVERIFY2(other.db.beginWrite(&error), qPrintable(error));
        Database db(UniqueConnectionName());
        db.setBusyTimeout(200);
        QVERIFY2(OpenTestDatabase(db, other.target(), &error), qPrintable(error));
        QVERIFY(!db.beginWrite(&error));
        QVERIFY2(error.contains(QStringLiteral("lock")), qPrintable(error));
        QVERIFY(!db.inTransaction());
        other.db.rollback();
        QVERIFY2(db.beginWrite(&error), qPrintable(error));
        db.rollback();
        return;
    }
    // On a file the exclusive transaction is enough to make openFile itself fail, with "locked" in
    // the message.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    Database db(UniqueConnectionName());
    db.setBusyTimeout(200);
    QString error;
    QVERIFY(!db.openFile(other.databaseFile(), &error));
    QVERIFY2(error.contains(QStringLiteral("locked")), qPrintable(error));
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(db.openFile(other.databaseFile(), &error), qPrintable(error));
}

// A backup taken while another connection has an uncommitted insert must hold only committed rows
// and pass the integrity check.
void TestDatabase::backupIsConsistentDuringAnotherWriter() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    if (clinic.onServer()) {
        // The server keeps its own backups: no file is written here.
        const QString target =
            QDir(clinic.dataFolder()).filePath(QStringLiteral("backup/dat_clinic7.abs"));
        QString error;
        // On the server backupTo must fail with an error and leave no file at the target path.
        QVERIFY(!clinic.db.backupTo(target, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(target));
        return;
    }
    QVERIFY(clinic.exec(QStringLiteral(
        "insert into customer (CUST_NO, CUST_NAME) values ('C0001', 'ร้านสัตว์เลี้ยง')")));
    Database writer(UniqueConnectionName());
    QString error;
    QVERIFY(writer.openFile(clinic.databaseFile(), &error));
    // C0002 is written inside writer's open transaction and rolled back after the backup. The copy
    // must therefore list C0001 alone.
    QVERIFY(writer.beginWrite(&error));
    Query pending(writer, QStringLiteral("insert into customer (CUST_NO) values ('C0002')"));
    QVERIFY(pending.exec());

    const QString target =
        QDir(clinic.dataFolder()).filePath(QStringLiteral("backup/dat_clinic7.abs"));
    QVERIFY2(clinic.db.backupTo(target, &error), qPrintable(error));
    writer.rollback();

    Database copy(UniqueConnectionName());
    QVERIFY2(copy.openFile(target, &error), qPrintable(error));
    QStringList problems;
    // Integrity is judged both by the call's result and by an empty problems list.
    QVERIFY(copy.integrityCheck(&problems, &error));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    for (const TableDef& table : ClinicTables())
        QVERIFY2(!copy.connection().record(table.name).isEmpty(), qPrintable(table.name));
    Query names(copy, QStringLiteral("select CUST_NO from customer order by CUST_NO"));
    QVERIFY(names.exec());
    QStringList codes;
    while (names.next())
        codes << names.value(0).toString();
    QCOMPARE(codes, QStringList{QStringLiteral("C0001")});
}

void TestDatabase::transactionRollsBackUnlessCommitted() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    {
        // The first transaction leaves its scope without commit, so its update must be gone
        // afterwards.
        Transaction t(clinic.db, Transaction::Kind::Write);
        QVERIFY(t.ok());
        QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'AB011000001'")));
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), QString());
    {
        // Built without a kind, a Transaction still stores its update once it is committed.
        Transaction t(clinic.db);
        QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'AB011000002'")));
        QVERIFY(t.commit());
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("AB011000002"));
}

// Killed between two writes of one transaction: neither is stored, nothing
// more of it runs, and the next statement reconnects with the settings the
// first connection had.
void TestDatabase::interruptedTransactionLeavesNothing() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    ConnectionCut cut(clinic);
    QString error;
    {
        Transaction t(clinic.db, Transaction::Kind::Write);
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Query first(clinic.db, QStringLiteral("update que set que_srv_n = 'AB011000001'"));
        QVERIFY2(first.exec(), qPrintable(first.errorWithSql()));
        QVERIFY2(cut.cut(&error), qPrintable(error));
        // The server fails the second write; a file's connection still
        // writes its cache and fails at the commit.
        Query second(clinic.db, QStringLiteral("update que set que_srv_v = 'AB011000002'"));
        // The result is ignored because it differs by engine, as the comment above says. Only the
        // commit is required to fail.
        second.exec();
        QVERIFY(!t.commit());
        // The lost connection is reported as ConnectionLost and keeps the engine's own message.
        QCOMPARE(clinic.db.lastFailure().kind, FailureKind::ConnectionLost);
        QVERIFY(clinic.db.connectionLost());
        QVERIFY(!clinic.db.lastFailure().engineText.isEmpty());
        // Never the rest of the transaction on a new connection, on its own.
        Query third(clinic.db, QStringLiteral("update que set que_ord_n = 'AB011000003'"));
        // A statement after the loss, still inside the lost transaction, must fail rather than run
        // alone on a fresh connection.
        QVERIFY(!third.exec());
    }
    QVERIFY(!clinic.db.inTransaction());
    // Only a file clinic can keep its data away. An explicit reconnect must fail and keep the lost
    // state.
    if (!clinic.onServer()) {
        // The folder is still away: no connection, and no new file.
        QVERIFY(!clinic.db.reconnect(&error));
        QVERIFY(clinic.db.connectionLost());
    }
    QVERIFY2(cut.restore(&error), qPrintable(error));
    // After restore, this ordinary statement is what reconnects. None of the three counters
    // written before the cut may be stored.
    Query stored(clinic.db, QStringLiteral("select que_srv_n, que_srv_v, que_ord_n from que"));
    QVERIFY2(stored.exec() && stored.next(), qPrintable(stored.errorWithSql()));
    QVERIFY(!clinic.db.connectionLost());
    QCOMPARE(stored.text(QStringLiteral("que_srv_n")), QString());
    QCOMPARE(stored.text(QStringLiteral("que_srv_v")), QString());
    QCOMPARE(stored.text(QStringLiteral("que_ord_n")), QString());
    // The busy time the clinic opened with (300 ms) holds again.
    Query timeout(clinic.db, clinic.onServer() ? QStringLiteral("show lock_timeout")
                                               : QStringLiteral("pragma busy_timeout"));
    QVERIFY2(timeout.exec() && timeout.next(), qPrintable(timeout.errorWithSql()));
    QCOMPARE(timeout.value(0).toString(),
             clinic.onServer() ? QStringLiteral("300ms") : QStringLiteral("300"));
    // And a write transaction works on the new connection.
    {
        Transaction t(clinic.db, Transaction::Kind::Write);
        QVERIFY2(t.ok(), qPrintable(t.error()));
        QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'AB011000004'")));
        QVERIFY2(t.commit(), qPrintable(t.error()));
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("AB011000004"));
}

// The failing statement finds the loss; a statement prepared before it runs
// again on the new connection.
void TestDatabase::statementsRunAgainAfterALoss() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    ConnectionCut cut(clinic);
    Query read(clinic.db, QStringLiteral("select que_no from que where que_no = :no"));
    read.bind(QStringLiteral("no"), QStringLiteral("0"));
    QVERIFY2(read.exec() && read.next(), qPrintable(read.errorWithSql()));
    QString error;
    QVERIFY2(cut.cut(&error), qPrintable(error));
    Query write(clinic.db, QStringLiteral("update que set que_srv_n = 'AB011000005'"));
    QVERIFY(!write.exec());
    QCOMPARE(clinic.db.lastFailure().kind, FailureKind::ConnectionLost);
    // The failure records the statement that met the loss, here the update.
    QVERIFY(clinic.db.lastFailure().statement.startsWith(QStringLiteral("update que")));
    QVERIFY2(cut.restore(&error), qPrintable(error));
    QVERIFY2(read.exec() && read.next(), qPrintable(read.errorWithSql()));
    QCOMPARE(read.text(QStringLiteral("que_no")), QStringLiteral("0"));
    QVERIFY(!clinic.db.connectionLost());
    QVERIFY2(write.exec(), qPrintable(write.errorWithSql()));
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("AB011000005"));
}

void TestDatabase::recoveringAskedAgainWhileTheDataStaysAway_data() {
    QTest::addColumn<bool>("staysAway");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("recovered");
    // When the data is back at once, no question is asked: only the loss text and then the back
    // text are shown.
    QTest::newRow("back at once") << false << QList<bool>{}
                                  << QStringList{connection_text::kLost, connection_text::kBack}
                                  << true;
    // A server takes new connections as soon as its connection was ended;
    // only a file's folder can stay away.
    if (!TestServerText().isEmpty())
        return;
    // With the folder kept away, two answers are queued, yes then no, and three texts appear. The
    // connection is not recovered and stays lost.
    QTest::newRow("away, tried once more, then given up")
        << true << QList<bool>{true, false}
        << QStringList{connection_text::kLost, connection_text::kRetry, connection_text::kRetry}
        << false;
}

// The data is cut and a write fails so that the connection is lost before RecoverConnection is
// asked to recover it.
void TestDatabase::recoveringAskedAgainWhileTheDataStaysAway() {
    QFETCH(bool, staysAway);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, shown);
    QFETCH(bool, recovered);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    ConnectionCut cut(clinic);
    QString error;
    QVERIFY2(cut.cut(&error), qPrintable(error));
    Query write(clinic.db, QStringLiteral("update que set que_srv_n = 'AB011000006'"));
    QVERIFY(!write.exec());
    QVERIFY(clinic.db.connectionLost());
    if (!staysAway)
        QVERIFY2(cut.restore(&error), qPrintable(error));
    // Each answer is queued by its own call, in the order the data row lists them.
    for (bool answer : answers)
        clinic.dialogs.answerQuestions({answer});
    QCOMPARE(RecoverConnection(clinic.db, clinic.dialogs), recovered);
    QCOMPARE(clinic.dialogs.texts(), shown);
    // The shown texts must match exactly, and unexpected must stay at 0.
    QCOMPARE(clinic.dialogs.unexpected, 0);
    QCOMPARE(clinic.db.connectionLost(), !recovered);
}

// A stored hash accepts only its own password, never the hash typed as text. Plain text up to 16
// characters is accepted case-sensitively and flagged for upgrade; 17 characters, or an empty
// stored value, is refused.
void TestDatabase::passwords_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("upgrade");
    const QString hash = HashPassword(QStringLiteral("ลับ1234"));
    QTest::newRow("hash, right") << hash << "ลับ1234" << true << false;
    QTest::newRow("hash, wrong") << hash << "ลับ123" << false << false;
    QTest::newRow("hash typed as text") << hash << hash << false << false;
    QTest::newRow("plain, right") << "4321"
                                  << "4321" << true << true;
    QTest::newRow("plain, case differs") << "abcd"
                                         << "ABCD" << false << false;
    QTest::newRow("plain of 16") << "1234567890123456"
                                 << "1234567890123456" << true << true;
    QTest::newRow("17 characters is no plain password") << "12345678901234567"
                                                        << "12345678901234567" << false << false;
    QTest::newRow("empty stored") << ""
                                  << "" << false << false;
}

void TestDatabase::passwords() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, upgrade);
    bool needsUpgrade = false;
    QCOMPARE(VerifyPassword(stored, typed, &needsUpgrade), accepted);
    QCOMPARE(needsUpgrade, upgrade);
}

// The file is accepted only when no group or other permission bit is set. -1 marks the case where
// no file is written.
void TestDatabase::serverPasswordFile_data() {
    QTest::addColumn<int>("permissions");
    QTest::addColumn<bool>("accepted");
    const int owner = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTest::newRow("owner only") << owner << true;
    QTest::newRow("owner read only") << int(QFileDevice::ReadOwner) << true;
    QTest::newRow("group may read") << (owner | int(QFileDevice::ReadGroup)) << false;
    QTest::newRow("anyone may read") << (owner | int(QFileDevice::ReadOther)) << false;
    QTest::newRow("anyone may write") << (owner | int(QFileDevice::WriteOther)) << false;
    QTest::newRow("missing") << -1 << false;
}

void TestDatabase::serverPasswordFile() {
    QFETCH(int, permissions);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pg_password"));
    if (permissions >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line ending is removed, but the space inside the password is kept: the content reads
        // back as "ลับ 99".
        f.write("ลับ 99\r\n");
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::Permissions(permissions)));
    }
    QString password, error;
    QCOMPARE(ReadServerPassword(path, &password, &error), accepted);
    if (accepted) {
        QCOMPARE(password, QStringLiteral("ลับ 99"));
        return;
    }
    QVERIFY(password.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("แฟ้มรหัสผ่าน")), qPrintable(error));
    // A refused file never reaches the server either.
    Database db(UniqueConnectionName());
    ServerAddress address;
    address.host = QStringLiteral("127.0.0.1");
    address.passwordFile = path;
    QString openError;
    QVERIFY(!db.openServer(address, &openError));
    QCOMPARE(openError, error);
}

// One Database object opened on a file, then on the server, then on the file
// again: each time on that engine's own driver.
void TestDatabase::oneDatabaseMovesBetweenFileAndServer() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    if (!clinic.onServer())
        QSKIP("needs the test server (VELMORA_TEST_PG)");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dat_clinic.abs"));
    Database db(UniqueConnectionName());
    QString error;
    QVERIFY2(db.createFile(file, &error), qPrintable(error));
    QCOMPARE(db.connection().driverName(), QStringLiteral("QSQLITE"));
    QVERIFY2(OpenTestDatabase(db, clinic.target(), &error), qPrintable(error));
    QCOMPARE(db.engine(), Database::Engine::PostgreSQL);
    QCOMPARE(db.connection().driverName(), QStringLiteral("QPSQL"));
    Query counter(db, QStringLiteral(R"(select count(*) as n from que)"));
    QVERIFY2(counter.exec() && counter.next(), qPrintable(counter.errorWithSql()));
    QCOMPARE(counter.value(QStringLiteral("n")).toInt(), 1);
    db.close();
    QVERIFY2(db.createFile(dir.filePath(QStringLiteral("second.abs")), &error), qPrintable(error));
    QCOMPARE(db.engine(), Database::Engine::SQLite);
    QCOMPARE(db.connection().driverName(), QStringLiteral("QSQLITE"));
}

// A relative password_file is resolved against the ini's folder, and description() must not show
// that path. Without the ini, the settings stay on the file.
void TestDatabase::iniSelectsTheServer() {
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath(QStringLiteral("velmora.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\nengine=PostgreSQL\nhost=db.clinic\nport=6543\nname=clinic\n"
                  "user=desk1\npassword_file=secret/pg_password\n");
    }
    LocalSettings s = LocalSettings::load(dir.path());
    QVERIFY(s.onServer);
    QCOMPARE(s.server.host, QStringLiteral("db.clinic"));
    QCOMPARE(s.server.port, 6543);
    QCOMPARE(s.server.name, QStringLiteral("clinic"));
    QCOMPARE(s.server.user, QStringLiteral("desk1"));
    QCOMPARE(s.server.passwordFile, dir.filePath(QStringLiteral("secret/pg_password")));
    QVERIFY(!s.server.description().contains(QStringLiteral("secret")));

    // Connection text is split into key=value words, with repeated spaces allowed. dbname fills
    // name, and a host that is a path is kept as written.
    const ServerAddress parsed = ServerAddress::fromConnectionText(
        QStringLiteral("host=/run/pg  port=5433 user=ci dbname=t1 sslmode=disable"));
    QCOMPARE(parsed.host, QStringLiteral("/run/pg"));
    QCOMPARE(parsed.port, 5433);
    QCOMPARE(parsed.user, QStringLiteral("ci"));
    QCOMPARE(parsed.name, QStringLiteral("t1"));
    QCOMPARE(parsed.sslMode, QStringLiteral("disable"));

    QFile::remove(dir.filePath(QStringLiteral("velmora.ini")));
    QVERIFY(!LocalSettings::load(dir.path()).onServer);
}

// Options are joined with ';' and always start with connect_timeout=10. sslmode is trimmed and
// lower-cased, so " Verify-Full" becomes verify-full. A relative sslrootcert is resolved against
// the ini's folder, shown here as <ini>.
void TestDatabase::serverTlsSettings_data() {
    QTest::addColumn<QByteArray>("lines");
    // "<ini>" is the folder of velmora.ini; empty when refused.
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("refusal");
    const QString refused = QStringLiteral(
        "ค่า sslmode=%1 ใน velmora.ini ไม่ถูกต้อง ใช้ได้เฉพาะ disable, require หรือ verify-full");
    QTest::newRow("unset") << QByteArray() << "connect_timeout=10" << QString();
    QTest::newRow("disable") << QByteArray("sslmode=disable\n")
                             << "connect_timeout=10;sslmode=disable" << QString();
    QTest::newRow("require") << QByteArray("sslmode=require\n")
                             << "connect_timeout=10;sslmode=require" << QString();
    QTest::newRow("verify-full with a CA beside the ini")
        << QByteArray("sslmode= Verify-Full\nsslrootcert=certs/clinic-ca.pem\n")
        << "connect_timeout=10;sslmode=verify-full;sslrootcert=<ini>/certs/clinic-ca.pem"
        << QString();
    // Only disable, require and verify-full are allowed. Any other value, whether another mode or
    // a typo, is refused with a message that names it.
    QTest::newRow("a mode the program does not offer")
        << QByteArray("sslmode=prefer\n") << QString() << refused.arg(QStringLiteral("prefer"));
    QTest::newRow("mistyped") << QByteArray("sslmode=requir\n") << QString()
                              << refused.arg(QStringLiteral("requir"));
}

void TestDatabase::serverTlsSettings() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, options);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath(QStringLiteral("velmora.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\nengine=postgresql\nhost=db.clinic\nname=clinic\nuser=desk1\n" +
                  lines);
    }
    const LocalSettings s = LocalSettings::load(dir.path());
    QString made, error;
    // The call's result must match whether a refusal is expected.
    QCOMPARE(ServerConnectOptions(s.server, &made, &error), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(made, QString(options).replace(QStringLiteral("<ini>"), dir.path()));
        return;
    }
    QCOMPARE(error, refusal);
    // The start refuses it before reaching for the server.
    Database db(UniqueConnectionName());
    error.clear();
    // openServer refuses with the same text.
    QVERIFY(!db.openServer(s.server, &error));
    QCOMPARE(error, refusal);
}

void TestDatabase::namesSortInThaiDictionaryOrder_data() {
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<bool>("upgraded");
    const QStringList leadingVowel = {QStringLiteral("บ"), QStringLiteral("โบ้"),
                                      QStringLiteral("ป")};
    // The same list is used again in the upgrade row.
    QTest::newRow("a leading vowel sorts by its consonant") << leadingVowel << false;
    QTest::newRow("each leading vowel after the vowels that follow")
        << QStringList{QStringLiteral("กา"), QStringLiteral("เก"), QStringLiteral("แก"),
                       QStringLiteral("ไก"), QStringLiteral("ขา")}
        << false;
    // Digits first, then Thai, then Latin letters in any case.
    QTest::newRow("digits, then Thai, then Latin letters")
        << QStringList{QStringLiteral("7 วัน"), QStringLiteral("ก"), QStringLiteral("เอ"),
                       QStringLiteral("apple"), QStringLiteral("Banana")}
        << false;
    // A database made before the collation existed gets it at the upgrade.
    QTest::newRow("after the upgrade of an older database") << leadingVowel << true;
}

// The names go in backwards; the collation, registered on the file's
// connection or made on the server, reads them back in dictionary order.
void TestDatabase::namesSortInThaiDictionaryOrder() {
    QFETCH(QStringList, ordered);
    QFETCH(bool, upgraded);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QString error;
    // On the server the collation is dropped first, so the upgrade has to recreate it. The clinic
    // is then reopened before any names are written.
    if (upgraded) {
        if (clinic.onServer())
            QVERIFY(clinic.exec(
                QStringLiteral("drop collation %1").arg(QLatin1String(kThaiCollation))));
        QVERIFY2(UpgradeClinicSchema(clinic.db, &error), qPrintable(error));
        QVERIFY2(clinic.reopen(&error), qPrintable(error));
    }
    // Written from the last name to the first, with cust_no set to the name's position. For three
    // names, "2", "1", then "0" go in, so insertion order cannot produce the expected result.
    for (qsizetype i = ordered.size() - 1; i >= 0; --i)
        QVERIFY(clinic.exec(
            QStringLiteral("insert into customer (cust_no, cust_name) values (:no, :name)"),
            {{QStringLiteral(":no"), QString::number(i)},
             {QStringLiteral(":name"), ordered.at(i)}}));
    // OrderTerm builds the ordering expression for cust_name. cust_no only breaks ties between
    // equal names.
    Query q(clinic.db, QStringLiteral("select cust_name from customer order by %1, cust_no")
                           .arg(OrderTerm(QStringLiteral("cust_name"))));
    QVERIFY2(q.exec(), qPrintable(q.errorWithSql()));
    QStringList read;
    while (q.next())
        read << q.text(QStringLiteral("cust_name"));
    QCOMPARE(read, ordered);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
