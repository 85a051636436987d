// The register windows as the main menu offers them to each login level.
#include "app/ui/main_window.h"
#include "registers/ui/registers_windows.h"
#include "support/menu_levels.h"
#include "support/temp_clinic.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class TestRegistersMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesFollowTheLoginLevel_data();
    void entriesFollowTheLoginLevel();
    void windowsOpenInsideTheWorkArea();
};

void TestRegistersMenu::entriesFollowTheLoginLevel_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    const struct {
        const char* entry;
        const char* objectName;
        QString title;
    } entries[] = {
        {"doctorsAction", "TRef_Maker_Sql", QStringLiteral(" ทะเบียนแพทย์ - พนักงาน")},
        {"employeesAction", "TRef_Sale_Sql", QStringLiteral(" ทะเบียนพนักงาน")},
        {"suppliersAction", "TRef_Supply_Sql", QStringLiteral(" ทะเบียนผู้ขาย")},
        {"diseasesAction", "TRef_Sickness", QStringLiteral(" ทะเบียนโรค")},
    };
    for (const auto& e : entries)
        QTest::newRow(e.entry) << QString::fromLatin1(e.entry) << QString::fromLatin1(e.objectName)
                               << e.title;
}

void TestRegistersMenu::entriesFollowTheLoginLevel() {
    QFETCH(QString, entry);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    TempClinic clinic;
    WindowRegistry registry;
    AddRegistersWindows(registry);
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    // Levels 1 to 3 reach the reference menu; 4 and 5, and nobody, do not.
    QCOMPARE(UsableLevels(window, clinic.session, entry, QStringLiteral("referenceMenu")),
             QStringLiteral("011100"));
    QMdiSubWindow* frame = OpenAsLevel(window, clinic.session, entry, 3);
    QVERIFY(frame);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(frame->widget()->objectName(), objectName);
    QCOMPARE(frame->widget()->windowTitle(), title);
}

void TestRegistersMenu::windowsOpenInsideTheWorkArea() {
    TempClinic clinic;
    WindowRegistry registry;
    AddRegistersWindows(registry);
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    // One window after another, as a user opens them: the area fills up, and
    // the product register grows once its drop-downs are read.
    const QStringList entries = {"customersAction",    "animalsAction",    "diseasesAction",
                                 "doctorsAction",      "employeesAction",  "suppliersAction",
                                 "productKindsAction", "usageTextsAction", "priceListAction",
                                 "animalKindsAction",  "productsAction"};
    const QRect area = window.mdiArea()->viewport()->rect();
    for (const QString& entry : entries) {
        QAction* action = window.action(entry);
        QVERIFY2(action && action->isEnabled(), qPrintable(entry));
        action->trigger();
        QMdiSubWindow* frame = window.mdiArea()->activeSubWindow();
        QVERIFY(frame);
        // Once the frame has grown to hold the contents read after it
        // opened, in work the window posted for the event loop's next turn.
        QCoreApplication::processEvents();
        QTRY_COMPARE(frame->size().expandedTo(frame->sizeHint()), frame->size());
        QVERIFY2(area.contains(frame->geometry()),
                 qPrintable(entry + QStringLiteral(" at ") + FramePlacement(frame)));
    }
}

QTEST_MAIN(TestRegistersMenu)
#include "test_registers_menu.moc"
