/*
 * Tests the repair and compact tools, which work on the database named through the working folder,
 * and the window that runs them. Each result carries a status (Done, Busy, Damaged or Failed), a
 * Thai message, the engine's problems and details, the database file and the clinic name. A
 * SHA-256 hash of the file before and after proves that a busy, damaged or failed run left it byte
 * for byte unchanged. Locks are held by a second connection in several ways, and damage is made by
 * overwriting bytes or rewriting the schema.
 */
#include "app/damage_check.h"
#include "app/db_tools.h"
#include "app/ui/database_tools_window.h"
#include "data/failure_report.h"
#include "support/damaged_file.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Passed to both tools as their second argument; the lock tests expect a Busy result with this
// value.
const int kBusyMs = 200;

// An unreadable file hashes to an empty array. Otherwise the SHA-256 of the whole content stands
// in for comparing every byte.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

DbToolResult runTool(bool repair, const QString& workingFolder) {
    return repair ? RepairDatabase(workingFolder, kBusyMs)
                  : CompactDatabase(workingFolder, kBusyMs);
}

// Gives kelsys a known name, so each result's clinicName and the window's name box can be checked.
void nameTheClinic(TempClinic& clinic) {
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_name = 'คลินิกสัตว์เลี้ยงบางนา'")));
}

} // namespace

class TestDbTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void healthyDatabase_data();
    void healthyDatabase();
    void compactGivesBackFreeSpace();
    void lockedBySecondConnection_data();
    void lockedBySecondConnection();
    void corruptFileIsReportedAndKept_data();
    void corruptFileIsReportedAndKept();
    void damagedIndexIsFoundAndRebuilt();
    void overwrittenPageNeedsABackup();
    void missingAppPath();
    void windowRepairsAndShowsTheName();
};

void TestDbTools::healthyDatabase_data() {
    QTest::addColumn<bool>("repair");
    QTest::newRow("Repair") << true;
    QTest::newRow("Compact") << false;
}

// A healthy file must come back Done, with no problems, the same database file and the name read
// from kelsys.
void TestDbTools::healthyDatabase() {
    QFETCH(bool, repair);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    nameTheClinic(clinic);
    const DbToolResult r = runTool(repair, clinic.workingFolder());
    QCOMPARE(int(r.status), int(DbToolResult::Status::Done));
    QCOMPARE(r.message, QStringLiteral("เสร็จแล้ว ..."));
    QVERIFY(r.problems.isEmpty());
    QCOMPARE(r.databaseFile, clinic.databaseFile());
    QCOMPARE(r.clinicName, QStringLiteral("คลินิกสัตว์เลี้ยงบางนา"));
    // The program's own connection goes on working.
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), 1);
}

// About 600,000 bytes of filler (300 rows of 2000 characters) are inserted and deleted. Compacting
// must then shrink the file below half its size.
void TestDbTools::compactGivesBackFreeSpace() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString filler(2000, QLatin1Char('x'));
    for (int i = 0; i < 300; ++i)
        QVERIFY(clinic.exec(QStringLiteral("insert into sickness (sickness) values (:s)"),
                            {{QStringLiteral("s"), filler}}));
    QVERIFY(clinic.exec(QStringLiteral("delete from sickness")));
    const qint64 before = QFileInfo(clinic.databaseFile()).size();
    const DbToolResult r = CompactDatabase(clinic.workingFolder(), kBusyMs);
    QCOMPARE(int(r.status), int(DbToolResult::Status::Done));
    const qint64 after = QFileInfo(clinic.databaseFile()).size();
    QVERIFY2(after < before / 2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

// The other connection holds the file in one of three ways: an open write transaction, a read
// stopped inside its results, or an exclusive lock as during a commit.
void TestDbTools::lockedBySecondConnection_data() {
    QTest::addColumn<bool>("repair");
    QTest::addColumn<QString>("holding"); // what the other computer is doing
    QTest::newRow("Repair while another saves") << true << "save";
    QTest::newRow("Repair while another reads") << true << "read";
    QTest::newRow("Repair while another commits") << true << "commit";
    QTest::newRow("Compact while another saves") << false << "save";
    QTest::newRow("Compact while another reads") << false << "read";
    QTest::newRow("Compact while another commits") << false << "commit";
}

// Five rows ensure the held read stops on a row. The block ends the other connection's hold:
// saving and reading are declared after "other", so they are released before the connection they
// use. After that, the same tool must finish Done.
void TestDbTools::lockedBySecondConnection() {
    QFETCH(bool, repair);
    QFETCH(QString, holding);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    nameTheClinic(clinic);
    for (int i = 0; i < 5; ++i)
        QVERIFY(clinic.exec(QStringLiteral("insert into sickness (sickness) values ('โรค')")));
    const QByteArray before = fileHash(clinic.databaseFile());
    {
        // Another computer holding the file.
        Database other(UniqueConnectionName());
        QString error;
        QVERIFY(other.openFile(clinic.databaseFile(), &error));
        std::unique_ptr<Transaction> saving;
        std::unique_ptr<Query> reading;
        if (holding == QLatin1String("save")) {
            saving = std::make_unique<Transaction>(other, Transaction::Kind::Write);
            QVERIFY(saving->ok());
        } else if (holding == QLatin1String("commit")) {
            // The moment of a commit: nobody may even open the file.
            bool busy = false;
            QString lockError;
            QVERIFY(other.beginExclusive(&lockError, &busy));
        } else {
            reading = std::make_unique<Query>(other, QStringLiteral("select * from sickness"));
            QVERIFY(reading->exec() && reading->next());
        }
        const DbToolResult r = runTool(repair, clinic.workingFolder());
        QCOMPARE(int(r.status), int(DbToolResult::Status::Busy));
        QVERIFY(r.message.contains(QStringLiteral("ยังไม่ได้แก้ไขฐานข้อมูล")));
        QCOMPARE(fileHash(clinic.databaseFile()), before);
    }
    // Once the other computer lets go, the same tool runs.
    QCOMPARE(int(runTool(repair, clinic.workingFolder()).status), int(DbToolResult::Status::Done));
}

void TestDbTools::corruptFileIsReportedAndKept_data() {
    QTest::addColumn<bool>("repair");
    QTest::newRow("Repair") << true;
    QTest::newRow("Compact") << false;
}

void TestDbTools::corruptFileIsReportedAndKept() {
    QFETCH(bool, repair);
    // Everything after the first 100 bytes, the size of an SQLite header, is overwritten, so the
    // file keeps its length and still looks like a database.
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    {
        // Scribble over the middle of the file, keeping the header.
        QFile f(clinic.databaseFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(100));
        f.write(QByteArray(f.size() - 100, '\x5a'));
    }
    const QByteArray before = fileHash(clinic.databaseFile());
    const qint64 size = QFileInfo(clinic.databaseFile()).size();
    const DbToolResult r = runTool(repair, clinic.workingFolder());
    // Repair reports Damaged with the backup text. Compact reports Failed, keeps the engine's
    // words in the details only, and must not show their first line in the message. Both leave the
    // file's size and hash as they were, and read no clinic name.
    if (repair) {
        // Said plainly: only a backup helps.
        QCOMPARE(int(r.status), int(DbToolResult::Status::Damaged));
        QCOMPARE(r.message, DamagedDatabaseText(clinic.dataFolder()));
    } else {
        QCOMPARE(int(r.status), int(DbToolResult::Status::Failed));
        // The engine's own words are in the details; the text says it in Thai.
        QVERIFY2(r.details.contains(QStringLiteral("malformed")) ||
                     r.details.contains(QStringLiteral("not a database")),
                 qPrintable(r.details));
        QVERIFY(!r.message.contains(r.details.section(QLatin1Char('\n'), 0, 0)));
        QVERIFY2(r.message.contains(FailureText(FailureKind::Damaged, QString())),
                 qPrintable(r.message));
        QVERIFY(r.message.contains(QStringLiteral("ยัง")));
    }
    QCOMPARE(QFileInfo(clinic.databaseFile()).size(), size);
    QCOMPARE(fileHash(clinic.databaseFile()), before);
    QVERIFY(r.clinicName.isEmpty());
}

// Three visits give the customer index something to disagree about. The program's connection is
// closed, so a raw connection can rewrite the schema.
void TestDbTools::damagedIndexIsFoundAndRebuilt() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    for (const char* no : {"CLN01000001", "CLN01000002", "CLN01000003"})
        QVERIFY(clinic.exec(
            QStringLiteral("insert into service (serv_no, cust_no, pbill) values (:n, 'A1', 'B9')"),
            {{QStringLiteral("n"), QString::fromLatin1(no)}}));
    clinic.db.close();
    {
        // Make an index disagree with its table: declare it over another column.
        Database raw(UniqueConnectionName());
        QString error;
        QVERIFY(raw.openFile(clinic.databaseFile(), &error));
        // writable_schema lets sqlite_master be edited. The index is now declared over pbill while
        // its entries were built over cust_no, so an integrity check finds a mismatch.
        for (const char* sql :
             {"PRAGMA writable_schema = ON",
              "update sqlite_master set sql = 'CREATE INDEX ix_service_cust_no ON service (pbill)' "
              "where name = 'ix_service_cust_no'"}) {
            Query q(raw, QString::fromLatin1(sql));
            QVERIFY2(q.exec(), qPrintable(q.error()));
        }
    }
    // Repair must still finish Done, listing the index among its problems. The message carries
    // only a Thai count and a backup note, while the index name goes to the details and the log.
    const DbToolResult r = RepairDatabase(clinic.workingFolder(), kBusyMs);
    QCOMPARE(int(r.status), int(DbToolResult::Status::Done));
    QVERIFY(!r.problems.isEmpty());
    QVERIFY2(r.problems.join(QLatin1Char('\n')).contains(QStringLiteral("ix_service_cust_no")),
             qPrintable(r.problems.join(QLatin1Char('\n'))));
    QVERIFY(r.message.startsWith(QStringLiteral("เสร็จแล้ว ...")));
    // A Thai summary; the engine's findings go to the details and the log.
    QVERIFY2(r.message.contains(QStringLiteral("พบปัญหา %1 รายการ").arg(r.problems.size())),
             qPrintable(r.message));
    QVERIFY(r.message.contains(QStringLiteral("แฟ้มสำรอง")));
    QVERIFY(!r.message.contains(QStringLiteral("ix_service_cust_no")));
    QVERIFY(r.details.contains(QStringLiteral("ix_service_cust_no")));
    QFile log(clinic.dataFolder() + FailureLogName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The fourth tab-separated field of the log line is the failure kind, which must be "damaged".
    QCOMPARE(logged.section(QLatin1Char('\t'), 3, 3), QStringLiteral("damaged"));
    QVERIFY(logged.contains(QStringLiteral("ix_service_cust_no")));

    // A fresh connection must find the repaired file without problems.
    Database after(UniqueConnectionName());
    QString error;
    QVERIFY(after.openFile(clinic.databaseFile(), &error));
    QStringList problems;
    QVERIFY(after.integrityCheck(&problems, &error));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// 4000 customers give the file enough pages for one in the middle to be overwritten. The window's
// repair must show the backup text twice, first as a failure box with details, leave the file
// unchanged and mark the session's database as damaged.
void TestDbTools::overwrittenPageNeedsABackup() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    if (clinic.onServer())
        QSKIP("a server repairs its own files");
    nameTheClinic(clinic);
    QVERIFY(AddManyCustomers(clinic, 4000));
    clinic.db.close();
    QVERIFY(OverwriteMiddlePage(clinic.databaseFile()));
    const QByteArray before = fileHash(clinic.databaseFile());

    DatabaseToolsWindow w(clinic.ctx);
    w.show();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("repairButton")), Qt::LeftButton);
    const QString expected = DamagedDatabaseText(clinic.dataFolder());
    QCOMPARE(clinic.dialogs.texts(), (QStringList{expected, expected}));
    // The engine's findings behind the first box's details button.
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("failure"));
    QVERIFY(!clinic.dialogs.shown.first().details.isEmpty());
    QVERIFY(expected.contains(
        QDir::toNativeSeparators(clinic.dataFolder() + QStringLiteral("backup"))));
    QCOMPARE(fileHash(clinic.databaseFile()), before);
    // From now on the exit backup keeps the good copies.
    QVERIFY(clinic.session.database_damaged);
}

// Without app_path.txt in the working folder, repair fails with a message naming that file.
void TestDbTools::missingAppPath() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(QFile::remove(clinic.workingFolder() + QStringLiteral("/app_path.txt")));
    const DbToolResult r = RepairDatabase(clinic.workingFolder(), kBusyMs);
    QCOMPARE(int(r.status), int(DbToolResult::Status::Failed));
    QVERIFY(r.message.contains(QStringLiteral("app_path.txt")));
}

// The session's database file is cleared first, to show that a repair sets it again. The damaged
// flag is set, to show that a clean repair clears it and that the name box picks up the renamed
// clinic.
void TestDbTools::windowRepairsAndShowsTheName() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    nameTheClinic(clinic);
    clinic.session.database_file.clear();
    DatabaseToolsWindow w(clinic.ctx);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Keltrin Data Tools"));
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("clinicNameEdit"));
    QCOMPARE(name->text(), QStringLiteral("คลินิกสัตว์เลี้ยงบางนา"));
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_name = 'ชื่อใหม่'")));
    clinic.session.database_damaged = true;
    auto* repair = w.findChild<QPushButton*>(QStringLiteral("repairButton"));
    QTest::mouseClick(repair, Qt::LeftButton);
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("เสร็จแล้ว ...")});
    // A clean repair lets the exit backup copy the file again.
    QVERIFY(!clinic.session.database_damaged);
    QCOMPARE(name->text(), QStringLiteral("ชื่อใหม่"));
    QCOMPARE(clinic.session.database_file, clinic.databaseFile());
    QVERIFY(repair->isEnabled());

    // A second computer saving: a plain warning, buttons usable again.
    Database other(UniqueConnectionName());
    QString error;
    QVERIFY(other.openFile(clinic.databaseFile(), &error));
    Transaction saving(other, Transaction::Kind::Write);
    QVERIFY(saving.ok());
    clinic.dialogs.clear();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("compactButton")), Qt::LeftButton);
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("warning"));
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("compactButton"))->isEnabled());

    // A failure: an error box, then the same text again as a plain message.
    QVERIFY(saving.commit());
    QVERIFY(QFile::remove(clinic.workingFolder() + QStringLiteral("/app_path.txt")));
    clinic.dialogs.clear();
    QTest::mouseClick(repair, Qt::LeftButton);
    QCOMPARE(clinic.dialogs.shown.size(), 2);
    QCOMPARE(clinic.dialogs.shown.at(0).kind, QStringLiteral("error"));
    QCOMPARE(clinic.dialogs.shown.at(1).kind, QStringLiteral("information"));
    QCOMPARE(clinic.dialogs.shown.at(1).text, clinic.dialogs.shown.at(0).text);
    QVERIFY(clinic.dialogs.shown.at(0).text.contains(QStringLiteral("app_path.txt")));
    QVERIFY(repair->isEnabled());
}

QTEST_MAIN(TestDbTools)
#include "test_db_tools.moc"
