/*
 * Checks the main window's menu bar and window handling against a registry of five label
 * factories. It covers the captions, the title with an optional contact taken from velmora.ini,
 * and menu locking by session level. It also covers whether an entry reuses its subwindow or opens
 * a new one, what logout leaves open, and the backup question asked on closing. Each test builds
 * its own TempClinic and MainWindow and grants rights by setting session.user_level and calling
 * ctx.applyMenuRights. Every test except the closing one turns the exit backup off.
 */
#include "app/main_menu.h"
#include "app/ui/main_window.h"
#include "support/temp_clinic.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuBarCaptions();
    void captionCarriesTheContactOfTheSettings();
    void lockedUntilLogin();
    void openingAnEntryHandsItsModeAndReusesTheWindow();
    void visitsAndSalesOpenANewWindowEachTime_data();
    void visitsAndSalesOpenANewWindowEachTime();
    void logoutLocksTheMenuButLeavesWindowsOpen();
    void closingAsksForTheBackup();

private:
    // Each label is named after its id plus "Window" so tests can find it with findChild. The
    // lambda captures name by value because the loop's QString is gone by the time the factory
    // runs.
    static WindowRegistry registry() {
        WindowRegistry r;
        for (const char* id : {"loginAction", "stockReceivingAction", "animalsAction",
                               "treatmentVisitAction", "counterSaleAction"}) {
            const QString name = QString::fromLatin1(id);
            r.insert(name, [name](AppContext&) {
                auto* w = new QLabel(name);
                w->setObjectName(name + QStringLiteral("Window"));
                return w;
            });
        }
        return r;
    }
};

void TestMainWindow::menuBarCaptions() {
    TempClinic clinic;
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    const QStringList expected = {QString(),
                                  QStringLiteral("เริ่ม / เลิก"),
                                  QStringLiteral("STOCK"),
                                  QStringLiteral("ตรวจ - รักษา"),
                                  QStringLiteral("ข้อมูลอ้างอิง"),
                                  QStringLiteral("ค้นหา"),
                                  QStringLiteral("รายงาน STOCK"),
                                  QStringLiteral("รายงานการรักษา"),
                                  QStringLiteral("HELP")};
    QCOMPARE(titles, expected);
    QCOMPARE(window.action(QStringLiteral("exitAction"))->text(), QStringLiteral("เ&ลิก  (Exit)"));
    QCOMPARE(window.action(QStringLiteral("treatmentVisitAction"))->text(),
             QStringLiteral("ตรวจ - รักษา - แลป - จ่ายยา - นัดตรวจ "));
    QVERIFY(
        window.action(QStringLiteral("webSiteAction"))->text().startsWith(QStringLiteral("อื่น ๆ ")));
    // No contact line unless the installation names one.
    QCOMPARE(window.windowTitle(),
             QStringLiteral(" Keltrin Velmora 2.0   < โปรแกรมบริหารสถานพยาบาลสัตว์ >   "));
}

void TestMainWindow::captionCarriesTheContactOfTheSettings() {
    TempClinic clinic;
    QFile ini(QDir(clinic.workingFolder()).filePath(QStringLiteral("velmora.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[maker]\ncontact=\"\xe0\xb9\x82\xe0\xb8\x97\xe0\xb8\xa3. 053-111222\"\n");
    ini.close();
    clinic.ctx.local = LocalSettings::load(clinic.workingFolder());
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    QCOMPARE(
        window.windowTitle(),
        QStringLiteral(" Keltrin Velmora 2.0   < โปรแกรมบริหารสถานพยาบาลสัตว์ >   โทร. 053-111222"));
}

// A new clinic starts at level 0. Login, logout, exit and help are usable, while the stock entries
// are off. Level 1 turns the stock entries on, but productsAction has no factory in this registry
// and stays off.
void TestMainWindow::lockedUntilLogin() {
    TempClinic clinic;
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    QVERIFY(window.action(QStringLiteral("loginAction"))->isEnabled());
    QVERIFY(window.action(QStringLiteral("logoutAction"))->isEnabled());
    QVERIFY(window.action(QStringLiteral("exitAction"))->isEnabled());
    QVERIFY(!window.menu(QStringLiteral("stockMenu"))->menuAction()->isEnabled());
    QVERIFY(!window.action(QStringLiteral("stockReceivingAction"))->isEnabled());
    QVERIFY(window.menu(QStringLiteral("helpMenu"))->menuAction()->isEnabled());

    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    QVERIFY(window.menu(QStringLiteral("stockMenu"))->menuAction()->isEnabled());
    QVERIFY(window.action(QStringLiteral("stockReceivingAction"))->isEnabled());
    // An entry whose window does not exist yet stays disabled at every level.
    QVERIFY(!window.action(QStringLiteral("productsAction"))->isEnabled());
}

// Stock receiving sets session.stock_window_mode to 3 and opens one subwindow. Triggering it again
// reuses that subwindow, and a different entry adds a second one.
void TestMainWindow::openingAnEntryHandsItsModeAndReusesTheWindow() {
    TempClinic clinic;
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    window.action(QStringLiteral("stockReceivingAction"))->trigger();
    QCOMPARE(clinic.session.stock_window_mode, 3);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    window.action(QStringLiteral("stockReceivingAction"))->trigger();
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    window.action(QStringLiteral("animalsAction"))->trigger();
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
}

void TestMainWindow::visitsAndSalesOpenANewWindowEachTime_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("windows"); // after three uses
    QTest::newRow("treatment visit") << QStringLiteral("treatmentVisitAction") << 3;
    QTest::newRow("counter sale") << QStringLiteral("counterSaleAction") << 3;
    QTest::newRow("a register") << QStringLiteral("animalsAction") << 1;
    QTest::newRow("stock receiving") << QStringLiteral("stockReceivingAction") << 1;
}

// First checks that OpensNewWindowEachTime agrees with the table. Treatment visit and counter sale
// open a new subwindow on each trigger, giving 3. The other entries reuse theirs, giving 1.
void TestMainWindow::visitsAndSalesOpenANewWindowEachTime() {
    QFETCH(QString, entry);
    QFETCH(int, windows);
    QCOMPARE(OpensNewWindowEachTime(entry), windows > 1);
    TempClinic clinic;
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    for (int i = 0; i < 3; ++i)
        window.action(entry)->trigger();
    QCOMPARE(window.mdiArea()->subWindowList().size(), windows);
    // The last one opened is the one in front.
    QCOMPARE(window.mdiArea()->activeSubWindow(), window.mdiArea()->subWindowList().last());
}

// The menu's logout drops the session to level 0 and locks the reference and voucher entries. Help
// stays on, and the animals window that was already open survives.
void TestMainWindow::logoutLocksTheMenuButLeavesWindowsOpen() {
    TempClinic clinic;
    MainWindow window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    clinic.session.user_level = 2;
    clinic.ctx.applyMenuRights();
    window.action(QStringLiteral("animalsAction"))->trigger();
    window.action(QStringLiteral("logoutAction"))->trigger();
    QCOMPARE(clinic.session.user_level, 0);
    QVERIFY(!window.menu(QStringLiteral("referenceMenu"))->menuAction()->isEnabled());
    QVERIFY(!window.action(QStringLiteral("voucherNumbersAction"))->isEnabled());
    QVERIFY(window.menu(QStringLiteral("helpMenu"))->menuAction()->isEnabled());
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("animalsActionWindow")));
}

// The window is created on the heap and deleted explicitly, with the exit backup left at its
// default, which asks before closing. answerQuestions queues a "no" answer, so the close goes
// ahead without a backup and exactly one question is recorded.
void TestMainWindow::closingAsksForTheBackup() {
    TempClinic clinic;
    auto* window = new MainWindow(clinic.ctx, registry());
    clinic.dialogs.answerQuestions({false});
    window->show();
    window->close();
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QVERIFY(clinic.dialogs.lastText().startsWith(QStringLiteral("ต้องการสำรองข้อมูลนี้ตอนนี้ หรือไม่ ?  ")));
    delete window;
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
