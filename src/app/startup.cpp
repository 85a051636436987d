/*
 * Takes the program from launch to an open clinic database, and handles the first-run setup and
 * the exit backup around that. RunStartup reads the data folder from app_path.txt in the working
 * folder and fills the Session with the database path and connection settings. It then opens
 * either the local file or the server named in the local settings, upgrades the schema, and copies
 * the clinic profile and tax system into the session. StartWithSetup wraps it: when app_path.txt
 * or the database is missing, it asks through Dialogs, creates what is needed and reruns
 * RunStartup. It also retries while another computer holds the file exclusively. RunExitBackup
 * works on the same Database and Session at exit.
 */
#include "app/startup.h"

#include "app/damage_check.h"

#include "common/dialogs.h"
#include "common/export_writer.h"
#include "data/app_context.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/file_check.h"
#include "data/schema.h"
#include "data/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

// Both kinds of separator count, because WriteAppPath stores the folder with native separators
// (backslashes on Windows), while Qt's own paths use slashes.
bool endsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// A missing path or a plain file also counts as not writable, since isDir fails first.
bool folderWritable(const QString& folder) {
    return QFileInfo(folder).isDir() && !IsReadOnlyPath(folder);
}

// Loops until both entries match and pass IsAcceptableAdminPassword. Each mismatch or rejection
// shows a warning and asks for both entries again. Cancelling either input returns false and
// leaves *password untouched.
bool askAdminPassword(Dialogs& dialogs, QString* password) {
    for (;;) {
        QString first, second;
        if (!dialogs.textInput(QStringLiteral("รหัสผ่านผู้ดูแลระบบ"),
                               QStringLiteral("ตั้งรหัสผ่านของผู้ใช้ admin (อย่างน้อย 4 ตัว)"), &first, true))
            return false;
        if (!dialogs.textInput(QStringLiteral("รหัสผ่านผู้ดูแลระบบ"),
                               QStringLiteral("รหัสผ่านของผู้ใช้ admin (อีกครั้ง)"), &second, true))
            return false;
        QString message;
        // The mismatch is checked before the rules, so the warning names the right problem. The
        // rule text comes from IsAcceptableAdminPassword's message.
        if (first != second)
            dialogs.warning(QStringLiteral("รหัสผ่านทั้งสองครั้งไม่ตรงกัน"));
        else if (!IsAcceptableAdminPassword(first, &message))
            dialogs.warning(message);
        else {
            *password = first;
            return true;
        }
    }
}

// A file that may not be written, is damaged or is no database at all gets
// words that say what to do; any other failure keeps the engine's text.
bool openDatabaseFile(Database& db, const Session& session, QString* error) {
    // Checked before opening, so a read-only file gets its own guidance instead of whatever the
    // engine would report.
    if (IsReadOnlyPath(session.database_file)) {
        *error = ReadOnlyDatabaseText(session.database_file);
        return false;
    }
    QString engineError;
    if (db.openFile(session.database_file, &engineError))
        return true;
    *error = OpenFailureText(db, session.data_folder, engineError);
    return false;
}

// Appended to every refusal in StartWithSetup, so each way of declining setup ends with the same
// text.
const QString kNotCreated = QStringLiteral("ยังไม่มีฐานข้อมูล โปรแกรมจะเปิดโดยไม่ให้ใช้งานเมนู");

} // namespace

QString AppPathFileName() {
    return QStringLiteral("app_path.txt");
}

// Only trailing line breaks are removed, not spaces, so a path that ends in a space keeps it. For
// example, "data\r\n" becomes "data/" on Unix. An empty text stays empty, which lets RunStartup
// reject it.
QString DataFolderFromAppPathText(const QString& text) {
    QString folder = text;
    while (folder.endsWith(QLatin1Char('\n')) || folder.endsWith(QLatin1Char('\r')))
        folder.chop(1);
    if (!folder.isEmpty() && !endsWithSeparator(folder))
        folder += QDir::separator();
    return folder;
}

bool WriteAppPath(const QString& workingFolder, const QString& dataFolder, QString* error) {
    // QSaveFile writes to a temporary file and replaces app_path.txt only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(QDir(workingFolder).filePath(AppPathFileName()));
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Passing the folder through DataFolderFromAppPathText adds the final separator, so reading
    // the file back gives the same text.
    file.write(DataFolderFromAppPathText(QDir::toNativeSeparators(dataFolder)).toUtf8());
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Named by day of month only, so the same name comes back on that day of the next month. On the
// 7th, the name is backup, then the separator, then dat_clinic7.abs, all under the data folder.
QString BackupFileName(const QString& dataFolder, const QDate& today) {
    return dataFolder + QStringLiteral("backup") + QDir::separator() +
           QStringLiteral("dat_clinic") + QString::number(today.day()) + QStringLiteral(".abs");
}

void RemoveBackupLeftovers(const QString& dataFolder) {
    // Only this computer's: another one may be writing its own right now.
    QDir backups(dataFolder + QStringLiteral("backup"));
    // The ending comes from Database, so the pattern matches exactly the temporary names its
    // backups use; the -journal companion is matched as well.
    const QString pattern = QLatin1Char('*') + Database::backupTempEnding();
    // QDir::Hidden is included so that dot-prefixed leftovers on Unix are found too.
    const QStringList left = backups.entryList({pattern, pattern + QStringLiteral("-journal")},
                                               QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        backups.remove(name);
}

StartupResult RunStartup(const QString& workingFolder, Database& db, Session& session) {
    StartupResult result;
    // Reset first, so that any early return leaves the session logged out.
    session.user_level = 0;

    // 1. app_path.txt from the working folder.
    QFile appPath(QDir(workingFolder).filePath(AppPathFileName()));
    // Only a missing file gives NoAppPath, which StartWithSetup treats as a first run. A file that
    // exists but cannot be read stays Failed.
    if (!appPath.exists()) {
        result.status = StartupResult::Status::NoAppPath;
        result.error =
            QStringLiteral("ไม่พบแฟ้ม %1").arg(QDir::toNativeSeparators(appPath.fileName()));
        return result;
    }
    if (!appPath.open(QIODevice::ReadOnly)) {
        result.error = appPath.errorString() + QStringLiteral(": ") +
                       QDir::toNativeSeparators(appPath.fileName());
        return result;
    }
    const QString folder = DataFolderFromAppPathText(QString::fromUtf8(appPath.readAll()));
    // A file holding only whitespace or line breaks names no folder.
    if (folder.trimmed().isEmpty()) {
        result.error = QStringLiteral("แฟ้ม %1 ไม่มีชื่อโฟลเดอร์ข้อมูล").arg(AppPathFileName());
        return result;
    }
    session.data_folder = folder;
    // Failures are logged in the data folder, on a server too.
    db.setLogFolder(folder);

    // 2. The database path and the connection settings every window copies.
    session.database_file = folder + DatabaseFileName();
    session.max_connections = 5;
    session.multi_user = true;

    QString error;
    // The local settings decide between a server and the file in the data folder.
    const LocalSettings local = LocalSettings::load(workingFolder);
    result.onServer = local.onServer;
    if (local.onServer) {
        // The folder keeps the pictures and texts; the data is on the server.
        if (!db.openServer(local.server, &error)) {
            result.error = QStringLiteral("เชื่อมต่อฐานข้อมูลบนเครื่องแม่ข่าย %1 ไม่ได้\n%2")
                               .arg(local.server.description(), error);
            return result;
        }
        // On a server, database_file takes the path the server connection reports instead of the
        // data folder's file.
        session.database_file = db.filePath();
        int tables = 0;
        if (!CountTables(db, &tables, &error)) {
            result.error = error;
            return result;
        }
        // A reachable server database with no tables gives NoDatabase, which StartWithSetup offers
        // to fill.
        if (tables == 0) {
            result.status = StartupResult::Status::NoDatabase;
            result.error = QStringLiteral("ฐานข้อมูล %1 บนเครื่องแม่ข่ายยังว่างเปล่า").arg(db.filePath());
            return result;
        }
    } else if (!QFileInfo::exists(session.database_file)) {
        result.status = StartupResult::Status::NoDatabase;
        result.error =
            QStringLiteral("ไม่พบฐานข้อมูล %1").arg(QDir::toNativeSeparators(session.database_file));
        return result;
    }
    // Checked after the existence test, so a missing database is reported as NoDatabase rather
    // than as an unwritable folder.
    if (!local.onServer && !folderWritable(folder)) {
        result.error =
            QStringLiteral("โฟลเดอร์ข้อมูล %1 บันทึกไม่ได้").arg(QDir::toNativeSeparators(folder));
        return result;
    }

    // Both leftover cleanups run before the open, on a server as well, since the data folder is
    // still used there.
    RemoveBackupLeftovers(folder);
    RemoveExportLeftovers(folder);

    // 3. Open the database.
    if (!local.onServer && !openDatabaseFile(db, session, &result.error))
        return result;

    // A database made by an earlier version gets what this one needs.
    if (!UpgradeClinicSchema(db, &error)) {
        result.error = error;
        return result;
    }

    // 4. The clinic profile.
    Query kelsys(db, QStringLiteral(R"(select * from kelsys)"));
    if (!kelsys.exec()) {
        result.error = kelsys.error();
        return result;
    }
    // Only the first row is read. An empty kelsys leaves the clinic fields as they were.
    if (kelsys.next()) {
        session.clinic_name = kelsys.text(QStringLiteral("OF_NAME"));
        session.clinic_address1 = kelsys.text(QStringLiteral("OF_ADD1"));
        session.clinic_address2 = kelsys.text(QStringLiteral("OF_ADD2"));
        session.clinic_province = kelsys.text(QStringLiteral("OF_ADD4"));
        session.clinic_zip = kelsys.text(QStringLiteral("OF_ZIP"));
        session.clinic_tel = kelsys.text(QStringLiteral("OF_TEL"));
        session.clinic_fax = kelsys.text(QStringLiteral("OF_FAX"));
        session.clinic_email = kelsys.text(QStringLiteral("OF_EMAIL"));
    }

    // 5. The tax system.
    Query sevrsys(db, QStringLiteral(R"(select f_per1 from sevrsys)"));
    if (!sevrsys.exec()) {
        result.error = sevrsys.error();
        return result;
    }
    // An empty sevrsys leaves tax_system unchanged rather than failing the start-up.
    if (sevrsys.next())
        session.tax_system = sevrsys.value(0).toString();

    // 6. Nobody is logged in; the window locks its menu.
    session.user_level = 0;
    result.status = StartupResult::Status::Ready;
    return result;
}

bool StartWithSetup(const QString& workingFolder, Database& db, Session& session,
                    Dialogs& dialogs) {
    StartupResult result = RunStartup(workingFolder, db, session);
    if (result.status == StartupResult::Status::NoAppPath) {
        // The very first start: making the clinic is what the user came for.
        if (!dialogs.question(result.error +
                                  QStringLiteral("\nต้องการสร้างโฟลเดอร์ข้อมูลและฐานข้อมูลใหม่ หรือไม่ ?"),
                              DefaultAnswer::Yes)) {
            dialogs.error(result.error + QLatin1Char('\n') + kNotCreated);
            return false;
        }
        // Suggests a data folder under the working folder. A relative answer is resolved against
        // the working folder just below, not against the process's current folder.
        QString folder = QDir(workingFolder).filePath(QStringLiteral("data"));
        if (!dialogs.textInput(QStringLiteral("โฟลเดอร์ข้อมูล"), QStringLiteral("โฟลเดอร์เก็บข้อมูล"),
                               &folder) ||
            folder.trimmed().isEmpty()) {
            dialogs.error(result.error + QLatin1Char('\n') + kNotCreated);
            return false;
        }
        folder = QDir(workingFolder).absoluteFilePath(folder.trimmed());
        QString error;
        // A folder that already holds the clinic's database is simply used:
        // its users and passwords are already there. On a server the folder
        // keeps only pictures and texts; the empty server is offered below.
        if (LocalSettings::load(workingFolder).onServer) {
            // On a server, only the subfolders are made, and no password is asked.
            CreateDataSubfolders(folder);
        } else if (!QFileInfo::exists(QDir(folder).filePath(DatabaseFileName()))) {
            QString password;
            if (!askAdminPassword(dialogs, &password)) {
                dialogs.error(result.error + QLatin1Char('\n') + kNotCreated);
                return false;
            }
            if (!CreateDataFolder(folder, password, &error)) {
                dialogs.error(error);
                return false;
            }
        }
        // app_path.txt is written only after the folder and database exist, so a cancelled or
        // failed creation makes the next start a first run again.
        if (!WriteAppPath(workingFolder, folder, &error)) {
            dialogs.error(error);
            return false;
        }
        // The rerun replaces result, so its status alone decides what follows.
        result = RunStartup(workingFolder, db, session);
    } else if (result.status == StartupResult::Status::NoDatabase) {
        // The folder is known, so the clinic's data may well exist on a share
        // that is not reachable now: a new database must be a deliberate choice.
        // An empty server database is reached and empty, so it is simply offered.
        const QString offer = result.onServer
                                  ? QStringLiteral("\nต้องการสร้างฐานข้อมูลใหม่บนเครื่องแม่ข่าย หรือไม่ ?")
                                  : QStringLiteral("\nข้อมูลของคลินิกอาจอยู่ในโฟลเดอร์ที่เข้าถึงไม่ได้ในขณะนี้ "
                                                   "(เช่น ไดรฟ์เครือข่ายที่ยังไม่ได้เชื่อมต่อ) ควรตรวจสอบก่อน"
                                                   "\n\nต้องการสร้างฐานข้อมูลใหม่ที่ว่างเปล่า ที่ %1 หรือไม่ ?")
                                        .arg(QDir::toNativeSeparators(session.database_file));
        if (!dialogs.question(result.error + offer)) {
            dialogs.error(result.error + QLatin1Char('\n') + kNotCreated);
            return false;
        }
        QString password, error;
        if (!askAdminPassword(dialogs, &password)) {
            dialogs.error(result.error + QLatin1Char('\n') + kNotCreated);
            return false;
        }
        // On a server, the clinic is created in the connected database; otherwise the known data
        // folder gets a new database file.
        const bool created = result.onServer
                                 ? CreateServerClinic(db, password, &error)
                                 : CreateDataFolder(session.data_folder, password, &error);
        if (!created) {
            dialogs.error(error);
            return false;
        }
        result = RunStartup(workingFolder, db, session);
    }
    // Another computer's exclusive use (the database tools) ends by itself:
    // the user may wait and try again rather than get a menu that does nothing.
    while (result.status == StartupResult::Status::Failed && db.openFailedBusy()) {
        if (!dialogs.question(LockedAtStartQuestion(), DefaultAnswer::Yes)) {
            ShowFailure(dialogs, session.data_folder, QString(), db.lastFailure(),
                        LockedAtStartText());
            return false;
        }
        result = RunStartup(workingFolder, db, session);
    }
    // NoAppPath or NoDatabase get here only when a rerun still reports them, so their error text
    // is shown as a failure.
    if (result.status != StartupResult::Status::Ready) {
        dialogs.error(result.error);
        return false;
    }
    return true;
}

QString LockedAtStartQuestion() {
    return QStringLiteral("เครื่องอื่นกำลังใช้ฐานข้อมูลแต่เพียงผู้เดียว (เช่น กำลังตรวจซ่อมหรือบีบอัดฐานข้อมูล) "
                          "จึงยังเปิดฐานข้อมูลไม่ได้\n"
                          "รอสักครู่ แล้วลองเปิดอีกครั้ง หรือไม่ ?");
}

QString LockedAtStartText() {
    return QStringLiteral("ยังเปิดฐานข้อมูลไม่ได้ เพราะเครื่องอื่นกำลังใช้ฐานข้อมูลแต่เพียงผู้เดียว\n"
                          "ให้ปิดโปรแกรม แล้วเปิดใหม่เมื่อเครื่องอื่นใช้งานเสร็จ");
}

// The xx in the shown name stands for the day of month that BackupFileName puts there.
QString ExitBackupQuestion(const QString& dataFolder) {
    const QString pattern =
        QDir::toNativeSeparators(dataFolder + QStringLiteral("backup") + QDir::separator() +
                                 QStringLiteral("dat_clinicxx.abs"));
    return QStringLiteral("ต้องการสำรองข้อมูลนี้ตอนนี้ หรือไม่ ?  แฟ้มที่สำรองจะเก็บไว้ที่ %1 "
                          "อักษร xx คือวันที่ Backup เมื่อจะนำกลับมา Restore จะต้องลบ อักษร xx ออกก่อน "
                          "จึงจะใช้งานได้ ")
        .arg(pattern);
}

QString ServerBackupNote() {
    return QStringLiteral(
        "ข้อมูลของคลินิกอยู่บนเครื่องแม่ข่าย PostgreSQL โปรแกรมจะไม่สำรองข้อมูลเมื่อออกจากโปรแกรม "
        "การสำรองข้อมูลเป็นหน้าที่ของเครื่องแม่ข่าย (เช่น pg_dump ตามเวลาที่กำหนด)");
}

// Checks run in order: nothing open, then a server, then a damaged database, then the question.
// Only a Yes copies the file.
void RunExitBackup(Database& db, const Session& session, Dialogs& dialogs, const QDate& today) {
    if (!db.isOpen())
        return; // nothing was opened, so there is nothing to copy
    if (db.engine() == Database::Engine::PostgreSQL) {
        dialogs.information(ServerBackupNote());
        return;
    }
    // Backups are named by day of month, so copying a damaged file could overwrite that day's
    // earlier backup; it is refused with a warning instead.
    if (session.database_damaged) {
        dialogs.warning(DamagedBackupRefusedText(session.data_folder));
        return;
    }
    // Enter makes the backup: a day's work is not left unsaved by a reflex.
    if (!dialogs.question(ExitBackupQuestion(session.data_folder), DefaultAnswer::Yes))
        return;
    QString error;
    const QString target = BackupFileName(session.data_folder, today);
    // Success is silent; only a failure is reported.
    if (db.backupTo(target, &error))
        return;
    const QString heading =
        QStringLiteral("สำรองข้อมูลไม่สำเร็จ\n%1").arg(QDir::toNativeSeparators(target));
    // The engine's or the system's words go to the details, never the text.
    if (db.lastFailure().kind != FailureKind::None)
        ShowFailure(dialogs, session.data_folder, db.logUser(), db.lastFailure(), QString(),
                    heading);
    else
        dialogs.error(heading + QLatin1Char('\n') + error);
}

} // namespace velmora
