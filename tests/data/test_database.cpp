#include "data/data_folder.h"
#include "data/database.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString declaredType(Database& db, const QString& table, const QString& column) {
    Query q(db,
            QStringLiteral("select type from pragma_table_info(:t) where lower(name) = lower(:c)"));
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
    void passwords_data();
    void passwords();
};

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

void TestDatabase::columnTypes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    QTest::newRow("text width") << "customer"
                                << "CUST_NO"
                                << "VARCHAR(10)";
    QTest::newRow("plain text is 20") << "cust_animal"
                                      << "CUST_TYPE"
                                      << "VARCHAR(20)";
    QTest::newRow("float") << "service"
                           << "total"
                           << "DOUBLE PRECISION";
    QTest::newRow("smallint") << "market"
                              << "AC1"
                              << "SMALLINT";
    QTest::newRow("auto") << "service1"
                          << "auto"
                          << "INTEGER";
    QTest::newRow("graphic") << "kelsys"
                             << "OF_LOGO"
                             << "BLOB";
    QTest::newRow("memo") << "lap"
                          << "lap_rem"
                          << "TEXT";
    QTest::newRow("keyword column") << "service1"
                                    << "group"
                                    << "VARCHAR(5)";
    QTest::newRow("voucher counter") << "que"
                                     << "que_srv_v"
                                     << "VARCHAR(11)";
    QTest::newRow("invoice like order0") << "invoice"
                                         << "sum_total"
                                         << "DOUBLE PRECISION";
    QTest::newRow("invoice1 like order1") << "invoice1"
                                          << "stk_post"
                                          << "DOUBLE PRECISION";
    QTest::newRow("hash fits") << "market"
                               << "PASSWD"
                               << "VARCHAR(128)";
}

void TestDatabase::columnTypes() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, type);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QCOMPARE(declaredType(clinic.db, table, column), type);
}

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
    for (const char* counter : {"que_srv_n", "que_srv_v", "que_ord_n", "que_ord_v"})
        QCOMPARE(clinic.scalar(QStringLiteral("select %1 from que").arg(QLatin1String(counter)))
                     .toString(),
                 QString());
    QCOMPARE(clinic.scalar(QStringLiteral("select F_PER1 from sevrsys")).toString(),
             QStringLiteral("0"));
    QCOMPARE(clinic.scalar(QStringLiteral("select COM_PORT from sevrsys")).toString(),
             QStringLiteral("0"));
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
    const QString stored = clinic.scalar(QStringLiteral("select PASSWD from market")).toString();
    QVERIFY(!stored.contains(QStringLiteral("1234")));
    QVERIFY(VerifyPassword(stored, QStringLiteral("1234")));
    QVERIFY(!VerifyPassword(stored, QStringLiteral("12345")));
    QVERIFY(QFile::exists(clinic.dataFolder() + QStringLiteral("app_appointment.txt")));
}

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
    Query plan(clinic.db, QStringLiteral("explain query plan ") + sql);
    plan.bind(QStringLiteral("a"), QStringLiteral("x"));
    if (sql.contains(QStringLiteral(":b")))
        plan.bind(QStringLiteral("b"), QStringLiteral("y"));
    QVERIFY2(plan.exec(), qPrintable(plan.error()));
    QString detail;
    while (plan.next())
        detail += plan.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
    QVERIFY2(detail.contains(QStringLiteral("USING INDEX")) ||
                 detail.contains(QStringLiteral("USING COVERING INDEX")),
             qPrintable(detail));
}

void TestDatabase::createRefusesAFolderWithADatabase() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set OF_NAME = 'คลินิกเดิม'")));
    const QByteArray before = fileHash(clinic.databaseFile());
    QString error;
    QVERIFY(!CreateDataFolder(clinic.dataFolder(), QStringLiteral("9999"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileHash(clinic.databaseFile()), before);
}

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
    QTest::newRow("truncated") << QByteArray("truncated"); // replaced by a cut real database below
}

void TestDatabase::badDatabaseFiles() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_clinic.abs"));
    if (content == "truncated") {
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

void TestDatabase::missingFileIsNotCreated() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dat_clinic.abs"));
    Database db(UniqueConnectionName());
    QString error;
    QVERIFY(!db.openFile(path, &error));
    QVERIFY(!QFile::exists(path));
}

void TestDatabase::lockedDatabaseFailsAfterTheBusyTimeout() {
    TempClinic other;
    QVERIFY(other.isValid());
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    Database db(UniqueConnectionName());
    db.setBusyTimeout(200);
    QString error;
    QVERIFY(!db.openFile(other.databaseFile(), &error));
    QVERIFY2(error.contains(QStringLiteral("locked")), qPrintable(error));
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(db.openFile(other.databaseFile(), &error), qPrintable(error));
}

void TestDatabase::backupIsConsistentDuringAnotherWriter() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral(
        "insert into customer (CUST_NO, CUST_NAME) values ('C0001', 'ร้านสัตว์เลี้ยง')")));
    Database writer(UniqueConnectionName());
    QString error;
    QVERIFY(writer.openFile(clinic.databaseFile(), &error));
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
        Transaction t(clinic.db, Transaction::Kind::Write);
        QVERIFY(t.ok());
        QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'AB011000001'")));
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), QString());
    {
        Transaction t(clinic.db);
        QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'AB011000002'")));
        QVERIFY(t.commit());
    }
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("AB011000002"));
}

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

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
