#include "app/main_menu.h"
#include "app/startup.h"
#include "data/data_folder.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillsTheSessionValues();
    void appPathText_data();
    void appPathText();
    void badStart_data();
    void badStart();
    void lockedDatabaseAtStart();
    void firstRunCreatesFolderAndDatabase();
    void firstRunDeclinedCreatesNothing();
    void missingDatabaseIsOffered();
    void backupName_data();
    void backupName();
    void exitBackupReplacesTheSameDay();
    void exitBackupNoCopiesNothing();
    void failedBackupIsReported();
    void menuStatesPerLevel_data();
    void menuStatesPerLevel();
    void entriesHandTheirModes();
    void createDatabaseFromTheCommandLine();
};

void TestStartup::fillsTheSessionValues() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    {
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
    s.user_level = 3;
    const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, s);
    QVERIFY2(r.status == StartupResult::Status::Ready, qPrintable(r.error));
    QCOMPARE(s.data_folder, clinic.dataFolder());
    QCOMPARE(s.database_file, clinic.dataFolder() + QStringLiteral("dat_clinic.abs"));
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
    QTest::newRow("no app_path.txt")
        << QString() << QByteArray() << int(StartupResult::Status::NoAppPath);
    QTest::newRow("empty app_path.txt") << "" << QByteArray() << int(StartupResult::Status::Failed);
    QTest::newRow("folder without a database")
        << "<empty>" << QByteArray() << int(StartupResult::Status::NoDatabase);
    QTest::newRow("folder is a file")
        << "<file>" << QByteArray() << int(StartupResult::Status::NoDatabase);
    QTest::newRow("empty database file")
        << "<db>" << QByteArray("") << int(StartupResult::Status::Failed);
    QTest::newRow("text database file")
        << "<db>" << QByteArray("hello\r\n") << int(StartupResult::Status::Failed);
}

void TestStartup::badStart() {
    QFETCH(QString, appPath);
    QFETCH(QByteArray, database);
    QFETCH(int, status);
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
    const QString appPathFile =
        QDir(clinic.workingFolder()).filePath(QStringLiteral("app_path.txt"));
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
    if (!database.isNull())
        writeFile(clinic.databaseFile(), database);
    const QByteArray before = fileHash(clinic.databaseFile());

    Session s;
    const StartupResult r = RunStartup(clinic.workingFolder(), clinic.db, s);
    QCOMPARE(int(r.status), status);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!clinic.db.isOpen());
    QVERIFY(s.clinic_name.isEmpty());
    QVERIFY(s.tax_system.isEmpty());
    QCOMPARE(s.user_level, 0);
    QCOMPARE(fileHash(clinic.databaseFile()), before);
}

void TestStartup::lockedDatabaseAtStart() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    Database db(UniqueConnectionName());
    db.setBusyTimeout(200);
    Session s;
    ScriptedDialogs dialogs;
    QVERIFY(!StartWithSetup(clinic.workingFolder(), db, s, dialogs));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("error"));
    QVERIFY2(dialogs.lastText().contains(QStringLiteral("locked")), qPrintable(dialogs.lastText()));
    QCOMPARE(s.user_level, 0);
    QVERIFY(clinic.exec(QStringLiteral("ROLLBACK")));
}

void TestStartup::firstRunCreatesFolderAndDatabase() {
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
    QVERIFY(dialogs.texts().contains(QStringLiteral("รหัสผ่านทั้งสองครั้งไม่ตรงกัน")));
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

void TestStartup::missingDatabaseIsOffered() {
    TempClinic clinic(false);
    QVERIFY(clinic.isValid());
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
    QCOMPARE(BackupFileName(QStringLiteral("/d/"), today),
             QStringLiteral("/d/backup") + sep + name);
}

void TestStartup::exitBackupReplacesTheSameDay() {
    TempClinic fresh;
    QVERIFY(fresh.isValid());
    // The backup folder is made when it is missing.
    QDir(fresh.dataFolder() + QStringLiteral("backup")).removeRecursively();
    const QDate day(2026, 12, 13);
    fresh.dialogs.answerQuestions({true, true});
    RunExitBackup(fresh.db, fresh.session, fresh.dialogs, day);
    const QString target = BackupFileName(fresh.dataFolder(), day);
    QVERIFY(QFile::exists(target));
    QVERIFY(fresh.exec(QStringLiteral("insert into customer (CUST_NO) values ('NEW01')")));
    RunExitBackup(fresh.db, fresh.session, fresh.dialogs, day);
    QCOMPARE(fresh.dialogs.unexpected, 0);
    QVERIFY(fresh.dialogs.shown.last().kind == QStringLiteral("question"));
    Database copy(UniqueConnectionName());
    QString error;
    QVERIFY(copy.openFile(target, &error));
    Query q(copy, QStringLiteral("select count(*) from customer where CUST_NO = 'NEW01'"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(QDir(fresh.dataFolder() + QStringLiteral("backup")).entryList(QDir::Files),
             QStringList{QStringLiteral("dat_clinic13.abs")});
}

void TestStartup::exitBackupNoCopiesNothing() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    clinic.dialogs.answerQuestions({false});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QVERIFY(QDir(clinic.dataFolder() + QStringLiteral("backup")).entryList(QDir::Files).isEmpty());
}

void TestStartup::failedBackupIsReported() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // A file where the backup folder should be.
    QDir(clinic.dataFolder() + QStringLiteral("backup")).removeRecursively();
    writeFile(clinic.dataFolder() + QStringLiteral("backup"), "not a folder");
    clinic.dialogs.answerQuestions({true});
    RunExitBackup(clinic.db, clinic.session, clinic.dialogs, QDate(2026, 12, 13));
    QCOMPARE(clinic.dialogs.shown.size(), 2);
    QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("error"));
    QVERIFY(clinic.dialogs.lastText().startsWith(QStringLiteral("สำรองข้อมูลไม่สำเร็จ")));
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
    QTest::newRow("nobody") << 0
                            << l({"actLogin", "actLogout", "actDatabaseTools", "actExit",
                                  "menuHelp", "menuStartStop", "actAbout"})
                            << l({"actVoucherNumbers", "menuStock", "menuTreatment",
                                  "menuReference", "menuSearch", "menuStockReports",
                                  "menuTreatmentReports", "actStockReceiving", "actReceivables",
                                  "actPayables", "actTreatmentVisit", "actTreatmentCashDrawer"});
    QTest::newRow("1 admin") << 1
                             << l({"actVoucherNumbers", "menuStock", "actStockReceiving",
                                   "actCounterSale", "actReceivables", "menuTreatment",
                                   "actTreatmentVisit", "menuReference", "actAnimals", "menuSearch",
                                   "menuStockReports", "menuTreatmentReports"})
                             << l({});
    QTest::newRow("2 supervisor") << 2
                                  << l({"actVoucherNumbers", "menuStockReports",
                                        "menuTreatmentReports", "menuReference"})
                                  << l({});
    QTest::newRow("3") << 3
                       << l({"actVoucherNumbers", "menuStock", "menuTreatment", "menuReference",
                             "menuSearch"})
                       << l({"menuStockReports", "menuTreatmentReports"});
    QTest::newRow("4 stock only")
        << 4 << l({"menuStock", "actStockReceiving", "menuSearch", "actAnimals", "actExit"})
        << l({"actVoucherNumbers", "actCounterSale", "actStockCashDrawer", "actReceivables",
              "actPayables", "menuTreatment", "menuReference", "menuStockReports",
              "menuTreatmentReports"});
    QTest::newRow("5 counter") << 5
                               << l({"menuStock", "actCounterSale", "actStockCashDrawer",
                                     "menuSearch", "actTreatmentVisit"})
                               << l({"actVoucherNumbers", "actStockReceiving", "actReceivables",
                                     "actPayables", "menuTreatment", "menuReference",
                                     "menuStockReports", "menuTreatmentReports"});
    QTest::newRow("out of range is nobody")
        << 7 << l({"actLogin"}) << l({"menuStock", "actVoucherNumbers"});
}

void TestStartup::menuStatesPerLevel() {
    QFETCH(int, level);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    const QHash<QString, bool> states = MenuStatesForLevel(level);
    for (const QString& id : on) {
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
    ApplyEntrySessionValues(QStringLiteral("actStockReceiving"), s);
    QCOMPARE(s.stock_window_mode, 3);
    s.document_mode = 4; // what a stock receiving window may leave behind
    ApplyEntrySessionValues(QStringLiteral("actTreatmentVisit"), s);
    QCOMPARE(s.document_mode, 1);
    s.document_mode = 4;
    ApplyEntrySessionValues(QStringLiteral("actCounterSale"), s);
    QCOMPARE(s.document_mode, 1);
    ApplyEntrySessionValues(QStringLiteral("actPurchases"), s);
    QCOMPARE(s.buy_report_mode, QStringLiteral("0"));
}

void TestStartup::createDatabaseFromTheCommandLine() {
    QTemporaryDir work;
    const QString folder = QDir(work.path()).filePath(QStringLiteral("new clinic"));
    auto run = [&](const QByteArray& input, QString* err) {
        QProcess p;
        p.setWorkingDirectory(work.path());
        p.start(QStringLiteral(VELMORA_BINARY), {QStringLiteral("--create-database"), folder});
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString err;
    QVERIFY(run(QByteArray(), &err) != 0);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    QCOMPARE(run("13579\n", &err), 0);
    QVERIFY(QFile::exists(folder + QStringLiteral("/dat_clinic.abs")));
    const QByteArray before = fileHash(folder + QStringLiteral("/dat_clinic.abs"));
    QVERIFY(run("24680\n", &err) != 0);
    QVERIFY(!err.isEmpty());
    QCOMPARE(fileHash(folder + QStringLiteral("/dat_clinic.abs")), before);

    Database db(UniqueConnectionName());
    QVERIFY(db.openFile(folder + QStringLiteral("/dat_clinic.abs"), &err));
    Query q(db, QStringLiteral("select PASSWD from market where USRNAME = 'admin'"));
    QVERIFY(q.exec() && q.next());
    QVERIFY(q.value(0).toString().startsWith(QStringLiteral("$argon2id$")));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
