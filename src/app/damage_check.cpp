/*
 * Builds the texts the user sees about a database file that is damaged, is not a clinic database
 * or is read-only, and runs the start-up damage check. StartDamageCheck creates a FileCheckJob,
 * which runs QuickCheckFile on its own QThread and delivers the result as a queued done signal. A
 * Damaged result sets session.database_damaged and shows the damaged-database text through
 * ctx.dialogs. The job's destructor sets the shared atomic stop flag and waits for the thread, so
 * deleting the owner ends the check.
 */
#include "app/damage_check.h"

#include "data/app_context.h"
#include "data/database.h"

#include <QDir>

namespace velmora {

QString BackupFolderText(const QString& dataFolder) {
    // dataFolder is joined without a separator, so it must already end with one; 'C:/data/' gives
    // 'C:\data\backup' on Windows.
    return QDir::toNativeSeparators(dataFolder + QStringLiteral("backup"));
}

QString DamagedDatabaseText(const QString& dataFolder) {
    return QStringLiteral("แฟ้มฐานข้อมูลเสียหาย ข้อมูลบางส่วนอ่านไม่ได้ และซ่อมด้วยโปรแกรมไม่ได้\n"
                          "ให้นำแฟ้มสำรอง (backup) ที่ดีกลับมาใช้ แฟ้มสำรองอยู่ที่ %1 "
                          "(ชื่อ dat_clinic ตามด้วยวันที่สำรอง): ปิดโปรแกรม แล้วคัดลอกแฟ้มสำรองมาแทน "
                          "dat_clinic.abs")
        .arg(BackupFolderText(dataFolder));
}

QString NotADatabaseText(const QString& databaseFile, const QString& dataFolder) {
    return QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรม หรือไม่มีข้อมูลอยู่ "
                          "(เช่น คัดลอกมาไม่ครบเพราะพื้นที่ดิสก์เต็ม)\n"
                          "ให้นำแฟ้มสำรอง (backup) ที่ดีกลับมาใช้ แฟ้มสำรองอยู่ที่ %2")
        .arg(QDir::toNativeSeparators(databaseFile), BackupFolderText(dataFolder));
}

QString ReadOnlyDatabaseText(const QString& databaseFile) {
    return QStringLiteral("แฟ้มฐานข้อมูล %1 เป็นแบบอ่านอย่างเดียว (Read-only) โปรแกรมจึงบันทึกข้อมูลไม่ได้\n"
                          "ให้ยกเลิกการตั้งค่าอ่านอย่างเดียวของแฟ้มนี้ แล้วเปิดโปรแกรมใหม่")
        .arg(QDir::toNativeSeparators(databaseFile));
}

QString DamagedBackupRefusedText(const QString& dataFolder) {
    return QStringLiteral("แฟ้มฐานข้อมูลเสียหาย จึงไม่สำรองข้อมูลในครั้งนี้ "
                          "เพื่อไม่ให้ทับแฟ้มสำรองที่ดีใน %1\n"
                          "ให้นำแฟ้มสำรองที่ดีกลับมาใช้")
        .arg(BackupFolderText(dataFolder));
}

QString OpenFailureText(const Database& db, const QString& dataFolder, const QString& engineError) {
    // Damage is tested before not-a-database, so a file flagged both ways gets the damaged text.
    if (db.openFailedDamaged())
        return DamagedDatabaseText(dataFolder);
    if (db.openFailedNotADatabase())
        return NotADatabaseText(db.filePath(), dataFolder);
    return engineError;
}

FileCheckJob::FileCheckJob(const QString& path, int timeLimitMs, QObject* parent)
    : QObject(parent) {
    // The worker reaches m_stop through this; the destructor keeps the object alive by joining the
    // thread before returning.
    m_thread = QThread::create([this, path, timeLimitMs] {
        const FileHealth health = QuickCheckFile(path, timeLimitMs, &m_stop);
        // Queued to this object's thread; dropped if the job is gone by then.
        QMetaObject::invokeMethod(
            this, [this, health] { Q_EMIT done(health); }, Qt::QueuedConnection);
    });
    m_thread->start();
}

FileCheckJob::~FileCheckJob() {
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

FileCheckJob* StartDamageCheck(AppContext& ctx, QObject* owner, int timeLimitMs) {
    // Only an open SQLite file is checked; in every other case the result is null, and callers
    // must accept that.
    if (!ctx.db.isOpen() || ctx.db.engine() != Database::Engine::SQLite)
        return nullptr;
    auto* job = new FileCheckJob(ctx.db.filePath(), timeLimitMs, owner);
    // The job is the receiver, so the handler runs on the job's thread. ctx is captured by
    // reference and must outlive the job.
    QObject::connect(job, &FileCheckJob::done, job, [&ctx](FileHealth health) {
        if (health != FileHealth::Damaged)
            return;
        ctx.session.database_damaged = true;
        ctx.dialogs.error(DamagedDatabaseText(ctx.session.data_folder));
    });
    return job;
}

} // namespace velmora
