#include "app/ui/tpservice.h"
#include "support/temp_clinic.h"

#include <QAction>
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
    void lockedUntilLogin();
    void openingAnEntryHandsItsModeAndReusesTheWindow();
    void logoutLocksTheMenuButLeavesWindowsOpen();
    void closingAsksForTheBackup();

private:
    static WindowRegistry registry() {
        WindowRegistry r;
        for (const char* id : {"actLogin", "actStockReceiving", "actAnimals"}) {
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
    TPservice window(clinic.ctx, registry());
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
    QCOMPARE(window.action(QStringLiteral("actExit"))->text(), QStringLiteral("เ&ลิก  (Exit)"));
    QCOMPARE(window.action(QStringLiteral("actTreatmentVisit"))->text(),
             QStringLiteral("ตรวจ - รักษา - แลป - จ่ายยา - นัดตรวจ "));
    QVERIFY(
        window.action(QStringLiteral("actWebSite"))->text().startsWith(QStringLiteral("อื่น ๆ ")));
    QVERIFY(window.windowTitle().contains(QStringLiteral(" Keltrin Velmora 2.0")));
    QVERIFY(window.windowTitle().contains(QStringLiteral("< โปรแกรมบริหารสถานพยาบาลสัตว์ >")));
}

void TestMainWindow::lockedUntilLogin() {
    TempClinic clinic;
    TPservice window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    QVERIFY(window.action(QStringLiteral("actLogin"))->isEnabled());
    QVERIFY(window.action(QStringLiteral("actLogout"))->isEnabled());
    QVERIFY(window.action(QStringLiteral("actExit"))->isEnabled());
    QVERIFY(!window.menu(QStringLiteral("menuStock"))->menuAction()->isEnabled());
    QVERIFY(!window.action(QStringLiteral("actStockReceiving"))->isEnabled());
    QVERIFY(window.menu(QStringLiteral("menuHelp"))->menuAction()->isEnabled());

    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    QVERIFY(window.menu(QStringLiteral("menuStock"))->menuAction()->isEnabled());
    QVERIFY(window.action(QStringLiteral("actStockReceiving"))->isEnabled());
    // An entry whose window does not exist yet stays disabled at every level.
    QVERIFY(!window.action(QStringLiteral("actPriceList"))->isEnabled());
}

void TestMainWindow::openingAnEntryHandsItsModeAndReusesTheWindow() {
    TempClinic clinic;
    TPservice window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    window.action(QStringLiteral("actStockReceiving"))->trigger();
    QCOMPARE(clinic.session.stock_window_mode, 3);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    window.action(QStringLiteral("actStockReceiving"))->trigger();
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    window.action(QStringLiteral("actAnimals"))->trigger();
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
}

void TestMainWindow::logoutLocksTheMenuButLeavesWindowsOpen() {
    TempClinic clinic;
    TPservice window(clinic.ctx, registry());
    window.setExitBackupEnabled(false);
    clinic.session.user_level = 2;
    clinic.ctx.applyMenuRights();
    window.action(QStringLiteral("actAnimals"))->trigger();
    window.action(QStringLiteral("actLogout"))->trigger();
    QCOMPARE(clinic.session.user_level, 0);
    QVERIFY(!window.menu(QStringLiteral("menuReference"))->menuAction()->isEnabled());
    QVERIFY(!window.action(QStringLiteral("actVoucherNumbers"))->isEnabled());
    QVERIFY(window.menu(QStringLiteral("menuHelp"))->menuAction()->isEnabled());
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("actAnimalsWindow")));
}

void TestMainWindow::closingAsksForTheBackup() {
    TempClinic clinic;
    auto* window = new TPservice(clinic.ctx, registry());
    clinic.dialogs.answerQuestions({false});
    window->show();
    window->close();
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QVERIFY(clinic.dialogs.lastText().startsWith(QStringLiteral("ต้องการสำรองข้อมูลนี้ตอนนี้ หรือไม่ ?  ")));
    delete window;
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
