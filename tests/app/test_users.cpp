/*
 * Tests the user functions against a temporary clinic database: password checks at login, adding
 * and editing rows of the market table, and the refusals that must leave that table untouched.
 * Each test builds its own TempClinic, optionally seeds extra users with addUsers, calls
 * CheckUserPassword, AddUser, UpdateUser or LoadUsers, and then reads the table back with plain
 * queries. storedPassword and marketSnapshot read stored state directly, so a test proves what was
 * or was not written instead of trusting the returned result. UpdateUser takes the row as it was
 * loaded earlier, which adminRow supplies from LoadUsers.
 */
#include "app/users.h"
#include "data/passwords.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Users beside the administrator ("admin" / "1234", level 1): an old plain-text
// password, a level outside 1..5, and names used twice.
void addUsers(TempClinic& clinic) {
    // passwd holds the stored form itself, either plain text or the output of HashPassword, so the
    // table gets exactly what the test wants checked and not what AddUser would produce.
    struct Row {
        const char* login;
        QString passwd;
        const char* name;
        int level;
    };
    // Insertion order matters: the checkUserPassword cases expect the first-inserted "twin" row to
    // win when both login and password fit both rows.
    const Row rows[] = {
        {"nurse", QStringLiteral("pw5"), "พยาบาล", 5},
        {"ghost", HashPassword(QStringLiteral("g1")), "ผี", 9},
        {"dup", HashPassword(QStringLiteral("aaa")), "คนแรก", 2},
        {"dup", HashPassword(QStringLiteral("bbb")), "คนที่สอง", 3},
        {"twin", QStringLiteral("same"), "แฝดพี่", 4},
        {"twin", QStringLiteral("same"), "แฝดน้อง", 2},
    };
    // Rows go in by a raw insert rather than AddUser, so the taken-name refusal AddUser applies
    // cannot stop the repeated logins. A failed QVERIFY here returns from addUsers only; the
    // calling test carries on and fails on its later checks.
    for (const Row& r : rows)
        QVERIFY(clinic.exec(QStringLiteral("insert into market (USRNAME, PASSWD, NAME, AC1) "
                                           "values (:u, :p, :n, :l)"),
                            {{QStringLiteral("u"), QString::fromUtf8(r.login)},
                             {QStringLiteral("p"), r.passwd},
                             {QStringLiteral("n"), QString::fromUtf8(r.name)},
                             {QStringLiteral("l"), r.level}}));
}

// Looks the row up by the display name rather than the login, because the seeded logins repeat
// while every NAME in addUsers is distinct.
QString storedPassword(TempClinic& clinic, const QString& name) {
    return clinic
        .scalar(QStringLiteral("select PASSWD from market where NAME = :n"),
                {{QStringLiteral("n"), name}})
        .toString();
}

// Every column the panel may write, of every row, in one text.
QString marketSnapshot(TempClinic& clinic) {
    // Joining four columns of every row with '|' and ';' gives one string, so a single comparison
    // before and after a call shows whether any insert or update reached the table.
    return clinic
        .scalar(QStringLiteral("select group_concat(USRNAME || '|' || PASSWD || '|' || "
                               "NAME || '|' || AC1, ';') from market"))
        .toString();
}

// In a fresh TempClinic the administrator is the only row, so the first loaded row is that user;
// tests that add users first rely on LoadUsers still listing the administrator first. A load
// failure or an empty list yields a default UserRow.
UserRow adminRow(TempClinic& clinic) {
    QList<UserRow> users;
    QString error;
    if (!LoadUsers(clinic.db, &users, &error) || users.isEmpty())
        return {};
    return users.first();
}

} // namespace

// Each private slot is a QTest test function; a slot with a _data partner runs once per row that
// partner adds.
class TestUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkUserPassword_data();
    void checkUserPassword();
    void plainTextPasswordBecomesAHash();
    void refusedSavesChangeNothing_data();
    void refusedSavesChangeNothing();
    void failedSaveKeepsTheEngineApart_data();
    void failedSaveKeepsTheEngineApart();
    void addedUserLogsInWithAHash();
    void editWithEmptyPasswordKeepsTheOldOne();
    void editWithNewPasswordReplacesIt();
    void editOfARowChangedElsewhereFails();
    void secondAdministratorMayBeDemoted();
    void takenLoginNameIsRefused_data();
    void takenLoginNameIsRefused();
    void editChangesOnlyItsOwnRow();
};

void TestUsers::checkUserPassword_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    // -1 marks a row where no match is expected; 0 is a real expected level and still means a
    // match.
    QTest::addColumn<int>("level"); // -1: no match
    QTest::addColumn<QString>("name");
    QTest::newRow("admin") << "admin"
                           << "1234" << 1 << "ผู้ดูแลระบบ";
    // The login is compared without regard to case, so "ADMIN" and "aDmIn" both find "admin".
    QTest::newRow("name in capitals") << "ADMIN"
                                      << "1234" << 1 << "ผู้ดูแลระบบ";
    QTest::newRow("name in mixed case") << "aDmIn"
                                        << "1234" << 1 << "ผู้ดูแลระบบ";
    // The password is not trimmed: "1234 " must fail although the login compare ignores case.
    QTest::newRow("password with a blank") << "admin"
                                           << "1234 " << -1 << "";
    QTest::newRow("wrong password") << "admin"
                                    << "4321" << -1 << "";
    QTest::newRow("empty password") << "admin"
                                    << "" << -1 << "";
    QTest::newRow("unknown user") << "nobody"
                                  << "1234" << -1 << "";
    // The nurse row stores "pw5" as plain text, and it still logs in.
    QTest::newRow("plain text, name in capitals") << "NURSE"
                                                  << "pw5" << 5 << "พยาบาล";
    // Plain-text passwords are compared with case, so "PW5" against the stored "pw5" fails.
    QTest::newRow("plain text, password case differs") << "nurse"
                                                       << "PW5" << -1 << "";
    // ghost is stored with level 9; the user and password are found, but the match must report
    // level 0 rather than 9.
    QTest::newRow("level outside 1..5 is nobody") << "ghost"
                                                  << "g1" << 0 << "ผี";
    // Both "dup" rows share a login, so the lookup must try each row's password: "bbb" fits only
    // the second row and returns its level 3 and name.
    QTest::newRow("same name, second password") << "dup"
                                                << "bbb" << 3 << "คนที่สอง";
    QTest::newRow("same name, first password") << "dup"
                                               << "aaa" << 2 << "คนแรก";
    // Both "twin" rows fit login and password; the row inserted first, level 4, is expected.
    QTest::newRow("same name and password: first row") << "twin"
                                                       << "same" << 4 << "แฝดพี่";
}

// A refused login is not an error: error must stay empty on every row, and only has_value tells a
// match from a refusal.
void TestUsers::checkUserPassword() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, name);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    addUsers(clinic);
    QString error;
    const std::optional<UserMatch> match = CheckUserPassword(clinic.db, login, password, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // level >= 0 turns the -1 marker into "no match expected", so ghost's 0 still expects a match.
    QCOMPARE(match.has_value(), level >= 0);
    if (match) {
        QCOMPARE(match->level, level);
        QCOMPARE(match->name, name);
    }
}

void TestUsers::plainTextPasswordBecomesAHash() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    addUsers(clinic);
    const QString nurse = QStringLiteral("พยาบาล");
    // The failed attempt comes first to show the stored text is rewritten only after a password
    // has been confirmed.
    QVERIFY(!CheckUserPassword(clinic.db, QStringLiteral("nurse"), QStringLiteral("wrong")));
    QCOMPARE(storedPassword(clinic, nurse), QStringLiteral("pw5"));

    // This successful check against the plain text is what replaces the stored "pw5" with a hash.
    QVERIFY(CheckUserPassword(clinic.db, QStringLiteral("nurse"), QStringLiteral("pw5")));
    const QString stored = storedPassword(clinic, nurse);
    QVERIFY2(IsPasswordHash(stored), qPrintable(stored));
    QVERIFY(!stored.contains(QStringLiteral("pw5")));
    QVERIFY(VerifyPassword(stored, QStringLiteral("pw5")));
    // Only that user's row changed, and the hash still logs in.
    QCOMPARE(storedPassword(clinic, QStringLiteral("แฝดพี่")), QStringLiteral("same"));
    // A second login now verifies against the hash and must still give level 5.
    const auto again = CheckUserPassword(clinic.db, QStringLiteral("nurse"), QStringLiteral("pw5"));
    QVERIFY(again);
    QCOMPARE(again->level, 5);
}

void TestUsers::refusedSavesChangeNothing_data() {
    // currentLevel is the level of whoever is logged in; 0 stands for nobody.
    QTest::addColumn<int>("currentLevel");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    using S = SaveUserResult::Status;
    const QString notAdmin = QStringLiteral("เฉพาะผู้ใช้ระดับ 1 (Admin) เท่านั้นที่เพิ่ม - แก้ไขข้อมูลผู้ใช้งานได้");
    QTest::newRow("add at level 2") << 2 << true << "clerk"
                                    << "pw"
                                    << "pw" << 5 << int(S::NotAdministrator) << notAdmin;
    // Level 0 is refused with the same status and message as level 2.
    QTest::newRow("add logged out") << 0 << true << "clerk"
                                    << "pw"
                                    << "pw" << 5 << int(S::NotAdministrator) << notAdmin;
    // The entry alone would be a valid edit (an empty password keeps the old one, as
    // editWithEmptyPasswordKeepsTheOldOne shows), so only the caller's level causes the refusal.
    QTest::newRow("edit at level 5") << 5 << false << "boss"
                                     << ""
                                     << "" << 1 << int(S::NotAdministrator) << notAdmin;
    // PasswordsDiffer carries an empty message, unlike the other refusals.
    QTest::newRow("add, passwords differ") << 1 << true << "clerk"
                                           << "pw1"
                                           << "pw2" << 5 << int(S::PasswordsDiffer) << "";
    // On an edit a new password with an empty repeat is still a mismatch; only both empty keeps
    // the old password.
    QTest::newRow("edit, passwords differ") << 1 << false << "admin"
                                            << "new"
                                            << "" << 1 << int(S::PasswordsDiffer) << "";
    QTest::newRow("add without password")
        << 1 << true << "clerk"
        << ""
        << "" << 5 << int(S::NeedsPassword) << QStringLiteral("ผู้ใช้งานใหม่ต้องมี Password ...");
    // A login of blanks only counts as missing, so the login is trimmed before this check.
    QTest::newRow("add without login name")
        << 1 << true << "  "
        << "pw"
        << "pw" << 5 << int(S::NeedsLoginName) << QStringLiteral("ไม่มีข้อมูล User Name ...");
    // " ADMIN " collides with the stored "admin": blanks are trimmed and case is ignored before
    // the taken-name check.
    QTest::newRow("add a taken name in capitals")
        << 1 << true << " ADMIN "
        << "pw"
        << "pw" << 5 << int(S::LoginNameTaken) << QStringLiteral("มีผู้ใช้ชื่อ User Name นี้แล้ว ...");
    // Changing level 1 to 2 on the only level-1 row would leave no administrator.
    QTest::newRow("demote the only administrator")
        << 1 << false << "admin"
        << ""
        << "" << 2 << int(S::LastAdministrator)
        << QStringLiteral("ต้องมีผู้ใช้ระดับ 1 (Admin) อย่างน้อย 1 คน ...");
}

void TestUsers::refusedSavesChangeNothing() {
    QFETCH(int, currentLevel);
    QFETCH(bool, adding);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(int, level);
    QFETCH(int, status);
    QFETCH(QString, message);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // Taken before the call; every refusal must leave this text unchanged.
    const QString before = marketSnapshot(clinic);
    const UserEntry entry{QStringLiteral("พนักงาน"), login, password, again, level};
    const SaveUserResult result =
        adding ? AddUser(clinic.db, currentLevel, entry)
               : UpdateUser(clinic.db, currentLevel, adminRow(clinic), entry);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.message, message);
    QCOMPARE(marketSnapshot(clinic), before);
}

void TestUsers::failedSaveKeepsTheEngineApart_data() {
    QTest::addColumn<bool>("adding");
    QTest::newRow("add") << true;
    QTest::newRow("edit") << false;
}

void TestUsers::failedSaveKeepsTheEngineApart() {
    QFETCH(bool, adding);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // The entry passes every check of its own (matching passwords, free login, level 1), so the
    // Failed status can only come from the engine refusing the insert or update.
    QVERIFY(RefuseRowChanges(clinic, QStringLiteral("market"),
                             adding ? QStringLiteral("insert") : QStringLiteral("update")));
    const QString before = marketSnapshot(clinic);
    const UserEntry entry{QStringLiteral("หัวหน้า"), QStringLiteral("boss"), QStringLiteral("9999"),
                          QStringLiteral("9999"), 1};
    const SaveUserResult result =
        adding ? AddUser(clinic.db, 1, entry) : UpdateUser(clinic.db, 1, adminRow(clinic), entry);
    // Both paths must report the same status and fixed message whether the refused statement was
    // an insert or an update.
    QCOMPARE(int(result.status), int(SaveUserResult::Status::Failed));
    // The engine's words travel apart from the text, for the details and the log.
    QCOMPARE(result.message, QStringLiteral("ไม่สามารถบันทึกข้อมูลได้..."));
    QCOMPARE(result.failure.kind, FailureKind::Other);
    // "refused" can only come from the refused statement, which shows the engine's wording reached
    // failure.engineText.
    QVERIFY(result.failure.engineText.contains(QStringLiteral("refused")));
    QCOMPARE(marketSnapshot(clinic), before);
}

// AddUser must trim " Som " and store only a hash; login then works as "SOM" because logins
// compare without case.
void TestUsers::addedUserLogsInWithAHash() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const SaveUserResult result = AddUser(clinic.db, 1,
                                          {QStringLiteral("หัวหน้าเคาน์เตอร์"), QStringLiteral(" Som "),
                                           QStringLiteral("ส้ม-99"), QStringLiteral("ส้ม-99"), 3});
    QVERIFY2(result.ok(), qPrintable(result.message));
    // 2 rows: the administrator plus the one added.
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), 2);
    const QString stored = storedPassword(clinic, QStringLiteral("หัวหน้าเคาน์เตอร์"));
    QVERIFY(IsPasswordHash(stored));
    // Neither the whole password nor its Thai part may appear in the stored text.
    QVERIFY(!stored.contains(QStringLiteral("ส้ม")));
    const auto match = CheckUserPassword(clinic.db, QStringLiteral("SOM"), QStringLiteral("ส้ม-99"));
    QVERIFY(match);
    QCOMPARE(match->level, 3);
}

// An empty password and repeat on edit must keep the stored text byte for byte while login and
// name change, so the old "1234" now logs in as "owner".
void TestUsers::editWithEmptyPasswordKeepsTheOldOne() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const UserRow admin = adminRow(clinic);
    const SaveUserResult result = UpdateUser(
        clinic.db, 1, admin, {QStringLiteral("เจ้าของคลินิก"), QStringLiteral("owner"), {}, {}, 1});
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(storedPassword(clinic, QStringLiteral("เจ้าของคลินิก")), admin.storedPassword);
    const auto match =
        CheckUserPassword(clinic.db, QStringLiteral("owner"), QStringLiteral("1234"));
    QVERIFY(match);
    QCOMPARE(match->name, QStringLiteral("เจ้าของคลินิก"));
}

void TestUsers::editWithNewPasswordReplacesIt() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const SaveUserResult result = UpdateUser(clinic.db, 1, adminRow(clinic),
                                             {QStringLiteral("ผู้ดูแลระบบ"), QStringLiteral("admin"),
                                              QStringLiteral("9876"), QStringLiteral("9876"), 1});
    QVERIFY2(result.ok(), qPrintable(result.message));
    // The old password must stop working once the edit stores the new one.
    QVERIFY(!CheckUserPassword(clinic.db, QStringLiteral("admin"), QStringLiteral("1234")));
    QVERIFY(CheckUserPassword(clinic.db, QStringLiteral("admin"), QStringLiteral("9876")));
}

// UpdateUser gets the row as read before another write changed it; because the stored row no
// longer matches that read, the save must fail and write nothing.
void TestUsers::editOfARowChangedElsewhereFails() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const UserRow admin = adminRow(clinic);
    // Another computer changes the password after this one read the row.
    QVERIFY(clinic.exec(QStringLiteral("update market set PASSWD = :p"),
                        {{QStringLiteral("p"), HashPassword(QStringLiteral("5555"))}}));
    const QString before = marketSnapshot(clinic);
    const SaveUserResult result =
        UpdateUser(clinic.db, 1, admin, {QStringLiteral("x"), QStringLiteral("x"), {}, {}, 1});
    QCOMPARE(int(result.status), int(SaveUserResult::Status::Failed));
    // startsWith allows more text after the fixed failure message.
    QVERIFY(result.message.startsWith(QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...")));
    QCOMPARE(marketSnapshot(clinic), before);
}

// With a second level-1 user added, demoting the original administrator to level 4 is allowed,
// unlike the single-administrator row of refusedSavesChangeNothing_data.
void TestUsers::secondAdministratorMayBeDemoted() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(AddUser(clinic.db, 1,
                    {QStringLiteral("หมอใหญ่"), QStringLiteral("doc"), QStringLiteral("d1"),
                     QStringLiteral("d1"), 1})
                .ok());
    const SaveUserResult result =
        UpdateUser(clinic.db, 1, adminRow(clinic),
                   {QStringLiteral("ผู้ดูแลระบบ"), QStringLiteral("admin"), {}, {}, 4});
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(CheckUserPassword(clinic.db, QStringLiteral("admin"), QStringLiteral("1234"))->level,
             4);
}

void TestUsers::takenLoginNameIsRefused_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("refused");
    // Seeded logins are "doc" and a Thai one; each row adds or edits to the given login.
    QTest::newRow("add, same name") << true << "doc" << true;
    QTest::newRow("add, other case and blanks") << true << "  Doc " << true;
    QTest::newRow("add, Thai name taken") << true << "หมอ" << true;
    // "doctor" only starts with "doc", so the taken check compares whole names.
    QTest::newRow("add, a longer name") << true << "doctor" << false;
    QTest::newRow("edit to another's name") << false << "DOC" << true;
    // The row being edited is left out of the taken check, so renaming "admin" to "ADMIN" is
    // allowed.
    QTest::newRow("edit keeping its own name in capitals") << false << "ADMIN" << false;
}

void TestUsers::takenLoginNameIsRefused() {
    QFETCH(bool, adding);
    QFETCH(QString, login);
    QFETCH(bool, refused);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // Both seeded users are level 2 and are added through AddUser, so they pass its own checks.
    for (const char* name : {"doc", "หมอ"})
        QVERIFY(AddUser(clinic.db, 1,
                        {QStringLiteral("หมอ"), QString::fromUtf8(name), QStringLiteral("d1"),
                         QStringLiteral("d1"), 2})
                    .ok());
    const QString before = marketSnapshot(clinic);
    const UserEntry entry{QStringLiteral("ผู้ดูแลระบบ"), login, {}, {}, 1};
    const SaveUserResult result =
        adding
            ? AddUser(clinic.db, 1,
                      {QStringLiteral("ใหม่"), login, QStringLiteral("pw"), QStringLiteral("pw"), 5})
            : UpdateUser(clinic.db, 1, adminRow(clinic), entry);
    // A refused save must also leave the table exactly as it was.
    if (refused) {
        QCOMPARE(int(result.status), int(SaveUserResult::Status::LoginNameTaken));
        QCOMPARE(result.message, QStringLiteral("มีผู้ใช้ชื่อ User Name นี้แล้ว ..."));
        QCOMPARE(marketSnapshot(clinic), before);
    } else {
        QVERIFY2(result.ok(), qPrintable(result.message));
    }
}

// The two "twin" rows share login and stored password, so UpdateUser must tell them apart by more
// than those two columns.
void TestUsers::editChangesOnlyItsOwnRow() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    addUsers(clinic); // two "twin" rows share a login name and a stored password
    QList<UserRow> users;
    QString error;
    QVERIFY(LoadUsers(clinic.db, &users, &error));
    // The second twin is found by its display name, the one column that differs besides the level.
    const auto second = std::find_if(users.cbegin(), users.cend(), [](const UserRow& u) {
        return u.name == QStringLiteral("แฝดน้อง");
    });
    QVERIFY(second != users.cend());
    const SaveUserResult result = UpdateUser(
        clinic.db, 1, *second, {QStringLiteral("แฝดน้อง"), QStringLiteral("twin2"), {}, {}, 3});
    QVERIFY2(result.ok(), qPrintable(result.message));
    // The first twin must keep its login and level 4 untouched.
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select USRNAME || '|' || AC1 from market where NAME = :n"),
                         {{QStringLiteral("n"), QStringLiteral("แฝดพี่")}})
                 .toString(),
             QStringLiteral("twin|4"));
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select USRNAME || '|' || AC1 from market where NAME = :n"),
                         {{QStringLiteral("n"), QStringLiteral("แฝดน้อง")}})
                 .toString(),
             QStringLiteral("twin2|3"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; nothing here shows widgets.
QTEST_GUILESS_MAIN(TestUsers)
#include "test_users.moc"
