/*
 * Drives the login window inside a real main window over a temporary clinic database. It checks
 * how each login level switches the menu entries, how a failed login or a logout relocks them, and
 * how the administrator's user panel adds and edits rows of the market table. Every test builds a
 * fresh Desk, which seeds one user for each of levels 2 to 5 and opens the login window through
 * the loginAction entry. Tests type into the window by widget object name and read results back
 * from session.user_level, the menu state, the window's widgets and direct SQL on the table. Tests
 * that check keyboard focus first wait for the frame to become active.
 */
#include "app/main_menu.h"
#include "app/ui/app_windows.h"
#include "app/ui/login_window.h"
#include "app/ui/main_window.h"
#include "data/passwords.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The app's windows, and a stand-in for every other entry so that the menu
// shows the level table alone.
WindowRegistry fullRegistry() {
    // Every non-empty menu id gets a factory, so no entry stays disabled just because it has no
    // window; AddAppWindows then adds the application's real windows, the login window among them.
    WindowRegistry r;
    for (const MenuDef& m : MainMenuDefs())
        for (const MenuEntryDef& e : m.entries)
            if (!e.id.isEmpty())
                r.insert(e.id, [](AppContext&) { return new QLabel(QStringLiteral("stand-in")); });
    AddAppWindows(r);
    return r;
}

// Holds one test's whole fixture. The member order matters: C++ builds members in declaration
// order, so clinic and its ctx exist before frame is constructed from them.
struct Desk {
    TempClinic clinic;
    MainWindow frame{clinic.ctx, fullRegistry()};

    // The exit backup is turned off so that closing the frame at teardown asks no question, and
    // the frame is shown so that focus and visibility checks have a real window. The loop seeds
    // userN with password passN, hashed as the application stores it, and AC1 set to N; for
    // example, level 4 gives user4/pass4. The level-1 administrator comes with the clinic itself,
    // since the tests log in as admin/1234.
    Desk() {
        frame.setExitBackupEnabled(false);
        frame.resize(1000, 700);
        frame.show();
        for (int level = 2; level <= 5; ++level)
            clinic.exec(QStringLiteral("insert into market (USRNAME, PASSWD, NAME, AC1) "
                                       "values (:u, :p, :n, :l)"),
                        {{QStringLiteral("u"), QStringLiteral("user%1").arg(level)},
                         {QStringLiteral("p"), HashPassword(QStringLiteral("pass%1").arg(level))},
                         {QStringLiteral("n"), QStringLiteral("พนักงานระดับ %1").arg(level)},
                         {QStringLiteral("l"), level}});
    }

    // The window is looked up by its object name among the frame's descendants. If no such child
    // exists the result is null, which callers check with QVERIFY before using it.
    LoginWindow* openLogin() {
        frame.action(QStringLiteral("loginAction"))->trigger();
        return frame.findChild<LoginWindow*>(QStringLiteral("Tpasswd"));
    }

    // A menu id is answered through the menu's own menuAction; any other id is looked up as a
    // plain action.
    bool enabled(const QString& id) const {
        if (QMenu* m = frame.menu(id))
            return m->menuAction()->isEnabled();
        return frame.action(id)->isEnabled();
    }
};

// Both fields are cleared first, so a second login in the same test does not append to text left
// over from the first.
void typeLogin(LoginWindow* w, const QString& name, const QString& password) {
    auto* nameBox = Child<QLineEdit>(w, "loginNameEdit");
    auto* passwordBox = Child<QLineEdit>(w, "passwordEdit");
    nameBox->clear();
    passwordBox->clear();
    TypeText(nameBox, name, false);
    TypeText(passwordBox, password, false);
    QTest::mouseClick(Child<QPushButton>(w, "loginButton"), Qt::LeftButton);
}

} // namespace

class TestLoginWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuAtEachLevel_data();
    void menuAtEachLevel();
    void failedLoginAfterAdminLocksEverything();
    void enterMovesToPasswordThenLogin();
    void logoutButtonLocksAndCloses();
    void openingTheWindowLogsOut();
    void addUserFromThePanel();
    void differingPasswordsSaveNothing();
    void editWithEmptyPasswordsKeepsIt();
};

// Every row spells the login name in a different case from the stored one ("ADMIN" for admin,
// "User3" for user3), so each row also checks that name matching ignores case. The greeting is
// "Hello " followed by the NAME column that Desk wrote.
void TestLoginWindow::menuAtEachLevel_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("1 administrator, name in capitals") << "ADMIN"
                                                       << "1234" << 1 << "Hello ผู้ดูแลระบบ";
    for (int level = 2; level <= 5; ++level)
        QTest::newRow(qPrintable(QStringLiteral("%1").arg(level)))
            << QStringLiteral("User%1").arg(level) << QStringLiteral("pass%1").arg(level) << level
            << QStringLiteral("Hello พนักงานระดับ %1").arg(level);
}

// Logs in at one level and compares every listed entry against that level's character in the
// table.
void TestLoginWindow::menuAtEachLevel() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, greeting);
    // The level table as the clinic gave it: one character per level 1..5.
    const QList<QPair<const char*, const char*>> table = {
        {"voucherNumbersAction", "11100"},
        {"stockMenu", "11111"},
        {"stockReceivingAction", "11110"},
        {"counterSaleAction", "11101"},
        {"stockCashDrawerAction", "11101"},
        {"receivablesAction", "11100"},
        {"payablesAction", "11100"},
        {"treatmentMenu", "11100"},
        {"treatmentVisitAction", "11101"},
        {"treatmentCashDrawerAction", "11101"},
        {"referenceMenu", "11100"},
        {"animalsAction", "11111"},
        {"searchMenu", "11111"},
        {"stockReportsMenu", "11000"},
        {"treatmentReportsMenu", "11000"},
        {"exitAction", "11111"},
        {"helpMenu", "11111"},
        {"loginAction", "11111"},
        {"logoutAction", "11111"},
        {"databaseToolsAction", "11111"},
    };
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    QVERIFY(w);
    // Before any login the stock menu is off, which shows that the window opened in a logged-out
    // state.
    QVERIFY(!desk.enabled(QStringLiteral("stockMenu")));
    typeLogin(w, login, password);
    QCOMPARE(desk.clinic.session.user_level, level);
    for (const auto& [id, pattern] : table) {
        // The level picks one character of the pattern. For example, level 3 on stockReportsMenu
        // "11000" reads pattern[2] == '0', so the entry must be off; level 5 on counterSaleAction
        // "11101" reads '1', so it must be on.
        const bool expected = pattern[level - 1] == '1';
        QVERIFY2(desk.enabled(QString::fromLatin1(id)) == expected,
                 qPrintable(QStringLiteral("%1 should be %2")
                                .arg(QString::fromLatin1(id), expected ? "on" : "off")));
    }
    QCOMPARE(Child<QLabel>(w, "greetingLabel")->text(), greeting);
    // isVisibleTo checks visibility relative to the login window itself, so the result does not
    // depend on whether the subwindow is on screen. The user panel shows only at level 1.
    QCOMPARE(Child<QGroupBox>(w, "usersGroup")->isVisibleTo(w), level == 1);
    QVERIFY(!Child<QPushButton>(w, "goToWorkButton")->isHidden());
    // A successful login empties both fields, so the password does not stay in the form.
    QVERIFY(Child<QLineEdit>(w, "loginNameEdit")->text().isEmpty());
    QVERIFY(Child<QLineEdit>(w, "passwordEdit")->text().isEmpty());
    QCOMPARE(Child<QLineEdit>(w, "passwordEdit")->echoMode(), QLineEdit::Password);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

// A wrong password after a good one drops the session to level 0 and relocks every level-gated
// menu. The help menu stays on, and focus returns to the name field.
void TestLoginWindow::failedLoginAfterAdminLocksEverything() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    // hasFocus only reports true inside the active window, so the focus check below needs the
    // frame to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    QVERIFY(desk.enabled(QStringLiteral("stockReportsMenu")));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("123"));
    QCOMPARE(desk.clinic.session.user_level, 0);
    for (const char* id : {"voucherNumbersAction", "stockMenu", "treatmentMenu", "referenceMenu",
                           "searchMenu", "stockReportsMenu", "treatmentReportsMenu"})
        QVERIFY2(!desk.enabled(QString::fromLatin1(id)), id);
    QVERIFY(desk.enabled(QStringLiteral("helpMenu")));
    QVERIFY(Child<QLabel>(w, "greetingLabel")->text().isEmpty());
    QVERIFY(!Child<QGroupBox>(w, "usersGroup")->isVisible());
    QVERIFY(Child<QLineEdit>(w, "loginNameEdit")->hasFocus());
    QVERIFY(desk.clinic.dialogs.shown.isEmpty()); // no message for a wrong password
}

// Follows the keyboard path. Return in the name field moves focus to the password field, and
// Return there moves it to the login button without logging in. Return on the button logs in and
// moves focus to the go-to-work button, and Return on that button closes the window while the
// session keeps level 4.
void TestLoginWindow::enterMovesToPasswordThenLogin() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    auto* nameBox = Child<QLineEdit>(w, "loginNameEdit");
    QVERIFY(nameBox->hasFocus());
    TypeText(nameBox, QStringLiteral("user4"), false);
    QTest::keyClick(nameBox, Qt::Key_Return);
    auto* passwordBox = Child<QLineEdit>(w, "passwordEdit");
    QVERIFY(passwordBox->hasFocus());
    TypeText(passwordBox, QStringLiteral("pass4"), false);
    QTest::keyClick(passwordBox, Qt::Key_Return);
    auto* loginButton = Child<QPushButton>(w, "loginButton");
    QVERIFY(loginButton->hasFocus());
    QTest::keyClick(loginButton, Qt::Key_Return);
    QCOMPARE(desk.clinic.session.user_level, 4);
    auto* goToWork = Child<QPushButton>(w, "goToWorkButton");
    QVERIFY(goToWork->hasFocus());
    QTest::keyClick(goToWork, Qt::Key_Return); // "เข้าที่ทำงาน" closes the window
    // QTRY_VERIFY polls while processing events, because the subwindow may disappear only after
    // the event loop runs.
    QTRY_VERIFY(desk.frame.mdiArea()->subWindowList().isEmpty());
    QCOMPARE(desk.clinic.session.user_level, 4);
}

// The panel's logout button both relocks the menu and closes the login window. The menu's
// logoutAction, by contrast, leaves windows open (see TestMainWindow).
void TestLoginWindow::logoutButtonLocksAndCloses() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    typeLogin(w, QStringLiteral("user2"), QStringLiteral("pass2"));
    QVERIFY(desk.enabled(QStringLiteral("referenceMenu")));
    QTest::mouseClick(Child<QPushButton>(w, "logoutButton"), Qt::LeftButton);
    QCOMPARE(desk.clinic.session.user_level, 0);
    QVERIFY(!desk.enabled(QStringLiteral("referenceMenu")));
    QTRY_VERIFY(desk.frame.mdiArea()->subWindowList().isEmpty());
}

// The level is set directly and the rights are applied without the login window. That way, it is
// the act of opening the window that must bring the session back to 0.
void TestLoginWindow::openingTheWindowLogsOut() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    desk.clinic.session.user_level = 2;
    desk.clinic.ctx.applyMenuRights();
    QVERIFY(desk.enabled(QStringLiteral("stockMenu")));
    LoginWindow* w = desk.openLogin();
    // The level and the menu agree while the window waits for a login.
    QCOMPARE(desk.clinic.session.user_level, 0);
    QVERIFY(!desk.enabled(QStringLiteral("stockMenu")));
    QVERIFY(!Child<QGroupBox>(w, "usersGroup")->isVisibleTo(w));
    // The go-to-work button stays hidden until a login succeeds; after a login it is shown (see
    // menuAtEachLevel).
    QVERIFY(Child<QPushButton>(w, "goToWorkButton")->isHidden());
}

// Adds a user as the administrator. Add mode disables editing and enables saving, and the combo
// index is the level minus one. After the save, the window returns to normal mode, showing the new
// row read-only. The stored password must be a hash, not the typed text. A final login with the
// name in capitals reaches level 3.
void TestLoginWindow::addUserFromThePanel() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    QTest::mouseClick(Child<QPushButton>(w, "addButton"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("add"));
    QVERIFY(!Child<QPushButton>(w, "editButton")->isEnabled());
    QVERIFY(Child<QPushButton>(w, "saveButton")->isEnabled());
    TypeText(Child<QLineEdit>(w, "nameEdit"), QStringLiteral("สัตวแพทย์"), false);
    TypeText(Child<QLineEdit>(w, "userLoginEdit"), QStringLiteral("vet"), false);
    TypeText(Child<QLineEdit>(w, "newPasswordEdit"), QStringLiteral("v-3"), false);
    TypeText(Child<QLineEdit>(w, "newPasswordAgainEdit"), QStringLiteral("v-3"), false);
    Child<QComboBox>(w, "levelCombo")->setCurrentIndex(2); // level 3
    QTest::mouseClick(Child<QPushButton>(w, "saveButton"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QCOMPARE(Child<QLineEdit>(w, "userLoginEdit")->text(), QStringLiteral("vet"));
    QVERIFY(Child<QLineEdit>(w, "userLoginEdit")->isReadOnly());
    const QString stored =
        desk.clinic.scalar(QStringLiteral("select PASSWD from market where USRNAME = 'vet'"))
            .toString();
    QVERIFY2(IsPasswordHash(stored), qPrintable(stored));
    QCOMPARE(
        desk.clinic.scalar(QStringLiteral("select AC1 from market where USRNAME = 'vet'")).toInt(),
        3);
    typeLogin(w, QStringLiteral("VET"), QStringLiteral("v-3"));
    QCOMPARE(desk.clinic.session.user_level, 3);
}

// Mismatched passwords leave the row count unchanged. The window stays in add mode with focus on
// the first password field, and no dialog is shown.
void TestLoginWindow::differingPasswordsSaveNothing() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    // Waits for activation because the test ends with a focus check.
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    const int users = desk.clinic.scalar(QStringLiteral("select count(*) from market")).toInt();
    QTest::mouseClick(Child<QPushButton>(w, "addButton"), Qt::LeftButton);
    TypeText(Child<QLineEdit>(w, "userLoginEdit"), QStringLiteral("vet"), false);
    TypeText(Child<QLineEdit>(w, "newPasswordEdit"), QStringLiteral("abc"), false);
    TypeText(Child<QLineEdit>(w, "newPasswordAgainEdit"), QStringLiteral("abd"), false);
    QTest::mouseClick(Child<QPushButton>(w, "saveButton"), Qt::LeftButton);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), users);
    QCOMPARE(w->mode(), QStringLiteral("add"));
    QVERIFY(Child<QLineEdit>(w, "newPasswordEdit")->hasFocus());
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

// Only the level-3 user has AC1 = 3, so that condition selects the row the test edits. Browsing
// from the first row, two nextButton clicks reach user3, which assumes the rows are ordered admin,
// user2, user3. In normal mode the level combo is disabled. Saving an edit with both password
// fields empty changes only the name and keeps the stored hash.
void TestLoginWindow::editWithEmptyPasswordsKeepsIt() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    LoginWindow* w = desk.openLogin();
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    const QString before =
        desk.clinic.scalar(QStringLiteral("select PASSWD from market where AC1 = 3")).toString();
    // Browse to the level-3 user (the third row) and rename it.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(Child<QPushButton>(w, "nextButton"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(w, "userLoginEdit")->text(), QStringLiteral("user3"));
    QCOMPARE(Child<QComboBox>(w, "levelCombo")->currentText(), QStringLiteral("3"));
    QVERIFY(!Child<QComboBox>(w, "levelCombo")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(w, "editButton"), Qt::LeftButton);
    QVERIFY(Child<QLineEdit>(w, "newPasswordEdit")->text().isEmpty());
    auto* name = Child<QLineEdit>(w, "nameEdit");
    name->clear();
    TypeText(name, QStringLiteral("หัวหน้าพยาบาล"), false);
    QTest::mouseClick(Child<QPushButton>(w, "saveButton"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select NAME from market where AC1 = 3")).toString(),
             QStringLiteral("หัวหน้าพยาบาล"));
    QCOMPARE(
        desk.clinic.scalar(QStringLiteral("select PASSWD from market where AC1 = 3")).toString(),
        before);
}

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLoginWindow)
#include "test_login_window.moc"
