/*
 * Loads and saves the user rows of the market table. AddUser and UpdateUser both run checkEntry
 * first and hash any typed password. Each then opens a write transaction in which
 * checkLoginNameFree scans every row for a clashing login name before the insert or update. Every
 * refusal or failure comes back as a SaveUserResult whose status tells the panel what to show.
 * UpdateUser also refuses to demote the last level-1 user, and writes only while the row still
 * holds the login name and password it was read with.
 */
#include "app/users.h"

#include "data/database.h"
#include "data/passwords.h"

namespace velmora {

namespace {

const QString kCannotSave = QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...");

// A refusal carries no statement failure, only the status and its text.
SaveUserResult refused(SaveUserResult::Status status, const QString& message) {
    return {status, message, {}};
}

// Login names are told apart the way the login compares them: in any letter
// case, without the blanks around them.
bool sameLoginName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A failed statement: the window shows it by kind, the engine's words apart.
SaveUserResult failed(const Database& db) {
    // Keeps the fixed text and passes the engine's failure separately in `failure`.
    return {SaveUserResult::Status::Failed, kCannotSave, db.lastFailure()};
}

// Refuses a login name another row (not `ownId`) already has. Runs inside the
// save's write-locked transaction, so two computers cannot both take a name.
std::optional<SaveUserResult> checkLoginNameFree(Database& db, const QString& loginName,
                                                 qint64 ownId) {
    // Every row is read and compared here rather than in SQL, so the trimming and letter-case
    // folding of sameLoginName decide what counts as taken.
    Query q(db, QStringLiteral(R"(select auto, usrname from market)"));
    if (!q.exec())
        return failed(db);
    while (q.next()) {
        // The row being edited may keep its own name. AddUser passes 0, so there only a row
        // numbered 0 would be skipped.
        if (q.value(0).toLongLong() != ownId &&
            sameLoginName(q.text(QStringLiteral("usrname")), loginName))
            return SaveUserResult{SaveUserResult::Status::LoginNameTaken,
                                  QStringLiteral("มีผู้ใช้ชื่อ User Name นี้แล้ว ..."),
                                  {}};
    }
    return std::nullopt;
}

// For failures that are not a statement's: the extra text goes on a second line of the message,
// and `failure` stays empty.
SaveUserResult failed(const QString& engineText) {
    return {SaveUserResult::Status::Failed, kCannotSave + QLatin1Char('\n') + engineText, {}};
}

// The checks that add and edit share, in the order the panel reports them.
std::optional<SaveUserResult> checkEntry(int currentLevel, const UserEntry& entry,
                                         bool passwordRequired) {
    // The first failing check wins. A level-3 user with mismatched passwords, for example, gets
    // NotAdministrator, not PasswordsDiffer.
    if (currentLevel != 1)
        return refused(SaveUserResult::Status::NotAdministrator,
                       QStringLiteral("เฉพาะผู้ใช้ระดับ 1 (Admin) เท่านั้นที่เพิ่ม - แก้ไขข้อมูลผู้ใช้งานได้"));
    if (entry.password != entry.passwordAgain)
        return refused(SaveUserResult::Status::PasswordsDiffer, QString());
    if (entry.loginName.trimmed().isEmpty())
        return refused(SaveUserResult::Status::NeedsLoginName,
                       QStringLiteral("ไม่มีข้อมูล User Name ..."));
    // AddUser passes true. UpdateUser passes false, because there an empty password keeps the
    // stored one.
    if (passwordRequired && entry.password.isEmpty())
        return refused(SaveUserResult::Status::NeedsPassword,
                       QStringLiteral("ผู้ใช้งานใหม่ต้องมี Password ..."));
    // Levels outside 1 to 5 are refused, so 0 or 6 gives NeedsLevel.
    if (entry.level < 1 || entry.level > 5)
        return refused(SaveUserResult::Status::NeedsLevel, QStringLiteral("ระดับต้องเป็น 1 ถึง 5 ..."));
    return std::nullopt;
}

} // namespace

// The list is cleared first, so on a failed query it is left empty and *error holds the query's
// text.
bool LoadUsers(Database& db, QList<UserRow>* users, QString* error) {
    users->clear();
    Query q(db,
            QStringLiteral(R"(select auto, name, usrname, ac1, passwd from market order by auto)"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    while (q.next())
        users->append({q.value(QStringLiteral("auto")).toLongLong(), q.text(QStringLiteral("NAME")),
                       q.text(QStringLiteral("USRNAME")), q.value(QStringLiteral("AC1")).toInt(),
                       q.text(QStringLiteral("PASSWD"))});
    return true;
}

SaveUserResult AddUser(Database& db, int currentLevel, const UserEntry& entry) {
    if (auto refusal = checkEntry(currentLevel, entry, true))
        return *refusal;
    // Hashing is done before the transaction opens, so the write lock is not held while it runs.
    // An empty hash counts as a failure.
    const QString hash = HashPassword(entry.password);
    if (hash.isEmpty())
        return failed(QStringLiteral("สร้างรหัสผ่านไม่ได้"));
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(db);
    // The name check runs under the same lock as the insert, so no other save can slip in between
    // them.
    if (auto taken = checkLoginNameFree(db, entry.loginName, 0))
        return *taken;
    Query insert(db, QStringLiteral(R"(
        insert into market (usrname, passwd, name, ac1) values (:usrname, :passwd, :name, :ac1))"));
    // The login name is stored trimmed, matching how sameLoginName compares it.
    insert.bind(QStringLiteral("usrname"), entry.loginName.trimmed())
        .bind(QStringLiteral("passwd"), hash)
        .bind(QStringLiteral("name"), entry.name)
        .bind(QStringLiteral("ac1"), entry.level);
    if (!insert.exec())
        return failed(db);
    if (!tx.commit())
        return failed(db);
    return {SaveUserResult::Status::Saved, QString(), {}};
}

SaveUserResult UpdateUser(Database& db, int currentLevel, const UserRow& original,
                          const UserEntry& entry) {
    if (auto refusal = checkEntry(currentLevel, entry, false))
        return *refusal;
    QString hash;
    // A hash is made only when a new password was typed. Otherwise `hash` stays empty and the
    // stored value is written back.
    if (!entry.password.isEmpty()) {
        hash = HashPassword(entry.password);
        if (hash.isEmpty())
            return failed(QStringLiteral("สร้างรหัสผ่านไม่ได้"));
    }
    // Write-locked: the count of administrators must still hold when the row changes.
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(db);
    if (auto taken = checkLoginNameFree(db, entry.loginName, original.id))
        return *taken;
    // Administrators are counted only when an administrator is being demoted. A count of 1 means
    // this row is the only one, so the save is refused.
    if (original.level == 1 && entry.level != 1) {
        Query admins(db, QStringLiteral(R"(select count(*) from market where ac1 = 1)"));
        if (!admins.exec() || !admins.next())
            return failed(db);
        if (admins.value(0).toInt() <= 1)
            return refused(SaveUserResult::Status::LastAdministrator,
                           QStringLiteral("ต้องมีผู้ใช้ระดับ 1 (Admin) อย่างน้อย 1 คน ..."));
    }
    // Empty password boxes keep the stored password: it is written back as read.
    Query update(db, QStringLiteral(R"(
        update market set name = :name, usrname = :usrname, ac1 = :ac1, passwd = :passwd
        where auto = :auto and coalesce(usrname, '') = :old_usrname
          and coalesce(passwd, '') = :old_passwd)"));
    // The old login name and password in the where clause make the update match nothing if another
    // computer changed the row after it was read.
    update.bind(QStringLiteral("name"), entry.name)
        .bind(QStringLiteral("auto"), original.id)
        .bind(QStringLiteral("passwd"), hash.isEmpty() ? original.storedPassword : hash)
        .bind(QStringLiteral("usrname"), entry.loginName.trimmed())
        .bind(QStringLiteral("ac1"), entry.level)
        .bind(QStringLiteral("old_usrname"), original.loginName)
        .bind(QStringLiteral("old_passwd"), original.storedPassword);
    if (!update.exec())
        return failed(db);
    // Zero rows means the row is gone or no longer holds the values read. The transaction is not
    // committed.
    if (update.rowsAffected() < 1)
        return failed(QStringLiteral("ไม่พบผู้ใช้งานนี้แล้ว (อาจถูกแก้ไขจากเครื่องอื่น)"));
    if (!tx.commit())
        return failed(db);
    return {SaveUserResult::Status::Saved, QString(), {}};
}

} // namespace velmora
