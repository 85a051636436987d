#include "app/users.h"

#include "data/database.h"
#include "data/passwords.h"

namespace velmora {

namespace {

const QString kCannotSave = QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...");

SaveUserResult refused(SaveUserResult::Status status, const QString& message) {
    return {status, message};
}

SaveUserResult failed(const QString& engineText) {
    return {SaveUserResult::Status::Failed, kCannotSave + QLatin1Char('\n') + engineText};
}

int levelOf(const QVariant& ac1) {
    bool ok = false;
    const int level = ac1.toInt(&ok);
    return ok && level >= 1 && level <= 5 ? level : 0;
}

// The checks that add and edit share, in the order the panel reports them.
std::optional<SaveUserResult> checkEntry(int currentLevel, const UserEntry& entry,
                                         bool passwordRequired) {
    if (currentLevel != 1)
        return refused(SaveUserResult::Status::NotAdministrator,
                       QStringLiteral("เฉพาะผู้ใช้ระดับ 1 (Admin) เท่านั้นที่เพิ่ม - แก้ไขข้อมูลผู้ใช้งานได้"));
    if (entry.password != entry.passwordAgain)
        return refused(SaveUserResult::Status::PasswordsDiffer, QString());
    if (entry.loginName.trimmed().isEmpty())
        return refused(SaveUserResult::Status::NeedsLoginName,
                       QStringLiteral("ไม่มีข้อมูล User Name ..."));
    if (passwordRequired && entry.password.isEmpty())
        return refused(SaveUserResult::Status::NeedsPassword,
                       QStringLiteral("ผู้ใช้งานใหม่ต้องมี Password ..."));
    if (entry.level < 1 || entry.level > 5)
        return refused(SaveUserResult::Status::NeedsLevel, QStringLiteral("ระดับต้องเป็น 1 ถึง 5 ..."));
    return std::nullopt;
}

} // namespace

std::optional<UserMatch> CheckUserPassword(Database& db, const QString& loginName,
                                           const QString& password, QString* error) {
    std::optional<UserMatch> match;
    QString storedName, storedPassword;
    bool needsUpgrade = false;
    {
        // Read every row: the name is compared in any letter case (Thai included),
        // which the engines' lower() does not do alike.
        Query q(db, QStringLiteral("select USRNAME, PASSWD, NAME, AC1 from market"));
        if (!q.exec()) {
            if (error)
                *error = q.error();
            return std::nullopt;
        }
        while (q.next()) {
            if (q.text(QStringLiteral("USRNAME")).compare(loginName, Qt::CaseInsensitive) != 0)
                continue;
            bool upgrade = false;
            if (!VerifyPassword(q.text(QStringLiteral("PASSWD")), password, &upgrade))
                continue;
            match =
                UserMatch{levelOf(q.value(QStringLiteral("AC1"))), q.text(QStringLiteral("NAME"))};
            storedName = q.text(QStringLiteral("USRNAME"));
            storedPassword = q.text(QStringLiteral("PASSWD"));
            needsUpgrade = upgrade;
            break;
        }
    }
    if (match && needsUpgrade) {
        // The plain text goes at this login; if the write fails (another computer
        // holds the file) the login still counts and the next one tries again.
        const QString hash = HashPassword(password);
        if (!hash.isEmpty()) {
            Query upgrade(db, QStringLiteral("update market set PASSWD = :hash "
                                             "where USRNAME = :usrname and PASSWD = :old"));
            upgrade.bind(QStringLiteral("hash"), hash)
                .bind(QStringLiteral("usrname"), storedName)
                .bind(QStringLiteral("old"), storedPassword);
            if (!upgrade.exec() && error)
                *error = upgrade.error();
        }
    }
    return match;
}

bool LoadUsers(Database& db, QList<UserRow>* users, QString* error) {
    users->clear();
    Query q(db, QStringLiteral("select NAME, USRNAME, AC1, PASSWD from market"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    while (q.next())
        users->append({q.text(QStringLiteral("NAME")), q.text(QStringLiteral("USRNAME")),
                       q.value(QStringLiteral("AC1")).toInt(), q.text(QStringLiteral("PASSWD"))});
    return true;
}

SaveUserResult AddUser(Database& db, int currentLevel, const UserEntry& entry) {
    if (auto refusal = checkEntry(currentLevel, entry, true))
        return *refusal;
    const QString hash = HashPassword(entry.password);
    if (hash.isEmpty())
        return failed(QStringLiteral("สร้างรหัสผ่านไม่ได้"));
    Query insert(db, QStringLiteral("insert into market (USRNAME, PASSWD, NAME, AC1) "
                                    "values (:usrname, :passwd, :name, :ac1)"));
    insert.bind(QStringLiteral("usrname"), entry.loginName.trimmed())
        .bind(QStringLiteral("passwd"), hash)
        .bind(QStringLiteral("name"), entry.name)
        .bind(QStringLiteral("ac1"), entry.level);
    if (!insert.exec())
        return failed(insert.error());
    return {SaveUserResult::Status::Saved, QString()};
}

SaveUserResult UpdateUser(Database& db, int currentLevel, const UserRow& original,
                          const UserEntry& entry) {
    if (auto refusal = checkEntry(currentLevel, entry, false))
        return *refusal;
    QString hash;
    if (!entry.password.isEmpty()) {
        hash = HashPassword(entry.password);
        if (hash.isEmpty())
            return failed(QStringLiteral("สร้างรหัสผ่านไม่ได้"));
    }
    // Write-locked: the count of administrators must still hold when the row changes.
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(tx.error());
    if (original.level == 1 && entry.level != 1) {
        Query admins(db, QStringLiteral("select count(*) from market where AC1 = 1"));
        if (!admins.exec() || !admins.next())
            return failed(admins.error());
        if (admins.value(0).toInt() <= 1)
            return refused(SaveUserResult::Status::LastAdministrator,
                           QStringLiteral("ต้องมีผู้ใช้ระดับ 1 (Admin) อย่างน้อย 1 คน ..."));
    }
    QString sql = QStringLiteral("update market set NAME = :name, USRNAME = :usrname, AC1 = :ac1");
    if (!hash.isEmpty())
        sql += QStringLiteral(", PASSWD = :passwd");
    sql += QStringLiteral(" where coalesce(USRNAME, '') = :old_usrname "
                          "and coalesce(PASSWD, '') = :old_passwd");
    Query update(db, sql);
    update.bind(QStringLiteral("name"), entry.name)
        .bind(QStringLiteral("usrname"), entry.loginName.trimmed())
        .bind(QStringLiteral("ac1"), entry.level)
        .bind(QStringLiteral("old_usrname"), original.loginName)
        .bind(QStringLiteral("old_passwd"), original.storedPassword);
    if (!hash.isEmpty())
        update.bind(QStringLiteral("passwd"), hash);
    if (!update.exec())
        return failed(update.error());
    if (update.rowsAffected() < 1)
        return failed(QStringLiteral("ไม่พบผู้ใช้งานนี้แล้ว (อาจถูกแก้ไขจากเครื่องอื่น)"));
    if (!tx.commit())
        return failed(tx.error());
    return {SaveUserResult::Status::Saved, QString()};
}

} // namespace velmora
