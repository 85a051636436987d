/*
 * Sets up a clinic's storage: either a local folder holding a new SQLite database and its
 * subfolders, or the schema inside an empty server database. Both paths check the admin password
 * first, refuse a target that already has a database, and build the schema in one transaction
 * through CreateClinicSchema. Locally the database is built under a temporary name and renamed in
 * only after commit.
 */
#include "data/data_folder.h"

#include "common/private_files.h"
#include "data/database.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace velmora {

namespace {

// Makes the folder when missing, private; one the clinic already had keeps
// its own permissions. False when it cannot be made.
bool makeFolder(const QString& path) {
    // Any existing path, even a plain file, counts as success.
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(path))
        return false;
    MakePrivate(path);
    return true;
}

} // namespace

bool IsAcceptableAdminPassword(const QString& password, QString* message) {
    // Length is counted in QString code units, so "abc" is refused and "abcd" accepted.
    if (password.size() < 4) {
        *message = QStringLiteral("รหัสผ่านต้องมีอย่างน้อย 4 ตัวอักษร");
        return false;
    }
    return true;
}

bool CreateDataFolder(const QString& folder, const QString& adminPassword, QString* error) {
    if (!IsAcceptableAdminPassword(adminPassword, error))
        return false;
    QDir dir(folder);
    if (!makeFolder(folder)) {
        *error = QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString target = dir.filePath(DatabaseFileName());
    if (QFileInfo::exists(target)) {
        *error = QStringLiteral("โฟลเดอร์ %1 มีฐานข้อมูลอยู่แล้ว").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Build the database beside its final name and move it in when complete,
    // so a failure never leaves a half-made database that looks real.
    const QString temp = target + QStringLiteral(".new");
    // Clears a .new file left by a killed run, since createFile refuses an existing path.
    QFile::remove(temp);
    bool ok = false;
    {
        // The unique connection name keeps this connection apart from others; leaving the block
        // closes it before the rename.
        Database db(QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        ok = db.createFile(temp, error) && db.begin(error) &&
             CreateClinicSchema(db, adminPassword, error) && db.commit(error);
        if (!ok)
            db.rollback();
    }
    if (ok)
        MakePrivate(temp);
    // When ok is true only the rename failed, so the message is set here; otherwise an earlier
    // step already set it.
    if (!ok || !QFile::rename(temp, target)) {
        if (ok)
            *error = QStringLiteral("เปลี่ยนชื่อแฟ้ม %1 ไม่ได้").arg(QDir::toNativeSeparators(target));
        QFile::remove(temp);
        return false;
    }
    // Failures here are ignored, since the database already exists.
    CreateDataSubfolders(folder);
    return true;
}

void CreateDataSubfolders(const QString& folder) {
    QDir dir(folder);
    makeFolder(folder);
    for (const char* sub : {"pict_member", "picture", "backup"})
        makeFolder(dir.filePath(QString::fromLatin1(sub)));
    const QString appointment = dir.filePath(QStringLiteral("app_appointment.txt"));
    if (!QFileInfo::exists(appointment)) {
        QSaveFile f(appointment);
        if (f.open(QIODevice::WriteOnly)) {
            // An existing appointment file is kept; a new one starts with 0.
            f.write("0\n");
            f.commit();
        }
    }
}

bool CreateServerClinic(Database& db, const QString& adminPassword, QString* error) {
    if (!IsAcceptableAdminPassword(adminPassword, error))
        return false;
    int tables = 0;
    if (!CountTables(db, &tables, error))
        return false;
    if (tables > 0) {
        *error = QStringLiteral(
                     "ฐานข้อมูล %1 บนเครื่องแม่ข่ายมีตารางอยู่แล้ว จะสร้างฐานข้อมูลใหม่ได้เฉพาะในฐานข้อมูลที่ว่างเปล่า")
                     .arg(db.filePath());
        return false;
    }
    // The server undoes tables as well as rows, so a failure leaves it empty.
    if (!db.begin(error))
        return false;
    if (!CreateClinicSchema(db, adminPassword, error) || !db.commit(error)) {
        db.rollback();
        return false;
    }
    return true;
}

} // namespace velmora
