// Moving a clinic's file onto an empty PostgreSQL database. Runs as
// test_clinic_copy_pg; without a server every case is skipped.

#include "data/clinic_copy.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/program_run.h"
#include "support/temp_clinic.h"

#include <QDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A clinic file of its own, beside the server clinic the copy goes to.
struct SourceFile {
    QTemporaryDir dir;
    Database db{UniqueConnectionName()};
    QString folder() const { return dir.filePath(QStringLiteral("data")); }

    bool make() {
        QString error;
        if (!CreateDataFolder(folder(), QStringLiteral("1234"), &error) ||
            !db.openFile(QDir(folder()).filePath(DatabaseFileName()), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }
    bool exec(const QString& sql, const QVariantMap& binds = {}) {
        Query q(db, sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.exec())
            qWarning("%s", qPrintable(q.errorWithSql()));
        return q.error().isEmpty();
    }
};

int Tables(Database& db) {
    int count = -1;
    QString error;
    CountTables(db, &count, &error);
    return count;
}

} // namespace

class TestClinicCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void copiesEveryRowAndContinuesTheNumbers();
    void refusesATargetWithTables();
    void textArrivesAsItIs_data();
    void textArrivesAsItIs();
    void refusesWhatChangedOnTheWay_data();
    void refusesWhatChangedOnTheWay();
    void aRowTheServerRefusesLeavesTheTargetEmpty();
    void commandLineCopiesAndShowsProgress();
};

void TestClinicCopy::init() {
    if (TestServerText().isEmpty())
        QSKIP("needs a PostgreSQL server: run as test_clinic_copy_pg");
}

// Puts a row of Thai text, a byte value, two service rows and a deleted auto number into a fresh
// file, copies it to an emptied server database, then checks each value on the target. The source
// file must come out unchanged.
void TestClinicCopy::copiesEveryRowAndContinuesTheNumbers() {
    SourceFile source;
    QVERIFY(source.make());
    QVERIFY(source.exec(QStringLiteral(
        "insert into customer (cust_no, cust_name) values ('C0001', 'คุณสมใจ รักสัตว์')")));
    // The logo column gets bytes that are not text. They must come back byte for byte as the same
    // array.
    QVERIFY(source.exec(QStringLiteral("update kelsys set of_logo = x'89504e470d0a1a0a00ff'")));
    // The second row's total is an empty string. On the server it has to arrive as NULL, as the
    // check further down expects.
    QVERIFY(source.exec(QStringLiteral(
        "insert into service (serv_no, type_business, total, sum) values "
        "('CLN01000001', '1', 1234.5678, 1000.25), ('CLN01000002', '2', '', 20.5)")));
    QVERIFY(source.exec(QStringLiteral("insert into type_animal (type) values ('สุนัข'), ('แมว')")));
    // The highest number was given once and its row deleted: never again.
    QVERIFY(source.exec(QStringLiteral("delete from type_animal where auto = 2")));

    // Only an empty database is accepted as a target. emptyServerDatabase clears the clinic that
    // TempClinic set up before anything is copied.
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.emptyServerDatabase());
    QStringList shown;
    QString error;
    // The progress function is called once per copied table. It only collects the names, so the
    // list's size can be held against ClinicTables().
    QVERIFY2(
        CopyClinicToServer(
            source.db, target.db, [&](const QString& table, int, int) { shown << table; }, &error),
        qPrintable(error));
    QCOMPARE(shown.size(), ClinicTables().size());
    QCOMPARE(Tables(target.db), ClinicTables().size());
    QCOMPARE(target.scalar(QStringLiteral("select cust_name from customer")).toString(),
             QStringLiteral("คุณสมใจ รักสัตว์"));
    QCOMPARE(target.scalar(QStringLiteral("select of_logo from kelsys")).toByteArray(),
             QByteArray::fromHex("89504e470d0a1a0a00ff"));
    // The sum is 1234.5678 alone, because the second row's total came through as NULL and SQL sum
    // skips NULLs.
    QCOMPARE(target.scalar(QStringLiteral("select sum(total) from service")).toDouble(), 1234.5678);
    QVERIFY(target.scalar(QStringLiteral("select total from service where serv_no = 'CLN01000002'"))
                .isNull());
    // The stored password is read from the source and compared as text. Whatever the file holds
    // must arrive unchanged on the server.
    Query passwd(source.db, QStringLiteral("select passwd from market"));
    QVERIFY(passwd.exec() && passwd.next());
    QCOMPARE(target.scalar(QStringLiteral("select passwd from market")).toString(),
             passwd.value(0).toString());
    // If the target numbered from its rows, the next auto after the remaining 1 would be 2.
    // Getting 3 shows the copy carried over the counter that had already handed out 2.
    QVERIFY(target.exec(QStringLiteral("insert into type_animal (type) values ('นก')")));
    QCOMPARE(
        target.scalar(QStringLiteral("select auto from type_animal where type = 'นก'")).toInt(), 3);
    // The file is read, never written.
    Query rows(source.db, QStringLiteral("select count(*) from service"));
    QVERIFY(rows.exec() && rows.next());
    QCOMPARE(rows.value(0).toInt(), 2);
}

// The target is not emptied, so it keeps the tables TempClinic made. The update marks its office
// name so the test can see the refusal touched nothing.
void TestClinicCopy::refusesATargetWithTables() {
    SourceFile source;
    QVERIFY(source.make());
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.exec(QStringLiteral("update kelsys set of_name = 'คลินิกบนเครื่องแม่ข่าย'")));
    QString error;
    // An empty function object stands in for the progress callback. The copy has to work without
    // one.
    QVERIFY(!CopyClinicToServer(source.db, target.db, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("มีตารางอยู่แล้ว")), qPrintable(error));
    QCOMPARE(target.scalar(QStringLiteral("select of_name from kelsys")).toString(),
             QStringLiteral("คลินิกบนเครื่องแม่ข่าย"));
    // The single user row the target started with is still its only one.
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from market")).toInt(), 1);
}

// Text that a line-based or escaped transfer could alter. Tabs, line ends, backslashes and the two
// characters that stand for NULL on the server must all arrive as they were written.
void TestClinicCopy::textArrivesAsItIs_data() {
    QTest::addColumn<QVariant>("text");
    QTest::newRow("tabs and line ends") << QVariant(QStringLiteral("ก\tข\nค\r\nง\t"));
    QTest::newRow("backslashes") << QVariant(QStringLiteral("C:\\ยา\\N \\\\ \\t\\"));
    QTest::newRow("the server's null mark as text") << QVariant(QStringLiteral("\\N"));
    QTest::newRow("quotes") << QVariant(QStringLiteral("คุณ 'สมใจ' \"หมู\" ;--"));
    QTest::newRow("Thai and emoji") << QVariant(
        QStringLiteral("แมว 🐈‍⬛ ผ่าตัดทำหมัน 😺"));
    // Empty and null are separate rows: one must stay an empty string and the other must stay
    // NULL.
    QTest::newRow("empty") << QVariant(QStringLiteral(""));
    QTest::newRow("null") << QVariant();
}

// The same value is bound once and used for two columns. A fixed third value checks that the
// columns after them are not shifted or swallowed.
void TestClinicCopy::textArrivesAsItIs() {
    QFETCH(QVariant, text);
    SourceFile source;
    QVERIFY(source.make());
    QVERIFY(source.exec(QStringLiteral("insert into lap (serv_no, lap_for, lap_rem, lap_per_name) "
                                       "values ('CLN01000001', :text, :text, 'ท้าย')"),
                        {{QStringLiteral("text"), text}}));
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.emptyServerDatabase());
    QString error;
    QVERIFY2(CopyClinicToServer(source.db, target.db, {}, &error), qPrintable(error));
    for (const QString& column : {QStringLiteral("lap_for"), QStringLiteral("lap_rem")}) {
        const QVariant copied = target.scalar(QStringLiteral("select %1 from lap").arg(column));
        // The null test is separate because toString gives an empty string for both a null and an
        // empty value. Without it, the "empty" and "null" rows could not be told apart.
        QCOMPARE(copied.isNull(), text.isNull());
        QCOMPARE(copied.toString(), text.toString());
    }
    QCOMPARE(target.scalar(QStringLiteral("select lap_per_name from lap")).toString(),
             QStringLiteral("ท้าย"));
}

// Each row takes a statement run on the file, a change made on the server during the copy, the
// table the error must start with, and the text the error must end with.
void TestClinicCopy::refusesWhatChangedOnTheWay_data() {
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("onServer");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("detail");
    const QString customer =
        QStringLiteral("insert into customer (cust_no, cust_name) values ('C0001', 'คุณสมใจ')");
    // The replacement keeps the same length, so the difference can only be found by comparing the
    // content.
    QTest::newRow("a text of the same length")
        << customer << QStringLiteral("update customer set cust_name = 'คุณสมใด'")
        << QStringLiteral("customer") << QStringLiteral("(คอลัมน์ cust_name)");
    QTest::newRow("a text made null")
        << customer << QStringLiteral("update customer set cust_name = null")
        << QStringLiteral("customer") << QStringLiteral("(คอลัมน์ cust_name)");
    QTest::newRow("a note")
        << QStringLiteral("insert into lap (serv_no, lap_rem) values ('CLN01000001', 'ตรวจเลือด')")
        << QStringLiteral("update lap set lap_rem = 'ตรวจเลือก'") << QStringLiteral("lap")
        << QStringLiteral("(คอลัมน์ lap_rem)");
    // The two values differ only in their last byte.
    QTest::newRow("a picture") << QStringLiteral("update kelsys set of_logo = x'89504e47'")
                               << QStringLiteral(
                                      "update kelsys set of_logo = decode('89504e48', 'hex')")
                               << QStringLiteral("kelsys") << QStringLiteral("(คอลัมน์ of_logo)");
    // The detail shows both totals with four decimals, the file's first: 10.5 against 10.25 reads
    // "(ผลรวม 10.5000 : 10.2500)".
    QTest::newRow("a sum")
        << QStringLiteral("insert into service (serv_no, total) values ('CLN01000001', 10.5)")
        << QStringLiteral("update service set total = 10.25") << QStringLiteral("service")
        << QStringLiteral("(ผลรวม 10.5000 : 10.2500)");
    // The server would hold each bad byte as U+FFFD.
    QTest::newRow("invalid UTF-8 in the file")
        << QStringLiteral("insert into customer (cust_no, cust_name) "
                          "values ('C0001', cast(x'e0b8aae0b8ff41' as text))")
        << QString() << QStringLiteral("customer") << QStringLiteral("(คอลัมน์ cust_name)");
}

void TestClinicCopy::refusesWhatChangedOnTheWay() {
    QFETCH(QString, inFile);
    QFETCH(QString, onServer);
    QFETCH(QString, table);
    QFETCH(QString, detail);
    SourceFile source;
    QVERIFY(source.make());
    QVERIFY(source.exec(inFile));
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.emptyServerDatabase());
    // The change is made inside the copy's own transaction once every table
    // but the last is in, as if it had happened on the way.
    bool changed = onServer.isEmpty();
    // The callback gets the table, its index and the table count. With N tables it acts only on
    // the call whose index is N-1.
    const auto change = [&](const QString&, int index, int count) {
        if (index == count - 1 && !onServer.isEmpty())
            changed = target.exec(onServer);
    };
    QString error;
    // target.exec runs on the same connection the copy uses, so the change lands before the copy
    // compares what it wrote.
    QVERIFY(!CopyClinicToServer(source.db, target.db, change, &error));
    QVERIFY(changed);
    // The message starts with the word for table, the table's name and a space. It ends with the
    // row's detail.
    QVERIFY2(error.startsWith(QStringLiteral("ตาราง %1 ").arg(table)), qPrintable(error));
    QVERIFY2(error.endsWith(detail), qPrintable(error));
    // No tables left on the server means the failed check undid the whole copy, including the
    // tables it had created.
    QCOMPARE(Tables(target.db), 0);
}

// The file accepts the text 'abc' in the numeric total column. The server refuses it, and the
// error must name the column as service.total.
void TestClinicCopy::aRowTheServerRefusesLeavesTheTargetEmpty() {
    SourceFile source;
    QVERIFY(source.make());
    QVERIFY(source.exec(QStringLiteral(
        "insert into service (serv_no, type_business, total) values ('CLN01000001', '1', 'abc')")));
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.emptyServerDatabase());
    QString error;
    QVERIFY(!CopyClinicToServer(source.db, target.db, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("service.total")), qPrintable(error));
    QCOMPARE(Tables(target.db), 0);
    // After the refusal no transaction may stay open on the target connection.
    QVERIFY(!target.db.inTransaction());
}

// Runs the program itself with the copy options in the target's working folder. Progress goes to
// its error output.
void TestClinicCopy::commandLineCopiesAndShowsProgress() {
    SourceFile source;
    QVERIFY(source.make());
    QVERIFY(source.exec(
        QStringLiteral("insert into customer (cust_no, cust_name) values ('C0001', 'คุณสมใจ')")));
    TempClinic target;
    QVERIFY2(target.isValid(), qPrintable(target.error()));
    QVERIFY(target.emptyServerDatabase());
    const QStringList copy = {QStringLiteral("--copy-database"), source.folder(),
                              QStringLiteral("--to-server")};
    ProgramRun r = RunProgram(QStringLiteral(VELMORA_BINARY), copy, target.workingFolder());
    QVERIFY2(r.succeeded(), qPrintable(r.describe()));
    // Progress is shown as "index/count table". This expects the first line for kelsys with the
    // real table count.
    QVERIFY2(r.errorOutput.contains(QStringLiteral("1/%1 kelsys").arg(ClinicTables().size())),
             qPrintable(r.errorOutput));
    QCOMPARE(target.scalar(QStringLiteral("select cust_name from customer")).toString(),
             QStringLiteral("คุณสมใจ"));
    // A second copy finds the tables and refuses.
    r = RunProgram(QStringLiteral(VELMORA_BINARY), copy, target.workingFolder());
    // The second run must exit with code 1 and print the refusal, which names the target's path
    // from target.db.filePath(). The customer count staying at 1 shows nothing was copied twice.
    QVERIFY2(r.refusedWith(1, QStringLiteral("ฐานข้อมูล %1 บนเครื่องแม่ข่ายมีตารางอยู่แล้ว "
                                             "จะย้ายข้อมูลไปได้เฉพาะฐานข้อมูลที่ว่างเปล่า")
                                  .arg(target.db.filePath())),
             qPrintable(r.describe()));
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from customer")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestClinicCopy)
#include "test_clinic_copy.moc"
