/*
 * Runs the repair and compact tools on the SQLite file named by app_path.txt, each tool on a
 * fresh, uniquely named connection. runTool refuses when the local settings put the data on a
 * server; otherwise it resolves the file path, runs the tool, then reopens the file to read the
 * clinic name. repair takes an exclusive transaction, runs the integrity check, rebuilds the
 * indexes and checks again only when problems were found. Results come back as a DbToolResult with
 * a status, a Thai message and optional details; failures are also appended to the failure log in
 * the data folder.
 */
#include "app/db_tools.h"

#include "app/damage_check.h"
#include "app/startup.h"
#include "data/app_context.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/file_check.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace velmora {

// The tools work on the database file that app_path.txt names, on a
// connection of their own.

namespace {

const QString kDone = QStringLiteral("เสร็จแล้ว ...");
const QString kBusy =
    QStringLiteral("มีเครื่องอื่นหรือหน้าต่างอื่นกำลังใช้ฐานข้อมูลอยู่ จึงใช้ฐานข้อมูลแต่เพียงผู้เดียวไม่ได้\n"
                   "ยังไม่ได้แก้ไขฐานข้อมูล ให้ปิดโปรแกรมที่เครื่องอื่นแล้วลองใหม่อีกครั้ง");
// Longer problem lists are cut here; for example, 25 problems show the first 20 and then one line
// counting the 5 more.
const int kProblemsShown = 20;

QString toolConnectionName() {
    // A fresh UUID on each call keeps every tool connection's name distinct from the others.
    return QStringLiteral("tools-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString problemList(const QStringList& problems) {
    QStringList shown = problems.mid(0, kProblemsShown);
    if (problems.size() > kProblemsShown)
        shown << QStringLiteral("... (อีก %1 รายการ)").arg(problems.size() - kProblemsShown);
    return shown.join(QLatin1Char('\n'));
}

QString dataFolderOf(const DbToolResult& r) {
    // databaseFile must end with DatabaseFileName(); chopping off that length leaves the folder
    // with its trailing separator.
    return r.databaseFile.chopped(DatabaseFileName().size());
}

DbToolResult failure(DbToolResult r, const QString& what, const QString& engineText) {
    r.status = DbToolResult::Status::Failed;
    r.message = what + QLatin1Char('\n') + engineText;
    return r;
}

// A failed statement: its kind in Thai, the engine's words in the details
// and the log.
DbToolResult failure(DbToolResult r, const QString& what, const Database& db,
                     const QString& engineText, const QString& user) {
    const DbFailure& f = db.lastFailure();
    // With no recorded failure kind, the engine text goes into the message rather than the
    // details, and nothing is logged.
    if (f.kind == FailureKind::None)
        return failure(r, what, engineText);
    r.status = DbToolResult::Status::Failed;
    r.message = what + QLatin1Char('\n') + FailureText(f.kind, QString());
    r.details = f.details();
    AppendFailureLog(dataFolderOf(r), user, f);
    return r;
}

// The integrity check's findings for the details, and one line in the log.
void keepFindings(DbToolResult& r, const QString& user) {
    if (r.problems.isEmpty())
        return;
    r.details = problemList(r.problems);
    // All findings are logged together as one Damaged entry, with the problems joined by
    // semicolons.
    AppendFailureLog(dataFolderOf(r), user,
                     {FailureKind::Damaged, r.problems.join(QStringLiteral("; ")),
                      QStringLiteral("pragma integrity_check")});
}

// Only a backup brings the data back; the engine's findings stay in `problems`.
DbToolResult damaged(DbToolResult r, const QString& user) {
    r.status = DbToolResult::Status::Damaged;
    r.message = DamagedDatabaseText(dataFolderOf(r));
    keepFindings(r, user);
    return r;
}

DbToolResult busy(DbToolResult r) {
    r.status = DbToolResult::Status::Busy;
    r.message = kBusy;
    return r;
}

// Opens the file on a connection of its own, closed again when `db` goes.
bool openTool(Database& db, const QString& path, int busyTimeoutMs, QString* error) {
    db.setBusyTimeout(busyTimeoutMs);
    return db.openFile(path, error);
}

DbToolResult repair(DbToolResult r, int busyTimeoutMs, const QString& user) {
    const QString what = QStringLiteral("ตรวจซ่อมฐานข้อมูลไม่ได้ แฟ้มฐานข้อมูลยังไม่ถูกเปลี่ยนแปลง");
    Database db(toolConnectionName());
    QString error;
    if (!openTool(db, r.databaseFile, busyTimeoutMs, &error))
        return db.openFailedBusy() ? busy(r) : failure(r, what, db, error, user);

    bool isBusy = false;
    // The exclusive transaction keeps other connections out while the indexes are rebuilt; isBusy
    // tells lock contention apart from other errors.
    if (!db.beginExclusive(&error, &isBusy))
        return isBusy ? busy(r) : failure(r, what, db, error, user);
    auto rollback = [&db] { db.rollback(); };

    if (!db.integrityCheck(&r.problems, &error)) {
        rollback();
        return failure(r, what, db, error, user);
    }
    if (!db.rebuildIndexes(&error)) {
        rollback();
        return failure(r, what, db, error, user);
    }
    QStringList remaining;
    // The second check runs only when the first one found problems; a clean file needs no recheck.
    if (!r.problems.isEmpty() && !db.integrityCheck(&remaining, &error)) {
        rollback();
        return failure(r, what, db, error, user);
    }
    // The rebuilt indexes are committed even when problems remain, because remaining is examined
    // only after the commit.
    if (!db.commit(&error)) {
        rollback();
        return failure(r, what, db, error, user);
    }

    // Problems left after reindexing replace the first findings and make the result Damaged.
    if (!remaining.isEmpty()) {
        r.problems = remaining;
        return damaged(r, user);
    }
    r.status = DbToolResult::Status::Done;
    r.message = kDone;
    // Problems that reindexing cleared still give Done, with their count added to the message and
    // the findings kept in the details and the log.
    if (!r.problems.isEmpty()) {
        r.message += QStringLiteral("\nพบปัญหา %1 รายการ และสร้างดัชนี (Index) ใหม่แก้ไขแล้ว\n"
                                    "ถ้ายังค้นหาข้อมูลไม่พบ ให้นำแฟ้มสำรอง (backup) ที่ดีกลับมาใช้")
                         .arg(r.problems.size());
        keepFindings(r, user);
    }
    return r;
}

DbToolResult compact(DbToolResult r, int busyTimeoutMs, const QString& user) {
    const QString what = QStringLiteral("บีบอัดฐานข้อมูลไม่ได้ แฟ้มฐานข้อมูลยังไม่ถูกเปลี่ยนแปลง");
    Database db(toolConnectionName());
    QString error;
    if (!openTool(db, r.databaseFile, busyTimeoutMs, &error))
        return db.openFailedBusy() ? busy(r) : failure(r, what, db, error, user);
    bool isBusy = false;
    // compact reports lock contention through isBusy; this tool opens no transaction of its own.
    if (!db.compact(&error, &isBusy))
        return isBusy ? busy(r) : failure(r, what, db, error, user);
    r.status = DbToolResult::Status::Done;
    r.message = kDone;
    return r;
}

template <typename Tool>
DbToolResult runTool(const QString& workingFolder, int busyTimeoutMs, const QString& user,
                     Tool tool) {
    DbToolResult r;
    QString error;
    // A server checks, reindexes and vacuums its databases itself; there is no file here.
    if (LocalSettings::load(workingFolder).onServer)
        return failure(r, QStringLiteral("ฐานข้อมูลอยู่บนเครื่องแม่ข่าย PostgreSQL"),
                       QStringLiteral("การตรวจซ่อมและบีบอัดฐานข้อมูลทำที่เครื่องแม่ข่าย (REINDEX, VACUUM)"));
    if (!DatabaseFileFromAppPath(workingFolder, &r.databaseFile, &error))
        return failure(r, QStringLiteral("หาแฟ้มฐานข้อมูลไม่พบ"), error);
    // The tool takes and returns the result by value, so it fills in the status and message on its
    // own copy.
    r = tool(r, busyTimeoutMs, user);
    // In every case: open the file afresh, which shows that it still opens.
    r.clinicName = ReadClinicName(r.databaseFile, busyTimeoutMs);
    return r;
}

} // namespace

bool DatabaseFileFromAppPath(const QString& workingFolder, QString* path, QString* error) {
    QFile file(QDir(workingFolder).filePath(AppPathFileName()));
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            file.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(file.fileName());
        return false;
    }
    const QString folder = DataFolderFromAppPathText(QString::fromUtf8(file.readAll()));
    if (folder.trimmed().isEmpty()) {
        *error = QStringLiteral("แฟ้ม %1 ไม่มีชื่อโฟลเดอร์ข้อมูล").arg(AppPathFileName());
        return false;
    }
    *path = folder + DatabaseFileName();
    return true;
}

// Returns empty on any failure to open, query or find a row, so an empty name also means the file
// did not open.
QString ReadClinicName(const QString& databaseFile, int busyTimeoutMs) {
    Database db(toolConnectionName());
    QString error;
    if (!openTool(db, databaseFile, busyTimeoutMs, &error))
        return QString();
    Query q(db, QStringLiteral(R"(select of_name from kelsys)"));
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

DbToolResult RepairDatabase(const QString& workingFolder, int busyTimeoutMs, const QString& user) {
    return runTool(workingFolder, busyTimeoutMs, user,
                   [](DbToolResult r, int busyMs, const QString& user) {
                       r = repair(r, busyMs, user);
                       // Whatever the repair managed, a file that still fails the quick check
                       // (or no longer opens at all) is beyond it.
                       if (r.status != DbToolResult::Status::Busy &&
                           QuickCheckFile(r.databaseFile, -1) == FileHealth::Damaged)
                           return damaged(r, user);
                       return r;
                   });
}

DbToolResult CompactDatabase(const QString& workingFolder, int busyTimeoutMs, const QString& user) {
    // compact already matches the tool signature runTool expects, so it is passed in directly.
    return runTool(workingFolder, busyTimeoutMs, user, compact);
}

} // namespace velmora
