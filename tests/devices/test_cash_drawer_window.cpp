// The cash drawer window: its button against the port setting, and how the
// main menu opens it.
#include "app/ui/main_window.h"
#include "devices/ui/cash_drawer_window.h"
#include "devices/ui/devices_windows.h"
#include "pseudo_terminal.h"
#include "support/menu_levels.h"
#include "support/missing_tool.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// This writes the port setting into every row of sevrsys, where the window reads com_port.
void setPort(TempClinic& clinic, const QString& port) {
    QVERIFY(clinic.exec(QStringLiteral(R"(update sevrsys set com_port = :com_port)"),
                        {{QStringLiteral("com_port"), port}}));
}

// Each dialog is flattened to "kind:text", so a whole sequence of dialogs can be checked in one
// comparison.
QStringList shownAs(const ScriptedDialogs& dialogs) {
    QStringList shown;
    for (const ScriptedDialogs::Shown& s : dialogs.shown)
        shown << s.kind + QLatin1Char(':') + s.text;
    return shown;
}

} // namespace

class TestCashDrawerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonFollowsThePortSetting_data();
    void buttonFollowsThePortSetting();
    void missingDeviceWarnsAndCarriesOn();
    void unreadableSettingsAreShown();
    void bothMenuEntriesOpenIt_data();
    void bothMenuEntriesOpenIt();
};

// "0" shows one information dialog and sends nothing. "9" and empty text are silent and send
// nothing. Ports 3 and 8 send the byte '0'.
void TestCashDrawerWindow::buttonFollowsThePortSetting_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("no drawer") << "0"
                               << QStringList{QStringLiteral("information:ไม่ต่อลิ้นชักเก็บเงิน...")}
                               << QByteArray();
    QTest::newRow("COM3") << "3" << QStringList{} << QByteArray("0");
    QTest::newRow("COM8") << "8" << QStringList{} << QByteArray("0");
    QTest::newRow("9") << "9" << QStringList{} << QByteArray();
    QTest::newRow("empty") << "" << QStringList{} << QByteArray();
}

// The ports are replaced after the window is built, which works only because the window reads them
// when the button is pressed. closed must be true in every row, including rows where the device
// was never opened.
void TestCashDrawerWindow::buttonFollowsThePortSetting() {
    QFETCH(QString, port);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, received);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    setPort(clinic, port);
    CashDrawerWindow w(clinic.ctx);
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("TPoke"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Keltrin_CashDrawer"));
    QCOMPARE(Child<QPushButton>(&w, "openDrawerButton")->text(), QStringLiteral("เปิดลิ้นชัก"));
    PseudoTerminal pty;
    if (!pty.isValid())
        VELMORA_MISSING_TOOL(pty.error());
    // Every COM port leads to the one device, so any byte sent shows up there;
    // the window reads the ports when it kicks the drawer.
    clinic.ctx.local.serialPorts = QStringList(8, pty.deviceName());
    QVERIFY(ClickButton(&w, QStringLiteral("openDrawerButton")));
    QCOMPARE(shownAs(clinic.dialogs), shown);
    bool closed = false;
    QCOMPARE(pty.received(&closed), received);
    QVERIFY2(closed, "the port is still open");
}

// The window is built after serialPorts is set. Each press must add exactly one warning and leave
// the window shown, so a failure is not remembered between presses.
void TestCashDrawerWindow::missingDeviceWarnsAndCarriesOn() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    setPort(clinic, QStringLiteral("2"));
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("ttyMissing"));
    clinic.ctx.local.serialPorts = QStringList(8, missing);
    CashDrawerWindow w(clinic.ctx);
    w.show();
    const QString head = QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้\nเปิดพอร์ต COM2 (%1) ไม่ได้: ").arg(missing);
    // The window stays and a second press tries again.
    for (int press = 1; press <= 2; ++press) {
        QVERIFY(ClickButton(&w, QStringLiteral("openDrawerButton")));
        QCOMPARE(clinic.dialogs.shown.size(), press);
        QCOMPARE(clinic.dialogs.shown.last().kind, QStringLiteral("warning"));
        QVERIFY2(clinic.dialogs.lastText().startsWith(head), qPrintable(clinic.dialogs.lastText()));
        QVERIFY(w.isVisible());
    }
}

// With the settings table gone, one press gives a single error dialog whose text names sevrsys.
void TestCashDrawerWindow::unreadableSettingsAreShown() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral(R"(drop table sevrsys)")));
    CashDrawerWindow w(clinic.ctx);
    w.show();
    QVERIFY(ClickButton(&w, QStringLiteral("openDrawerButton")));
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("error"));
    QVERIFY2(clinic.dialogs.lastText().contains(QStringLiteral("sevrsys")),
             qPrintable(clinic.dialogs.lastText()));
}

void TestCashDrawerWindow::bothMenuEntriesOpenIt_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("stock menu") << "stockCashDrawerAction";
    QTest::newRow("treatment menu") << "treatmentCashDrawerAction";
}

// Both menu entries must open the same window under the same rights. The levels string gives one
// character for each level from 0 to 5.
void TestCashDrawerWindow::bothMenuEntriesOpenIt() {
    QFETCH(QString, entry);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    WindowRegistry registry;
    AddDevicesWindows(registry);
    MainWindow main(clinic.ctx, registry);
    main.setExitBackupEnabled(false);
    main.resize(1000, 700);
    main.show();
    // Levels 1, 2, 3 and 5 take money; level 4 and nobody may not open it.
    QCOMPARE(UsableLevels(main, clinic.session, entry), QStringLiteral("011101"));
    QMdiSubWindow* frame = OpenAsLevel(main, clinic.session, entry, 5);
    QVERIFY(frame);
    // A single sub-window shows the entry opened exactly one window.
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(qobject_cast<CashDrawerWindow*>(frame->widget()));
    QCOMPARE(frame->widget()->windowTitle(), QStringLiteral("Keltrin_CashDrawer"));
    // Fixed size, in the middle of the work area.
    QVERIFY(frame->isVisible());
    // Equal minimum and maximum sizes mean the user cannot resize the frame.
    QCOMPARE(frame->minimumSize(), frame->maximumSize());
    QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint middle = main.mdiArea()->viewport()->rect().center();
    // Two pixels of Manhattan distance allow for rounding when the frame is centred.
    QVERIFY2((frame->geometry().center() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("frame at %1,%2, work area middle %3,%4")
                            .arg(frame->geometry().center().x())
                            .arg(frame->geometry().center().y())
                            .arg(middle.x())
                            .arg(middle.y())));
}

QTEST_MAIN(TestCashDrawerWindow)
#include "test_cash_drawer_window.moc"
