/*
 * Tests start-up, first-use setup, exit backups, the damage check, the menu rights per user level
 * and command-line database creation on a file database. RunStartup opens a working folder's
 * database and fills a Session; StartWithSetup adds the questions and inputs of first use,
 * answered here from ScriptedDialogs queues; RunExitBackup asks at exit and copies the database to
 * a per-day file in the backup folder. The helpers write and hash files, rewrite a new database
 * into an older layout, and kill a backup_worker process while it writes its temporary file. Many
 * cases hash the database before and after a failed step to prove that step wrote nothing.
 */
#include "app/damage_check.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "app/users.h"
#include "common/export_writer.h"
#include "common/private_files.h"
#include "data/data_folder.h"
#include "data/failure_report.h"
#include "data/schema.h"
#include "support/damaged_file.h"
#include "support/program_run.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velmora;
using namespace velmora::test;

namespace {

// A failed open fails the current test through QVERIFY, which returns only from this helper; the
// content is written out when f closes at the end.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An empty result means the file could not be opened, so two missing files compare as equal.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Turns a new clinic's database into one an earlier version made.
void makeOlder(const QString& databaseFile, const QStringList& statements) {
    // Uses its own uniquely named connection so it cannot clash with the clinic's; statements run
    // in order, and the first failure fails the test and stops the rest.
    Database old(UniqueConnectionName());
    QString error;
    QVERIFY2(old.openFile(databaseFile, &error), qPrintable(error));
    for (const QString& sql : statements) {
        Query q(old, sql);
        QVERIFY2(q.exec(), qPrintable(q.errorWithSql()));
    }
}

// Files ending in .part or .part-journal; Hidden also lists names starting with a dot.
QStringList partFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.part"), QStringLiteral("*.part-journal")},
                                  QDir::Files | QDir::Hidden);
}

// Starts a backup_worker and kills it while its temporary file is being
// written, after its first complete copy. False when the kill came between
// two copies (the caller tries again) or the worker failed (`problem`).
bool KillBackupMidway(const QString& database, const QString& target, QString* problem) {
    const QString folder = QFileInfo(target).absolutePath();
    QProcess worker;
    worker.start(QStringLiteral(BACKUP_WORKER), {database, target});
    // Waits for the worker's first output before looking for its temporary file, so a worker that
    // cannot start or never writes is reported with its error text.
    if (!worker.waitForStarted(60000) || !worker.waitForReadyRead(60000)) {
        *problem = worker.errorString() + QString::fromUtf8(worker.readAllStandardError());
        return false;
    }
    // Polls every 100 microseconds until a temporary file appears or the worker stops on its own.
    while (partFiles(folder).isEmpty() && worker.state() == QProcess::Running)
        QThread::usleep(100);
    worker.kill();
    worker.waitForFinished(60000);
    // A kill gives CrashExit; a normal exit hands back standard error, and when that is empty the
    // caller simply tries again.
    if (worker.exitStatus() != QProcess::CrashExit) {
        *problem = QString::fromUtf8(worker.readAllStandardError());
        return false;
    }
    // A temporary file still there after the kill shows the worker died inside a copy.
    return !partFiles(folder).isEmpty();
}

} // namespace

// Registered so FailureKind can be a column of test data and fetched with QFETCH.
Q_DECLARE_METATYPE(velmora::FailureKind)

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillsTheSessionValues();
    void appPathText_data();
    void appPathText();
    void badStart_data();
    void badStart();
    void lockedDatabaseAtStart_data();
    void lockedDatabaseAtStart();
    void startupCheckFindsDamage_data();
    void startupCheckFindsDamage();
    void damagedFileKeepsTheGoodBackup();
    void firstRunCreatesFolderAndDatabase();
    void firstRunDeclinedCreatesNothing();
    void firstRunOnAFolderWithADatabaseOpensIt();
    void missingDatabaseIsOffered();
    void missingDatabaseOfferWarnsAndDefaultsToNo();
    void olderDatabaseGetsKeyedUsers();
    void olderDatabaseGetsTheStockIndexes();
    void backupName_data();
    void backupName();
    void exitBackupReplacesTheSameDay();
    void exitBackupNoCopiesNothing();
    void failedBackupIsReported();
    void failedBackupKeepsTheEarlierCopy();
    void failedBackupSaysWhy_data();
    void failedBackupSaysWhy();
    void exitQuestionNamesThisFoldersBackup();
    void backupKilledMidwayLeavesNothing_data();
    void backupKilledMidwayLeavesNothing();
    void startRemovesThisComputersExportLeftovers();
    void menuStatesPerLevel_data();
    void menuStatesPerLevel();
    void entriesHandTheirModes();
    void createDatabaseFromTheCommandLine();
    void newDatabaseAndBackupArePrivate();
};

void TestStartup::fillsTheSessionValues() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    {
        // Values are set on a separate connection that closes at the end of the block, before
        // start-up opens the file.
        Database setup(UniqueConnectionName());
        QString error;
        QVERIFY(setup.openFile(clinic.databaseFile(), &error));
        Query q(
            setup,
            QStringLiteral(
                "update kelsys set OF_NAME = 'คลินิกรักสัตว์', OF_ADD1 = '1 ถนนสุขุมวิท', "
                "OF_ADD2 = 'คลองเตย', OF_ADD4 = 'กรุงเทพฯ', OF_ZIP = '10110', OF_TEL = '02-111', "
                "OF_FAX = '02-222', OF_EMAIL = 'a@b.th'"));
        QVERIFY(q.exec());
        Query t(setup, QStringLiteral("update sevrsys set F_PER1 = '1'"));
        QVERIFY(t.exec());
    }
    Session s;
    // A user level left over from before must be reset to 0 by start-up.
    s.user_level = 3;
    const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, s);
    QVERIFY2(r.status == StartupResult::Status::Ready, qPrintable(r.error));
    QCOMPARE(s.data_folder, clinic.dataFolder());
    QCOMPARE(s.database_file, clinic.dataFolder() + QStringLiteral("dat_clinic.abs"));
    // A new clinic's session reports five connections and multi-user mode, and F_PER1 set to '1'
    // arrives as tax_system "1".
    QCOMPARE(s.max_connections, 5);
    QVERIFY(s.multi_user);
    QCOMPARE(s.clinic_name, QStringLiteral("คลินิกรักสัตว์"));
    QCOMPARE(s.clinic_address1, QStringLiteral("1 ถนนสุขุมวิท"));
    QCOMPARE(s.clinic_address2, QStringLiteral("คลองเตย"));
    QCOMPARE(s.clinic_province, QStringLiteral("กรุงเทพฯ"));
    QCOMPARE(s.clinic_zip, QStringLiteral("10110"));
    QCOMPARE(s.clinic_tel, QStringLiteral("02-111"));
    QCOMPARE(s.clinic_fax, QStringLiteral("02-222"));
    QCOMPARE(s.clinic_email, QStringLiteral("a@b.th"));
    QCOMPARE(s.tax_system, QStringLiteral("1"));
    QCOMPARE(s.user_level, 0);
    QVERIFY(clinic.db.isOpen());
}

void TestStartup::appPathText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    // Rows: a trailing LF or CR LF is dropped, a Windows path is kept as written, a missing final
    // separator is added with the platform's own, and a lone line break gives an empty folder.
    const QString sep = QDir::separator();
    QTest::newRow("as written") << "/srv/clinic/"
                                << "/srv/clinic/";
    QTest::newRow("line break") << "/srv/clinic/\n"
                                << "/srv/clinic/";
    QTest::newRow("CR LF") << "/srv/clinic/\r\n"
                           << "/srv/clinic/";
    QTest::newRow("windows folder") << "c:\\Velmora20\\"
                                    << "c:\\Velmora20\\";
    QTest::newRow("no final separator")
        << "/srv/clinic" << QString(QStringLiteral("/srv/clinic") + sep);
    QTest::newRow("empty") << "\n"
                           << "";
}

void TestStartup::appPathText() {
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QCOMPARE(DataFolderFromAppPathText(text), folder);
}

void TestStartup::badStart_data() {
    QTest::addColumn<QString>("appPath"); // null: no app_path.txt; "<db>": the data folder
    QTest::addColumn<QByteArray>(
        "database"); // content written over the database file; null keeps it
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("readOnly"); // "file", "folder" or empty
    // The message's own words: "" any text, "notdb", "damaged", "readonly file", "readonly folder".
    QTest::addColumn<QString>("message");
    // Each row sets up one fault: app_path.txt missing or empty, pointing at a folder without a
    // database or at a plain file, or pointing at the real data folder whose database is empty,
    // text, scribbled or read-only, or whose folder is read-only.
    const int failed = int(StartupResult::Status::Failed);
    QTest::newRow("no app_path.txt")
        << QString() << QByteArray() << int(StartupResult::Status::NoAppPath) << ""
        << "";
    QTest::newRow("empty app_path.txt") << "" << QByteArray() << failed << ""
                                        << "";
    QTest::newRow("folder without a database")
        << "<empty>" << QByteArray() << int(StartupResult::Status::NoDatabase) << ""
        << "";
    QTest::newRow("folder is a file")
        << "<file>" << QByteArray() << int(StartupResult::Status::NoDatabase) << ""
        << "";
    QTest::newRow("empty database file") << "<db>" << QByteArray("") << failed << ""
                                         << "notdb";
    QTest::newRow("text database file") << "<db>" << QByteArray("hello\r\n") << failed << ""
                                        << "notdb";
    // The header kept, every page after it scribbled over.
    QTest::newRow("damaged database file") << "<db>" << QByteArray("<scribble>") << failed << ""
                                           << "damaged";
    QTest::newRow("read-only database file") << "<db>" << QByteArray() << failed << "file"
                                             << "readonly file";
    QTest::newRow("read-only data folder") << "<db>" << QByteArray() << failed << "folder"
                                           << "readonly folder";
}

void TestStartup::badStart() {
    QFETCH(QString, appPath);
    QFETCH(QByteArray, database);
    QFETCH(int, status);
    QFETCH(QString, readOnly);
    QFETCH(QString, message);
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    const QString appPathFile =
        QDir(clinic.workingFolder()).filePath(QStringLiteral("app_path.txt"));
    // app_path.txt is removed in every row; only the row's own choice writes it again.
    QFile::remove(appPathFile);
    if (appPath == QLatin1String("<empty>")) {
        QDir(clinic.workingFolder()).mkpath(QStringLiteral("other"));
        writeFile(appPathFile, (clinic.workingFolder() + QStringLiteral("/other/")).toUtf8());
    } else if (appPath == QLatin1String("<file>")) {
        writeFile(clinic.workingFolder() + QStringLiteral("/plain"), "x");
        writeFile(appPathFile, (clinic.workingFolder() + QStringLiteral("/plain")).toUtf8());
    } else if (appPath == QLatin1String("<db>")) {
        writeFile(appPathFile, clinic.dataFolder().toUtf8());
    } else if (!appPath.isNull()) {
        writeFile(appPathFile, appPath.toUtf8());
    }
    if (database == "<scribble>") {
        QFile f(clinic.databaseFile());
        // Keeps the first 100 bytes, the header, and overwrites everything after with one repeated
        // byte, so the file still looks like a database but its pages are not.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(100));
        f.write(QByteArray(f.size() - 100, '\x5a'));
    } else if (!database.isNull()) {
        writeFile(clinic.databaseFile(), database);
    }
    // Hashed after the row's own changes, so the last compare shows that start-up itself wrote
    // nothing to the file.
    const QByteArray before = fileHash(clinic.databaseFile());
    const QString readOnlyPath = readOnly == QLatin1String("file")     ? clinic.databaseFile()
                                 : readOnly == QLatin1String("folder") ? clinic.dataFolder()
                                                                       : QString();
    // The old permissions are kept and put back straight after RunStartup, ahead of the checks
    // that could end the case early.
    const QFile::Permissions permissions = QFile::permissions(readOnlyPath);
    // Read for everyone plus owner execute: a folder stays enterable but refuses writing; the file
    // becomes read-only.
    if (!readOnlyPath.isEmpty())
        QVERIFY(QFile::setPermissions(readOnlyPath, QFile::ReadOwner | QFile::ReadGroup |
                                                        QFile::ReadOther | QFile::ExeOwner));

    Session s;
    const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, s);
    if (!readOnlyPath.isEmpty())
        QVERIFY(QFile::setPermissions(readOnlyPath, permissions));
    QCOMPARE(int(r.status), status);
    QVERIFY(!r.error.isEmpty());
    const QString folder = clinic.dataFolder();
    if (message == QLatin1String("notdb"))
        QCOMPARE(r.error, NotADatabaseText(folder + QStringLiteral("dat_clinic.abs"), folder));
    else if (message == QLatin1String("damaged"))
        QCOMPARE(r.error, DamagedDatabaseText(folder));
    else if (message == QLatin1String("readonly file"))
        QCOMPARE(r.error, ReadOnlyDatabaseText(clinic.databaseFile()));
    else if (message == QLatin1String("readonly folder"))
        QCOMPARE(r.error,
                 QStringLiteral("โฟลเดอร์ข้อมูล %1 บันทึกไม่ได้").arg(QDir::toNativeSeparators(folder)));
    // Engine words in English stay out of the message.
    if (!message.isEmpty())
        QVERIFY2(!r.error.contains(QStringLiteral("database")), qPrintable(r.error));
    // Whatever the fault, the connection stays closed, the session holds no clinic values and the
    // user level stays 0.
    QVERIFY(!clinic.db.isOpen());
    QVERIFY(s.clinic_name.isEmpty());
    QVERIFY(s.tax_system.isEmpty());
    QCOMPARE(s.user_level, 0);
    QCOMPARE(fileHash(clinic.databaseFile()), before);
}

void TestStartup::lockedDatabaseAtStart_data() {
    QTest::addColumn<bool>("waits");
    QTest::newRow("the user waits until the lock ends") << true;
    QTest::newRow("the user stops waiting") << false;
}

void TestStartup::lockedDatabaseAtStart() {
    QFETCH(bool, waits);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // BEGIN EXCLUSIVE on the clinic's own connection holds the lock; the new connection waits only
    // 200 ms before reporting busy.
    QVERIFY(clinic.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    Database db(UniqueConnectionName());
    db.setBusyTimeout(200);
    Session s;
    ScriptedDialogs dialogs;
    // The first try again still meets the lock; the second comes after it ended.
    int asked = 0;
    // Runs as each question is shown; releasing the lock on the second one lets the retry that
    // follows find the file free.
    dialogs.onQuestion = [&] {
        if (++asked == 2 && waits)
            QVERIFY(clinic.exec(QStringLiteral("ROLLBACK")));
    };
    // The first answer is always Yes to try again; the second decides between waiting on and
    // giving up.
    if (waits)
        dialogs.answerQuestions({true, true});
    else
        dialogs.answerQuestions({true, false});
    const bool opened = StartWithSetup(clinic.workingFolder(), db, s, dialogs);

    QCOMPARE(asked, 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(dialogs.shown.at(i).text, LockedAtStartQuestion());
        QCOMPARE(dialogs.shown.at(i).byDefault, DefaultAnswer::Yes);
    }
    QCOMPARE(opened, waits);
    QCOMPARE(db.isOpen(), waits);
    if (waits) {
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(s.data_folder, clinic.dataFolder());
        return;
    }
    // Giving up adds a third box, a failure whose details keep the engine's word "locked", and no
    // user level is set.
    QCOMPARE(dialogs.shown.size(), 3);
    const auto gaveUp = dialogs.shown.last();
    QCOMPARE(gaveUp.kind, QStringLiteral("failure"));
    QCOMPARE(gaveUp.text, LockedAtStartText());
    QVERIFY2(gaveUp.details.contains(QStringLiteral("locked")), qPrintable(gaveUp.details));
    QCOMPARE(s.user_level, 0);
    // The lock is still held in this row, so it is rolled back before the clinic is torn down.
    QVERIFY(clinic.exec(QStringLiteral("ROLLBACK")));
}

void TestStartup::firstRunCreatesFolderAndDatabase() {
    // An empty temporary folder with no app_path.txt, so StartWithSetup goes through first use.
    QTemporaryDir work;
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs;
    dialogs.answerQuestions({true});
    // folder, then a mismatched pair, then the right pair
    dialogs.answerInputs({QStringLiteral("clinic data"), QStringLiteral("2468"),
                          QStringLiteral("2469"), QStringLiteral("2468"), QStringLiteral("2468")});
    QVERIFY(StartWithSetup(work.path(), db, s, dialogs));
    QCOMPARE(dialogs.unexpected, 0);
    // Enter on the first start's offer makes the clinic.
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("question"));
    QCOMPARE(dialogs.shown.first().byDefault, DefaultAnswer::Yes);
    // The mismatched pair is refused with a message, and the password is asked for again as a
    // pair.
    QVERIFY(dialogs.texts().contains(QStringLiteral("รหัสผ่านทั้งสองครั้งไม่ตรงกัน")));
    // The folder name typed is relative, so it is made under the working folder, and app_path.txt
    // records it with the platform separator at the end.
    const QString folder =
        QDir(work.path()).filePath(QStringLiteral("clinic data")) + QDir::separator();
    QCOMPARE(s.data_folder, folder);
    QVERIFY(QFile::exists(folder + QStringLiteral("dat_clinic.abs")));
    QFile appPath(QDir(work.path()).filePath(QStringLiteral("app_path.txt")));
    QVERIFY(appPath.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(appPath.readAll()), folder);
    QVERIFY(db.isOpen());
}

void TestStartup::firstRunDeclinedCreatesNothing() {
    QTemporaryDir work;
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs;
    dialogs.answerQuestions({false});
    QVERIFY(!StartWithSetup(work.path(), db, s, dialogs));
    QCOMPARE(dialogs.shown.last().kind, QStringLiteral("error"));
    QCOMPARE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(!db.isOpen());
}

void TestStartup::firstRunOnAFolderWithADatabaseOpensIt() {
    // The clinic's folder with its database, and a new computer without app_path.txt.
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    // Hashed before, so the last compare shows opening an existing database on a new computer
    // wrote nothing to it.
    const QByteArray before = fileHash(clinic.databaseFile());
    QTemporaryDir work;
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs;
    dialogs.answerQuestions({true});
    dialogs.answerInputs({clinic.dataFolder()});
    QVERIFY(StartWithSetup(work.path(), db, s, dialogs));
    // Asked for the folder only: no password that would then be ignored.
    QCOMPARE(dialogs.unexpected, 0);
    // The offer and the folder input are the only two prompts shown.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(db.isOpen());
    QCOMPARE(s.database_file, clinic.databaseFile());
    QVERIFY(CheckUserPassword(db, QStringLiteral("admin"), QStringLiteral("1234")));
    db.close();
    QCOMPARE(fileHash(clinic.databaseFile()), before);
}

void TestStartup::missingDatabaseIsOffered() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    // The data folder and app_path.txt stay; only the database file is gone, so start-up offers a
    // new one in that place.
    QVERIFY(QFile::remove(clinic.databaseFile()));
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs;
    dialogs.answerQuestions({true});
    dialogs.answerInputs({QStringLiteral("abcdef"), QStringLiteral("abcdef")});
    QVERIFY(StartWithSetup(clinic.workingFolder(), db, s, dialogs));
    QVERIFY(db.isOpen());
    QCOMPARE(s.database_file, clinic.databaseFile());
}

void TestStartup::missingDatabaseOfferWarnsAndDefaultsToNo() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    QVERIFY(QFile::remove(clinic.databaseFile()));
    Database db(UniqueConnectionName());
    Session s;
    ScriptedDialogs dialogs; // no answer queued: the question is answered No
    QVERIFY(!StartWithSetup(clinic.workingFolder(), db, s, dialogs));
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("question"));
    // The offer's wording must contain both quoted phrases and the file's path in native
    // separators, and refusing it creates no file.
    const QString offer = dialogs.shown.first().text;
    QVERIFY2(offer.contains(QStringLiteral("ฐานข้อมูลใหม่ที่ว่างเปล่า")), qPrintable(offer));
    QVERIFY2(offer.contains(QStringLiteral("เข้าถึงไม่ได้ในขณะนี้")), qPrintable(offer));
    QVERIFY2(offer.contains(QDir::toNativeSeparators(clinic.databaseFile())), qPrintable(offer));
    QVERIFY(!QFile::exists(clinic.databaseFile()));
    QVERIFY(!db.isOpen());
}

void TestStartup::olderDatabaseGetsKeyedUsers() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    {
        // The users table as an earlier version made it: no key column, two
        // rows with one login name.
        QStringList columns;
        for (const ColumnDef& c : FindTable(QStringLiteral("market"))->columns)
            if (c.type != ColumnDef::Type::AutoInteger)
                columns << c.name;
        // Rebuilt by copy, drop and rename with the old login index put back, so only the key
        // column differs, then a second admin row is added.
        makeOlder(clinic.databaseFile(),
                  {QStringLiteral("create table market_old as select %1 from market")
                       .arg(columns.join(QStringLiteral(", "))),
                   QStringLiteral("drop table market"),
                   QStringLiteral("alter table market_old rename to market"),
                   QStringLiteral("create index ix_market_usrname on market (USRNAME)"),
                   QStringLiteral("insert into market (usrname, passwd, name, ac1) "
                                  "values ('admin', 'x', 'twin', 2)")});
        // makeOlder's own QVERIFY returns only from the helper, so the case stops here if it
        // failed.
        QVERIFY(!QTest::currentTestFailed());
    }
    Database db(UniqueConnectionName());
    Session s;
    const StartupResult result = RunStartup(clinic.workingFolder(), db, s);
    QVERIFY2(result.status == StartupResult::Status::Ready, qPrintable(result.error));
    QList<UserRow> users;
    QString error;
    QVERIFY2(LoadUsers(db, &users, &error), qPrintable(error));
    QCOMPARE(users.size(), 2);
    // Start-up must give both rows keys, in increasing order, and the first admin's password must
    // still check.
    QVERIFY(users.at(0).id > 0 && users.at(1).id > users.at(0).id);
    QVERIFY(CheckUserPassword(db, QStringLiteral("admin"), QStringLiteral("1234")));
    // A second start finds the table keyed and leaves it alone.
    db.close();
    // Reopening on the same session shows that a table already keyed is left with its two rows.
    QCOMPARE(RunStartup(clinic.workingFolder(), db, s).status, StartupResult::Status::Ready);
    QVERIFY(LoadUsers(db, &users, &error));
    QCOMPARE(users.size(), 2);
}

void TestStartup::olderDatabaseGetsTheStockIndexes() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    // Reads the CREATE text sqlite_master keeps for an index; empty when there is no such index or
    // the query fails.
    const auto indexSql = [](Database& db, const QString& name) {
        Query q(db, QStringLiteral("select sql from sqlite_master where name = :name"));
        q.bind(QStringLiteral("name"), name);
        return q.exec() && q.next() ? q.text(QStringLiteral("sql")) : QString();
    };
    // The stock indexes as an earlier version made them: narrower, under the
    // same names, and the total-by-product indexes missing.
    makeOlder(clinic.databaseFile(),
              {QStringLiteral("drop index ix_service1_stock"),
               QStringLiteral("create index ix_service1_stock on service1 (spr_no, attrib)"),
               QStringLiteral("drop index ix_order1_stock"),
               QStringLiteral("create index ix_order1_stock on order1 (pro_no, attrib)"),
               QStringLiteral("drop index ix_service1_issued"),
               QStringLiteral("drop index ix_order1_received")});
    QVERIFY(!QTest::currentTestFailed());
    Database db(UniqueConnectionName());
    Session s;
    const StartupResult result = RunStartup(clinic.workingFolder(), db, s);
    QVERIFY2(result.status == StartupResult::Status::Ready, qPrintable(result.error));
    // Each index must now carry the wider column list, whether it was narrower or missing before.
    QVERIFY(indexSql(db, QStringLiteral("ix_service1_stock"))
                .contains(QStringLiteral("(spr_no, attrib, stk_post, qty)")));
    QVERIFY(indexSql(db, QStringLiteral("ix_order1_stock"))
                .contains(QStringLiteral("(pro_no, attrib, stk_post, pro_qty)")));
    QVERIFY(indexSql(db, QStringLiteral("ix_service1_issued"))
                .contains(QStringLiteral("(spr_no, stk_post, qty)")));
    QVERIFY(indexSql(db, QStringLiteral("ix_order1_received"))
                .contains(QStringLiteral("(pro_no, stk_post, pro_qty)")));
    // The price list's sums read the covering index, not the table.
    Query plan(db, QStringLiteral("explain query plan select sum(qty) from service1 "
                                  "where spr_no = 'A' and stk_post = '1'"));
    // SQLite's plan detail says COVERING INDEX when the sum is answered from the index alone,
    // without reading table rows.
    QVERIFY2(plan.exec() && plan.next(), qPrintable(plan.errorWithSql()));
    QVERIFY2(plan.text(QStringLiteral("detail")).contains(QStringLiteral("COVERING INDEX")),
             qPrintable(plan.text(QStringLiteral("detail"))));
}

// The name carries only the day of the month: day 1 gives dat_clinic1.abs, day 15 gives
// dat_clinic15.abs, so the same day of another month reuses the name.
void TestStartup::backupName_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << QDate(2026, 12, 1) << "dat_clinic1.abs";
    QTest::newRow("fifteenth") << QDate(2026, 3, 15) << "dat_clinic15.abs";
    QTest::newRow("last") << QDate(2027, 1, 31) << "dat_clinic31.abs";
}

void TestStartup::backupName() {
    QFETCH(QDate, today);
    QFETCH(QString, name);
    const QString sep = QDir::separator();
    // The folder passed already ends in '/', and backup is followed by the platform separator
    // before the file name.
    QCOMPARE(BackupFileName(QStringLiteral("/d/"), today),
             QStringLiteral("/d/backup") + sep + name);
}

void TestStartup::exitBackupReplacesTheSameDay() {
    TempClinic fresh;
    QVERIFY(fresh.isValid());
    // The backup folder is made when it is missing.
    QDir(fresh.dataFolder() + QStringLiteral("backup")).removeRecursively();
    const QDate day(2026, 12, 13);
    // One Yes for each of the two exits.
    fresh.dialogs.answerQuestions({true, true});
    RunExitBackup(fresh.db, fresh.session, fresh.dialogs, day);
    const QString target = BackupFileName(fresh.dataFolder(), day);
    QVERIFY(QFile::exists(target));
    // A row added between the two backups must turn up in the copy, proving the second backup
    // replaced the first.
    QVERIFY(fresh.exec(QStringLiteral("insert into customer (CUST_NO) values ('NEW01')")));
    RunExitBackup(fresh.db, fresh.session, fresh.dialogs, day);
    QCOMPARE(fresh.dialogs.unexpected, 0);
    QVERIFY(fresh.dialogs.shown.last().kind == QStringLiteral("question"));
    // Enter on the exit question makes the backup.
    QCOMPARE(fresh.dialogs.shown.last().byDefault, DefaultAnswer::Yes);
    Database copy(UniqueConnectionName());
    QString error;
    QVERIFY(copy.openFile(target, &error));
    Query q(copy, QStringLiteral("select count(*) from customer where CUST_NO = 'NEW01'"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // Both backups fell on the same day, so the folder holds a single file.
    QCOMPARE(QDir(fresh.dataFolder() + QStringLiteral("backup")).entryList(QDir::Files),
             QStringList{QStringLiteral("dat_clinic13.abs")});
}

void TestStartup::exitBackupNoCopiesNothing() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    clinic.dialogs.answerQuestions({false});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    // Only the question is shown; answering No makes no file.
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QVERIFY(QDir(clinic.dataFolder() + QStringLiteral("backup")).entryList(QDir::Files).isEmpty());
}

void TestStartup::failedBackupIsReported() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // A file where the backup folder should be.
    QDir(clinic.dataFolder() + QStringLiteral("backup")).removeRecursively();
    // A plain file named backup keeps the folder from being made; the result is a second box, an
    // error starting with the failure line.
    writeFile(clinic.dataFolder() + QStringLiteral("backup"), "not a folder");
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    QCOMPARE(clinic.dialogs.shown.size(), 2);
    QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("error"));
    QVERIFY(clinic.dialogs.lastText().startsWith(QStringLiteral("สำรองข้อมูลไม่สำเร็จ")));
}

void TestStartup::failedBackupKeepsTheEarlierCopy() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QDate day(2026, 12, 13);
    const QString target = BackupFileName(clinic.dataFolder(), day);
    writeFile(target, "this morning's copy");
    // The new copy cannot be written: its temporary name is taken by a folder.
    QVERIFY(QDir().mkpath(Database::backupTempName(target) + QStringLiteral("/x")));
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);
    // The failure box is shown and the earlier file keeps its bytes, so the copy never writes
    // straight to the target name.
    QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("failure"));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("this morning's copy"));

    // Once it can be written, the copy replaces the earlier one and leaves
    // no temporary file behind.
    QVERIFY(QDir(Database::backupTempName(target)).removeRecursively());
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);
    // This time the last box is the exit question itself, so no failure box followed it.
    QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("question"));
    QCOMPARE(QDir(clinic.dataFolder() + QStringLiteral("backup"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("dat_clinic13.abs")});
    Database copy(UniqueConnectionName());
    QString error;
    // The new copy opens as a database.
    QVERIFY2(copy.openFile(target, &error), qPrintable(error));
}

void TestStartup::failedBackupSaysWhy_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("logKind");
    // Locked rows hold another connection's exclusive lock; the other row blocks the temporary
    // copy name with a folder. logKind is the word expected in the failure log.
    QTest::newRow("another computer's lock") << true << FailureKind::Locked << "locked";
    QTest::newRow("the copy cannot be written") << false << FailureKind::Other << "other";
}

void TestStartup::failedBackupSaysWhy() {
    QFETCH(bool, locked);
    QFETCH(FailureKind, kind);
    QFETCH(QString, logKind);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QDate day(2026, 12, 13);
    const QString target = BackupFileName(clinic.dataFolder(), day);
    Database other(UniqueConnectionName());
    QString error;
    if (locked) {
        QVERIFY2(other.openFile(clinic.databaseFile(), &error), qPrintable(error));
        bool busy = false;
        // Exclusive use keeps every reader out until it ends.
        QVERIFY2(other.beginExclusive(&error, &busy), qPrintable(error));
        // A short busy timeout so the blocked backup gives up after 200 ms.
        clinic.db.setBusyTimeout(200);
    } else {
        QVERIFY(QDir().mkpath(Database::backupTempName(target) + QStringLiteral("/x")));
    }
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);

    QCOMPARE(clinic.dialogs.shown.size(), 2);
    const auto shown = clinic.dialogs.shown.last();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    // The box text is three lines: the failure line, the native target path and FailureText for
    // the kind; engine words go only into the details.
    QCOMPARE(shown.text, QStringLiteral("สำรองข้อมูลไม่สำเร็จ\n%1\n%2")
                             .arg(QDir::toNativeSeparators(target), FailureText(kind, QString())));
    // The details' first line is the engine's own message; it must be there and must not appear in
    // the box text.
    const QString engineWords = shown.details.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!engineWords.isEmpty() && !shown.text.contains(engineWords),
             qPrintable(shown.details));
    QFile log(clinic.dataFolder() + FailureLogName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The fourth tab-separated field of the log line is the failure kind.
    QCOMPARE(QString::fromUtf8(log.readAll()).section(QLatin1Char('\t'), 3, 3), logKind);
    // A failed backup leaves no file at the target name.
    QVERIFY(!QFile::exists(target));
}

void TestStartup::exitQuestionNamesThisFoldersBackup() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    clinic.dialogs.answerQuestions({false});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    // The question names this data folder's backup path, with xx where the day goes, in native
    // separators.
    const QString expected =
        QStringLiteral("ต้องการสำรองข้อมูลนี้ตอนนี้ หรือไม่ ?  แฟ้มที่สำรองจะเก็บไว้ที่ ") +
        QDir::toNativeSeparators(clinic.dataFolder() + QStringLiteral("backup") +
                                 QDir::separator() + QStringLiteral("dat_clinicxx.abs")) +
        QStringLiteral(
            " อักษร xx คือวันที่ Backup เมื่อจะนำกลับมา Restore จะต้องลบ อักษร xx ออกก่อน จึงจะใช้งานได้ ");
    QCOMPARE(clinic.dialogs.lastText(), expected);
    // No Windows drive path may appear, so the path comes from the data folder.
    QVERIFY(!expected.contains(QStringLiteral("c:\\")));
}

void TestStartup::backupKilledMidwayLeavesNothing_data() {
    // What runs after the kill: the next start, or the next backup at exit.
    QTest::addColumn<bool>("nextBackup");
    QTest::newRow("next start") << false;
    QTest::newRow("next backup") << true;
}

void TestStartup::backupKilledMidwayLeavesNothing() {
    QFETCH(bool, nextBackup);
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    {
        // Enough data that a copy takes a while, so the kill lands inside one.
        Database setup(UniqueConnectionName());
        QString error;
        QVERIFY2(setup.openFile(clinic.databaseFile(), &error), qPrintable(error));
        // 20000 rows of 1000 random bytes, about 20 MB, so a copy lasts long enough for the kill
        // to land inside it.
        Query fill(setup, QStringLiteral(R"(
            create table bulk_fill as
            with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000)
            select i, randomblob(1000) as b from n)"));
        QVERIFY2(fill.exec(), qPrintable(fill.errorWithSql()));
    }
    const QString target = BackupFileName(clinic.dataFolder(), QDate(2026, 12, 13));
    QString problem;
    bool midway = false;
    // Up to 20 attempts, stopping at the first kill that lands inside a copy or at the first
    // worker problem.
    for (int round = 0; round < 20 && !midway && problem.isEmpty(); ++round)
        midway = KillBackupMidway(clinic.databaseFile(), target, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(midway);

    if (nextBackup) {
        QString error;
        QVERIFY2(clinic.reopen(&error), qPrintable(error));
        clinic.dialogs.answerQuestions({true});
        RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
        QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("question"));
    } else {
        Session session;
        const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, session);
        QVERIFY2(r.status == StartupResult::Status::Ready, qPrintable(r.error));
    }
    // Whichever step runs next, the backup folder ends with only the finished file: the leftover
    // temporary files, hidden ones included, are gone.
    QCOMPARE(QDir(clinic.dataFolder() + QStringLiteral("backup"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("dat_clinic13.abs")});
    // The last complete copy is whole.
    Database copy(UniqueConnectionName());
    QString error;
    QVERIFY2(copy.openFile(target, &error), qPrintable(error));
    QStringList problems;
    QVERIFY2(copy.integrityCheck(&problems, &error), qPrintable(error));
    QCOMPARE(problems, QStringList());
    Query rows(copy, QStringLiteral(R"(select count(*) from bulk_fill)"));
    QVERIFY(rows.exec() && rows.next());
    QCOMPARE(rows.value(0).toInt(), 20000);
}

void TestStartup::startRemovesThisComputersExportLeftovers() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    const QString exported = clinic.dataFolder() + QStringLiteral("Report_Buy.csv");
    writeFile(exported, "\"older\"\r\n");
    // A half-written temporary export beside an older finished export; start-up must delete the
    // temporary one and keep the finished file byte for byte.
    writeFile(ExportTempName(exported), "\"half");
    Session session;
    const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, session);
    QVERIFY2(r.status == StartupResult::Status::Ready, qPrintable(r.error));
    QVERIFY(!QFile::exists(ExportTempName(exported)));
    QCOMPARE(fileHash(exported),
             QCryptographicHash::hash("\"older\"\r\n", QCryptographicHash::Sha256));
}

void TestStartup::menuStatesPerLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("off");
    auto l = [](std::initializer_list<const char*> ids) {
        QStringList out;
        for (const char* id : ids)
            out << QString::fromLatin1(id);
        return out;
    };
    // Each row names ids that must be in MenuStatesForLevel's result and on, or in it and off; ids
    // not listed are not checked.
    QTest::newRow("nobody") << 0
                            << l({"loginAction", "logoutAction", "databaseToolsAction",
                                  "exitAction", "helpMenu", "startStopMenu", "aboutAction"})
                            << l({"voucherNumbersAction", "stockMenu", "treatmentMenu",
                                  "referenceMenu", "searchMenu", "stockReportsMenu",
                                  "treatmentReportsMenu", "stockReceivingAction",
                                  "receivablesAction", "payablesAction", "treatmentVisitAction",
                                  "treatmentCashDrawerAction"});
    QTest::newRow("1 admin") << 1
                             << l({"voucherNumbersAction", "stockMenu", "stockReceivingAction",
                                   "counterSaleAction", "receivablesAction", "treatmentMenu",
                                   "treatmentVisitAction", "referenceMenu", "animalsAction",
                                   "searchMenu", "stockReportsMenu", "treatmentReportsMenu"})
                             << l({});
    QTest::newRow("2 supervisor") << 2
                                  << l({"voucherNumbersAction", "stockReportsMenu",
                                        "treatmentReportsMenu", "referenceMenu"})
                                  << l({});
    QTest::newRow("3") << 3
                       << l({"voucherNumbersAction", "stockMenu", "treatmentMenu", "referenceMenu",
                             "searchMenu"})
                       << l({"stockReportsMenu", "treatmentReportsMenu"});
    QTest::newRow("4 stock only") << 4
                                  << l({"stockMenu", "stockReceivingAction", "searchMenu",
                                        "animalsAction", "exitAction"})
                                  << l({"voucherNumbersAction", "counterSaleAction",
                                        "stockCashDrawerAction", "receivablesAction",
                                        "payablesAction", "treatmentMenu", "referenceMenu",
                                        "stockReportsMenu", "treatmentReportsMenu"});
    QTest::newRow("5 counter") << 5
                               << l({"stockMenu", "counterSaleAction", "stockCashDrawerAction",
                                     "searchMenu", "treatmentVisitAction"})
                               << l({"voucherNumbersAction", "stockReceivingAction",
                                     "receivablesAction", "payablesAction", "treatmentMenu",
                                     "referenceMenu", "stockReportsMenu", "treatmentReportsMenu"});
    // Level 7 lies beyond the listed levels and is treated like level 0.
    QTest::newRow("out of range is nobody")
        << 7 << l({"loginAction"}) << l({"stockMenu", "voucherNumbersAction"});
}

void TestStartup::menuStatesPerLevel() {
    QFETCH(int, level);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    const QHash<QString, bool> states = MenuStatesForLevel(level);
    for (const QString& id : on) {
        // An id absent from the hash fails on contains, so a missing entry is never taken for one
        // that is off.
        QVERIFY2(states.contains(id), qPrintable(id));
        QVERIFY2(states.value(id), qPrintable(id + QStringLiteral(" should be on")));
    }
    for (const QString& id : off) {
        QVERIFY2(states.contains(id), qPrintable(id));
        QVERIFY2(!states.value(id), qPrintable(id + QStringLiteral(" should be off")));
    }
}

void TestStartup::entriesHandTheirModes() {
    Session s;
    ApplyEntrySessionValues(QStringLiteral("stockReceivingAction"), s);
    QCOMPARE(s.stock_window_mode, 3);
    s.document_mode = 4; // what a stock receiving window may leave behind
    // Opening a treatment visit or a counter sale sets document_mode back to 1 whatever an earlier
    // window left.
    ApplyEntrySessionValues(QStringLiteral("treatmentVisitAction"), s);
    QCOMPARE(s.document_mode, 1);
    s.document_mode = 4;
    ApplyEntrySessionValues(QStringLiteral("counterSaleAction"), s);
    QCOMPARE(s.document_mode, 1);
    ApplyEntrySessionValues(QStringLiteral("purchasesAction"), s);
    QCOMPARE(s.buy_report_mode, QStringLiteral("0"));
}

void TestStartup::startupCheckFindsDamage_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<int>("health");
    // kStartupCheckMs is the time limit start-up gives the check; a limit of 0 runs out at once.
    QTest::newRow("intact") << false << kStartupCheckMs << int(FileHealth::Intact);
    QTest::newRow("page overwritten") << true << kStartupCheckMs << int(FileHealth::Damaged);
    // A check that runs out of time says nothing, whatever the file holds.
    QTest::newRow("out of time") << true << 0 << int(FileHealth::Unknown);
}

void TestStartup::startupCheckFindsDamage() {
    QFETCH(bool, overwrite);
    QFETCH(int, timeLimitMs);
    QFETCH(int, health);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // A server connection has no local file to overwrite, so the case is skipped.
    if (clinic.onServer())
        QSKIP("a server checks its own files");
    // 4000 customers give the file enough pages that OverwriteMiddlePage hits one past those
    // start-up reads.
    QVERIFY(AddManyCustomers(clinic, 4000));
    clinic.db.close();
    if (overwrite)
        QVERIFY(OverwriteMiddlePage(clinic.databaseFile()));
    // Start-up itself reads only the first pages, so it gets as far as the check.
    QVERIFY(StartWithSetup(clinic.workingFolder(), clinic.db, clinic.session, clinic.dialogs));
    QVERIFY(clinic.dialogs.shown.isEmpty());

    QObject owner;
    // The job is owned by owner, which lives until the case ends; done carries a FileHealth as its
    // first argument.
    FileCheckJob* job = StartDamageCheck(clinic.ctx, &owner, timeLimitMs);
    QVERIFY(job);
    QSignalSpy done(job, &FileCheckJob::done);
    QVERIFY(done.wait(60000));
    QCOMPARE(int(done.first().first().value<FileHealth>()), health);
    const bool damaged = health == int(FileHealth::Damaged);
    // Only a Damaged result sets database_damaged and shows one error box, whose text names the
    // backup folder.
    QCOMPARE(clinic.session.database_damaged, damaged);
    if (damaged) {
        QCOMPARE(clinic.dialogs.shown.size(), 1);
        QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("error"));
        QCOMPARE(clinic.dialogs.lastText(), DamagedDatabaseText(clinic.dataFolder()));
        QVERIFY(clinic.dialogs.lastText().contains(
            QDir::toNativeSeparators(clinic.dataFolder() + QStringLiteral("backup"))));
    } else {
        QVERIFY(clinic.dialogs.shown.isEmpty());
    }
}

void TestStartup::damagedFileKeepsTheGoodBackup() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(AddManyCustomers(clinic, 4000));
    const QDate day(2026, 12, 13);
    const QString target = BackupFileName(clinic.dataFolder(), day);
    clinic.dialogs.answerQuestions({true});
    // A good backup is made first, while the file is whole, and its hash kept.
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);
    const QByteArray good = fileHash(target);
    QVERIFY(!good.isEmpty());

    clinic.db.close();
    QVERIFY(OverwriteMiddlePage(clinic.databaseFile()));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    // Clears the boxes recorded so far, so only what the check shows is counted.
    clinic.dialogs.clear();
    QObject owner;
    FileCheckJob* job = StartDamageCheck(clinic.ctx, &owner, kStartupCheckMs);
    QVERIFY(job);
    QSignalSpy done(job, &FileCheckJob::done);
    QVERIFY(done.wait(60000));
    QVERIFY(clinic.session.database_damaged);

    // Not even asked: the answer could only overwrite the good copy.
    clinic.dialogs.clear();
    // With database_damaged set, exit shows one warning and the earlier copy keeps its hash.
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("warning"));
    QCOMPARE(clinic.dialogs.lastText(), DamagedBackupRefusedText(clinic.dataFolder()));
    QCOMPARE(fileHash(target), good);
}

void TestStartup::createDatabaseFromTheCommandLine() {
    QTemporaryDir work;
    const QString folder = QDir(work.path()).filePath(QStringLiteral("new clinic"));
    auto run = [&](const QByteArray& input) {
        return RunProgram(QStringLiteral(VELMORA_BINARY),
                          {QStringLiteral("--create-database"), folder}, work.path(), input);
    };
    // No password on standard input: refused with exit code 2 and nothing is created.
    ProgramRun r = run(QByteArray());
    QVERIFY2(r.refusedWith(2, QStringLiteral("no administrator password on standard input")),
             qPrintable(r.describe()));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    r = run("13579\n");
    QVERIFY2(r.succeeded(), qPrintable(r.describe()));
    QVERIFY(QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    const QByteArray before = fileHash(folder + QStringLiteral("/dat_clinic.abs"));
    // A second run on the same folder is refused with exit code 1 and leaves the file's hash
    // unchanged.
    r = run("24680\n");
    QVERIFY2(
        r.refusedWith(
            1, QStringLiteral("โฟลเดอร์ %1 มีฐานข้อมูลอยู่แล้ว").arg(QDir::toNativeSeparators(folder))),
        qPrintable(r.describe()));
    QCOMPARE(fileHash(folder + QStringLiteral("/dat_clinic.abs")), before);

    QString err;
    Database db(UniqueConnectionName());
    QVERIFY(db.openFile(folder + QStringLiteral("/dat_clinic.abs"), &err));
    Query q(db, QStringLiteral("select PASSWD from market where USRNAME = 'admin'"));
    QVERIFY(q.exec() && q.next());
    // The stored password is an Argon2id hash string, not the typed text.
    QVERIFY(q.value(0).toString().startsWith(QStringLiteral("$argon2id$")));
}

void TestStartup::newDatabaseAndBackupArePrivate() {
    QTemporaryDir work;
    // On Unix the work folder gets setgid plus 0770 first, so folders made inside it take its
    // group and the setgid bit; the stat check below shows backup kept the bit.
    const QString folder = QDir(work.path()).filePath(QStringLiteral("clinic"));
#ifdef Q_OS_UNIX
    // The folder above keeps new folders in its group; they still do.
    QVERIFY(::chmod(QFile::encodeName(work.path()).constData(), S_ISGID | 0770) == 0);
#endif
    const ProgramRun created =
        RunProgram(QStringLiteral(VELMORA_BINARY), {QStringLiteral("--create-database"), folder},
                   work.path(), "13579\n");
    QVERIFY2(created.succeeded(), qPrintable(created.describe()));
    // The folder and each subfolder made at creation get the private folder permissions, and the
    // database file the private file ones.
    for (const char* sub : {"", "/backup", "/picture", "/pict_member"})
        QCOMPARE(QFileInfo(folder + QLatin1String(sub)).permissions(), kPrivateFolderPermissions);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/dat_clinic.abs")).permissions(),
             kPrivateFilePermissions);
#ifdef Q_OS_UNIX
    struct stat made {};
    QVERIFY(::stat(QFile::encodeName(folder + QStringLiteral("/backup")).constData(), &made) == 0);
    QVERIFY(made.st_mode & S_ISGID);
#endif
    // A file written without its own permissions gets the program's umask.
    QCOMPARE(QFileInfo(folder + QStringLiteral("/app_appointment.txt")).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QDate day(2026, 12, 13);
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, day);
    // A backup written at exit gets the same private file permissions as the database.
    QCOMPARE(QFileInfo(BackupFileName(clinic.dataFolder(), day)).permissions(),
             kPrivateFilePermissions);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
