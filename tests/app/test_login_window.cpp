#include "app/main_menu.h"
#include "app/ui/app_windows.h"
#include "app/ui/tpasswd.h"
#include "app/ui/tpservice.h"
#include "data/passwords.h"
#include "support/temp_clinic.h"
#include "window_test_helpers.h"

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
    WindowRegistry r;
    for (const MenuDef& m : MainMenuDefs())
        for (const MenuEntryDef& e : m.entries)
            if (!e.id.isEmpty())
                r.insert(e.id, [](AppContext&) { return new QLabel(QStringLiteral("stand-in")); });
    RegisterAppWindows(r);
    return r;
}

struct Desk {
    TempClinic clinic;
    TPservice frame{clinic.ctx, fullRegistry()};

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

    Tpasswd* openLogin() {
        frame.action(QStringLiteral("actLogin"))->trigger();
        return frame.findChild<Tpasswd*>(QStringLiteral("Tpasswd"));
    }

    bool enabled(const QString& id) const {
        if (QMenu* m = frame.menu(id))
            return m->menuAction()->isEnabled();
        return frame.action(id)->isEnabled();
    }
};

void typeLogin(Tpasswd* w, const QString& name, const QString& password) {
    auto* nameBox = child<QLineEdit>(w, "editLoginName");
    auto* passwordBox = child<QLineEdit>(w, "editPassword");
    nameBox->clear();
    passwordBox->clear();
    TypeText(nameBox, name, false);
    TypeText(passwordBox, password, false);
    QTest::mouseClick(child<QPushButton>(w, "buttonLogin"), Qt::LeftButton);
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

void TestLoginWindow::menuAtEachLevel() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, greeting);
    // The level table as the clinic gave it: one character per level 1..5.
    const QList<QPair<const char*, const char*>> table = {
        {"actVoucherNumbers", "11100"},
        {"menuStock", "11111"},
        {"actStockReceiving", "11110"},
        {"actCounterSale", "11101"},
        {"actStockCashDrawer", "11101"},
        {"actReceivables", "11100"},
        {"actPayables", "11100"},
        {"menuTreatment", "11100"},
        {"actTreatmentVisit", "11101"},
        {"actTreatmentCashDrawer", "11101"},
        {"menuReference", "11100"},
        {"actAnimals", "11111"},
        {"menuSearch", "11111"},
        {"menuStockReports", "11000"},
        {"menuTreatmentReports", "11000"},
        {"actExit", "11111"},
        {"menuHelp", "11111"},
        {"actLogin", "11111"},
        {"actLogout", "11111"},
        {"actDatabaseTools", "11111"},
    };
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    QVERIFY(w);
    QVERIFY(!desk.enabled(QStringLiteral("menuStock")));
    typeLogin(w, login, password);
    QCOMPARE(desk.clinic.session.user_level, level);
    for (const auto& [id, pattern] : table) {
        const bool expected = pattern[level - 1] == '1';
        QVERIFY2(desk.enabled(QString::fromLatin1(id)) == expected,
                 qPrintable(QStringLiteral("%1 should be %2")
                                .arg(QString::fromLatin1(id), expected ? "on" : "off")));
    }
    QCOMPARE(child<QLabel>(w, "labelGreeting")->text(), greeting);
    QCOMPARE(child<QGroupBox>(w, "groupUsers")->isVisibleTo(w), level == 1);
    QVERIFY(!child<QPushButton>(w, "buttonGoToWork")->isHidden());
    QVERIFY(child<QLineEdit>(w, "editLoginName")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "editPassword")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(w, "editPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

void TestLoginWindow::failedLoginAfterAdminLocksEverything() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    QVERIFY(desk.enabled(QStringLiteral("menuStockReports")));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("123"));
    QCOMPARE(desk.clinic.session.user_level, 0);
    for (const char* id : {"actVoucherNumbers", "menuStock", "menuTreatment", "menuReference",
                           "menuSearch", "menuStockReports", "menuTreatmentReports"})
        QVERIFY2(!desk.enabled(QString::fromLatin1(id)), id);
    QVERIFY(desk.enabled(QStringLiteral("menuHelp")));
    QVERIFY(child<QLabel>(w, "labelGreeting")->text().isEmpty());
    QVERIFY(!child<QGroupBox>(w, "groupUsers")->isVisible());
    QVERIFY(child<QLineEdit>(w, "editLoginName")->hasFocus());
    QVERIFY(desk.clinic.dialogs.shown.isEmpty()); // no message for a wrong password
}

void TestLoginWindow::enterMovesToPasswordThenLogin() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    auto* nameBox = child<QLineEdit>(w, "editLoginName");
    QVERIFY(nameBox->hasFocus());
    TypeText(nameBox, QStringLiteral("user4"), false);
    QTest::keyClick(nameBox, Qt::Key_Return);
    auto* passwordBox = child<QLineEdit>(w, "editPassword");
    QVERIFY(passwordBox->hasFocus());
    TypeText(passwordBox, QStringLiteral("pass4"), false);
    QTest::keyClick(passwordBox, Qt::Key_Return);
    auto* loginButton = child<QPushButton>(w, "buttonLogin");
    QVERIFY(loginButton->hasFocus());
    QTest::keyClick(loginButton, Qt::Key_Return);
    QCOMPARE(desk.clinic.session.user_level, 4);
    auto* goToWork = child<QPushButton>(w, "buttonGoToWork");
    QVERIFY(goToWork->hasFocus());
    QTest::keyClick(goToWork, Qt::Key_Return); // "เข้าที่ทำงาน" closes the window
    QTRY_VERIFY(desk.frame.mdiArea()->subWindowList().isEmpty());
    QCOMPARE(desk.clinic.session.user_level, 4);
}

void TestLoginWindow::logoutButtonLocksAndCloses() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    typeLogin(w, QStringLiteral("user2"), QStringLiteral("pass2"));
    QVERIFY(desk.enabled(QStringLiteral("menuReference")));
    QTest::mouseClick(child<QPushButton>(w, "buttonLogout"), Qt::LeftButton);
    QCOMPARE(desk.clinic.session.user_level, 0);
    QVERIFY(!desk.enabled(QStringLiteral("menuReference")));
    QTRY_VERIFY(desk.frame.mdiArea()->subWindowList().isEmpty());
}

void TestLoginWindow::openingTheWindowLogsOut() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    desk.clinic.session.user_level = 2;
    desk.clinic.ctx.applyMenuRights();
    QVERIFY(desk.enabled(QStringLiteral("menuStock")));
    Tpasswd* w = desk.openLogin();
    // The level and the menu agree while the window waits for a login.
    QCOMPARE(desk.clinic.session.user_level, 0);
    QVERIFY(!desk.enabled(QStringLiteral("menuStock")));
    QVERIFY(!child<QGroupBox>(w, "groupUsers")->isVisibleTo(w));
    QVERIFY(child<QPushButton>(w, "buttonGoToWork")->isHidden());
}

void TestLoginWindow::addUserFromThePanel() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    QTest::mouseClick(child<QPushButton>(w, "buttonAdd"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("add"));
    QVERIFY(!child<QPushButton>(w, "buttonEdit")->isEnabled());
    QVERIFY(child<QPushButton>(w, "buttonSave")->isEnabled());
    TypeText(child<QLineEdit>(w, "editName"), QStringLiteral("สัตวแพทย์"), false);
    TypeText(child<QLineEdit>(w, "editUserLogin"), QStringLiteral("vet"), false);
    TypeText(child<QLineEdit>(w, "editNewPassword"), QStringLiteral("v-3"), false);
    TypeText(child<QLineEdit>(w, "editNewPasswordAgain"), QStringLiteral("v-3"), false);
    child<QComboBox>(w, "comboLevel")->setCurrentIndex(2); // level 3
    QTest::mouseClick(child<QPushButton>(w, "buttonSave"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QCOMPARE(child<QLineEdit>(w, "editUserLogin")->text(), QStringLiteral("vet"));
    QVERIFY(child<QLineEdit>(w, "editUserLogin")->isReadOnly());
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

void TestLoginWindow::differingPasswordsSaveNothing() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    QVERIFY(QTest::qWaitForWindowActive(&desk.frame));
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    const int users = desk.clinic.scalar(QStringLiteral("select count(*) from market")).toInt();
    QTest::mouseClick(child<QPushButton>(w, "buttonAdd"), Qt::LeftButton);
    TypeText(child<QLineEdit>(w, "editUserLogin"), QStringLiteral("vet"), false);
    TypeText(child<QLineEdit>(w, "editNewPassword"), QStringLiteral("abc"), false);
    TypeText(child<QLineEdit>(w, "editNewPasswordAgain"), QStringLiteral("abd"), false);
    QTest::mouseClick(child<QPushButton>(w, "buttonSave"), Qt::LeftButton);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from market")).toInt(), users);
    QCOMPARE(w->mode(), QStringLiteral("add"));
    QVERIFY(child<QLineEdit>(w, "editNewPassword")->hasFocus());
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

void TestLoginWindow::editWithEmptyPasswordsKeepsIt() {
    Desk desk;
    QVERIFY(desk.clinic.isValid());
    Tpasswd* w = desk.openLogin();
    typeLogin(w, QStringLiteral("admin"), QStringLiteral("1234"));
    const QString before =
        desk.clinic.scalar(QStringLiteral("select PASSWD from market where AC1 = 3")).toString();
    // Browse to the level-3 user (the third row) and rename it.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(child<QPushButton>(w, "buttonNext"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(w, "editUserLogin")->text(), QStringLiteral("user3"));
    QCOMPARE(child<QComboBox>(w, "comboLevel")->currentText(), QStringLiteral("3"));
    QVERIFY(!child<QComboBox>(w, "comboLevel")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "buttonEdit"), Qt::LeftButton);
    QVERIFY(child<QLineEdit>(w, "editNewPassword")->text().isEmpty());
    auto* name = child<QLineEdit>(w, "editName");
    name->clear();
    TypeText(name, QStringLiteral("หัวหน้าพยาบาล"), false);
    QTest::mouseClick(child<QPushButton>(w, "buttonSave"), Qt::LeftButton);
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select NAME from market where AC1 = 3")).toString(),
             QStringLiteral("หัวหน้าพยาบาล"));
    QCOMPARE(
        desk.clinic.scalar(QStringLiteral("select PASSWD from market where AC1 = 3")).toString(),
        before);
}

QTEST_MAIN(TestLoginWindow)
#include "test_login_window.moc"
