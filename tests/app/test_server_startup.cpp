// Start-up, first use and exit of a clinic whose data is on a PostgreSQL
// server (velmora.ini database/engine=postgresql). Runs as
// test_server_startup_pg; without a server every case is skipped.

#include "app/db_tools.h"
#include "app/startup.h"
#include "app/users.h"
#include "data/data_folder.h"
#include "data/schema.h"
#include "support/program_run.h"
#include "support/temp_clinic.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Returns -1 when CountTables fails, after logging its error, so a failed count never matches an
// expected count of zero tables.
int TableCount(Database& db) {
    int tables = -1;
    QString error;
    if (!CountTables(db, &tables, &error))
        qWarning("%s", qPrintable(error));
    return tables;
}

} // namespace

class TestServerStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void opensTheServerNotAFile();
    void emptyServerIsOfferedAndMade_data();
    void emptyServerIsOfferedAndMade();
    void passwordFileOpenToOthersStopsTheStart();
    void exitLeavesBackupsToTheServer();
    void createOnTheServerFromTheCommandLine();
    void databaseToolsLeaveMaintenanceToTheServer();
};

// init runs before every case, so each one is skipped, not failed, when TestServerText() is empty.
void TestServerStartup::init() {
    if (TestServerText().isEmpty())
        QSKIP("needs a PostgreSQL server: run as test_server_startup_pg");
}

void TestServerStartup::opensTheServerNotAFile() {
    TempClinic clinic(false);
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    Database db(UniqueConnectionName());
    Session s;
    const StartupResult result = RunStartup(clinic.workingFolder(), db, s);
    QVERIFY2(result.status == StartupResult::Status::Ready, qPrintable(result.error));
    QVERIFY(result.onServer);
    QCOMPARE(db.engine(), Database::Engine::PostgreSQL);
    // On a server the session's database_file is whatever the connection's filePath() reports,
    // while nothing appears at the clinic's usual database path.
    QCOMPARE(s.database_file, db.filePath());
    QVERIFY(!QFile::exists(clinic.databaseFile()));
    QCOMPARE(s.tax_system, QStringLiteral("0"));
    QVERIFY(CheckUserPassword(db, QStringLiteral("admin"), QStringLiteral("1234")));
    // The server's own text of every index reads as this version's: no
    // index is made again at each start.
    QString error;
    // The list must be empty and the error must stay empty, so a failed comparison cannot pass as
    // "nothing outdated".
    QCOMPARE(OutdatedIndexNames(db, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestServerStartup::emptyServerIsOfferedAndMade_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("declined") << false;
}

void TestServerStartup::emptyServerIsOfferedAndMade() {
    QFETCH(bool, accept);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.emptyServerDatabase());
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs;
    // One question answered with the row's choice, then the same password twice for the admin
    // login that setup asks for once the offer is accepted.
    dialogs.answerQuestions({accept});
    dialogs.answerInputs({QStringLiteral("9876"), QStringLiteral("9876")});
    QCOMPARE(StartWithSetup(clinic.workingFolder(), db, s, dialogs), accept);
    QVERIFY(!dialogs.shown.isEmpty());
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("question"));
    QVERIFY2(dialogs.shown.first().text.contains(QStringLiteral("บนเครื่องแม่ข่าย")),
             qPrintable(dialogs.shown.first().text));
    // Nothing is ever made as a file beside the pictures.
    QVERIFY(!QFile::exists(clinic.databaseFile()));
    // When declined, the server database must still hold no tables, counted through the clinic's
    // own connection.
    if (!accept) {
        QCOMPARE(TableCount(clinic.db), 0);
        return;
    }
    // Accepted: every scripted answer matched a prompt, the server gets every table ClinicTables
    // lists, the admin password is the one typed, and que holds a single row.
    QCOMPARE(dialogs.unexpected, 0);
    QCOMPARE(TableCount(db), ClinicTables().size());
    QVERIFY(CheckUserPassword(db, QStringLiteral("admin"), QStringLiteral("9876")));
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from que")).toInt(), 1);
}

void TestServerStartup::passwordFileOpenToOthersStopsTheStart() {
    TempClinic clinic(false);
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // The password file sits in the working folder and is named relative to it in velmora.ini.
    const QString secret = QDir(clinic.workingFolder()).filePath(QStringLiteral("pg_password"));
    {
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not-the-password-7531\n");
        f.close();
        // Owner read and write plus read for group and others: the extra read rights are what
        // start-up must refuse.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    {
        QSettings ini(QDir(clinic.workingFolder()).filePath(QStringLiteral("velmora.ini")),
                      QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/password_file"), QStringLiteral("pg_password"));
    }
    Database db(UniqueConnectionName());
    Session s;
    const StartupResult result = RunStartup(clinic.workingFolder(), db, s);
    QCOMPARE(result.status, StartupResult::Status::Failed);
    QVERIFY2(result.error.contains(QStringLiteral("เฉพาะเจ้าของแฟ้ม")), qPrintable(result.error));
    // The refusal must not echo the file's contents, checked by a fragment of the text written
    // into it; the connection stays closed.
    QVERIFY(!result.error.contains(QStringLiteral("7531")));
    QVERIFY(!db.isOpen());
}

void TestServerStartup::exitLeavesBackupsToTheServer() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // On a server the exit backup shows only ServerBackupNote's text, as an information box, and
    // writes nothing to the local backup folder.
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ServerBackupNote()});
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("information"));
    QVERIFY(ServerBackupNote().contains(QStringLiteral("pg_dump")));
    QVERIFY(QDir(clinic.dataFolder() + QStringLiteral("backup")).isEmpty());
}

void TestServerStartup::createOnTheServerFromTheCommandLine() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.emptyServerDatabase());
    // Each run starts the program binary with --create-database --server in the working folder and
    // feeds input on standard input as the admin password line.
    auto run = [&](const QByteArray& input) {
        return RunProgram(QStringLiteral(VELMORA_BINARY),
                          {QStringLiteral("--create-database"), QStringLiteral("--server")},
                          clinic.workingFolder(), input);
    };
    ProgramRun r = run("12\n"); // too short: nothing is made
    QVERIFY2(r.refusedWith(1, QStringLiteral("รหัสผ่านต้องมีอย่างน้อย 4 ตัวอักษร")),
             qPrintable(r.describe()));
    // Refused with exit code 1, and the server still has no tables.
    QCOMPARE(TableCount(clinic.db), 0);
    // A password long enough is accepted: every ClinicTables table is made and the admin password
    // is the one fed in.
    r = run("13579\n");
    QVERIFY2(r.succeeded(), qPrintable(r.describe()));
    QCOMPARE(TableCount(clinic.db), ClinicTables().size());
    QVERIFY(CheckUserPassword(clinic.db, QStringLiteral("admin"), QStringLiteral("13579")));
    // A second run finds tables and changes nothing.
    r = run("24680\n");
    // The refusal names the server database by the connection's filePath(); the admin password and
    // the single market row stay as the successful run left them.
    QVERIFY2(r.refusedWith(1, QStringLiteral("ฐานข้อมูล %1 บนเครื่องแม่ข่ายมีตารางอยู่แล้ว "
                                             "จะสร้างฐานข้อมูลใหม่ได้เฉพาะในฐานข้อมูลที่ว่างเปล่า")
                                  .arg(clinic.db.filePath())),
             qPrintable(r.describe()));
    QVERIFY(CheckUserPassword(clinic.db, QStringLiteral("admin"), QStringLiteral("13579")));
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), 1);
}

void TestServerStartup::databaseToolsLeaveMaintenanceToTheServer() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // Repair and compact both get the working folder and the same 200 argument; each must fail
    // with a message about the server and report no database file.
    for (const DbToolResult& r : {RepairDatabase(clinic.workingFolder(), 200),
                                  CompactDatabase(clinic.workingFolder(), 200)}) {
        QCOMPARE(r.status, DbToolResult::Status::Failed);
        QVERIFY2(r.message.contains(QStringLiteral("เครื่องแม่ข่าย")), qPrintable(r.message));
        QVERIFY(r.databaseFile.isEmpty());
    }
    // Neither tool may leave a local database file behind.
    QVERIFY(!QFile::exists(clinic.databaseFile()));
}

QTEST_GUILESS_MAIN(TestServerStartup)
#include "test_server_startup.moc"
