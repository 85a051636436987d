// The report windows as the main menu offers them to each login level: the
// report menus reach levels 1 and 2 only, the find menu every level.
#include "app/ui/main_window.h"
#include "reports/ui/reports_windows.h"
#include "support/temp_clinic.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class TestReportsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesFollowTheLoginLevel_data();
    void entriesFollowTheLoginLevel();
    void windowsOpenWhereTheyBelong_data();
    void windowsOpenWhereTheyBelong();
};

void TestReportsMenu::entriesFollowTheLoginLevel_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("levels"); // one character per level 0..5
    const struct {
        const char* menu;
        const char* entry;
        const char* objectName;
        QString title;
    } entries[] = {
        {"treatmentReportsMenu", "treatmentsAction", "TfMaster3", QStringLiteral("การตรวจ - รักษา")},
        {"treatmentReportsMenu", "byDiseaseAction", "TCheck_By_Sickness",
         QStringLiteral("การตรวจ - รักษา แยกตามชื่อโรค")},
        {"treatmentReportsMenu", "byDiseaseGroupAction", "TCheck_By_Group",
         QStringLiteral("การตรวจ - รักษา แยกตามกลุ่มโรค")},
        {"treatmentReportsMenu", "medicalRecordsAction", "THistory_Sv",
         QStringLiteral("เวชระเบียน")},
        {"treatmentReportsMenu", "appointmentsAction", "Trep_appointment",
         QStringLiteral("รายการนัด")},
        {"treatmentReportsMenu", "animalListAction", "Trep_animal", QStringLiteral("ทะเบียนสัตว์")},
        {"treatmentReportsMenu", "incomeSummaryAction", "TfMaster2",
         QStringLiteral("รายงานสรุปรายรับ")},
        {"treatmentReportsMenu", "doctorsWorkAction", "TfMaster6", QStringLiteral("ผลงานแพทย์")},
        {"treatmentReportsMenu", "byGroupAction", "Trep_group",
         QStringLiteral("ค่าตรวจ - รักษา - ยา เวชภัณฑ์ แยกตามกลุ่ม")},
        {"searchMenu", "treatmentHistoryAction", "Thistory_na",
         QStringLiteral("ประวัติการรักษา ( โดยชื่อสัตว์)")},
    };
    for (const auto& e : entries) {
        const bool everyone = QByteArray(e.menu) == "searchMenu";
        QTest::newRow(e.entry) << QString::fromLatin1(e.menu) << QString::fromLatin1(e.entry)
                               << QString::fromLatin1(e.objectName) << e.title
                               << QString::fromLatin1(everyone ? "011111" : "011000");
    }
}

void TestReportsMenu::entriesFollowTheLoginLevel() {
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(QString, levels);
    TempClinic clinic;
    WindowRegistry registry;
    AddReportsWindows(registry);
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    QAction* action = window.action(entry);
    QVERIFY(action);
    QAction* menuAction = window.menu(menu)->menuAction();
    for (int level = 0; level <= 5; ++level) {
        clinic.session.user_level = level;
        clinic.ctx.applyMenuRights();
        const bool usable = levels.at(level) == QLatin1Char('1');
        QVERIFY2((menuAction->isEnabled() && action->isEnabled()) == usable,
                 qPrintable(QStringLiteral("level %1").arg(level)));
    }
    clinic.session.user_level = 2;
    clinic.ctx.applyMenuRights();
    action->trigger();
    const QList<QMdiSubWindow*> open = window.mdiArea()->subWindowList();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first()->widget()->objectName(), objectName);
    QCOMPARE(open.first()->widget()->windowTitle(), title);
}

void TestReportsMenu::windowsOpenWhereTheyBelong_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("centred");
    QTest::newRow("treatments in the corner") << "treatmentsAction" << false;
    QTest::newRow("medical record in the corner") << "medicalRecordsAction" << false;
    QTest::newRow("treatment history centred") << "treatmentHistoryAction" << true;
    QTest::newRow("items by group centred") << "byGroupAction" << true;
}

void TestReportsMenu::windowsOpenWhereTheyBelong() {
    QFETCH(QString, entry);
    QFETCH(bool, centred);
    TempClinic clinic;
    WindowRegistry registry;
    AddReportsWindows(registry);
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    window.resize(1280, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    window.action(entry)->trigger();
    QMdiSubWindow* frame = window.mdiArea()->activeSubWindow();
    QVERIFY(frame);
    QTest::qWait(50);
    const QRect area = window.mdiArea()->viewport()->rect();
    QVERIFY(area.contains(frame->geometry()));
    if (centred) {
        QVERIFY2(qAbs(frame->geometry().center().x() - area.center().x()) <= 1 &&
                     qAbs(frame->geometry().center().y() - area.center().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(frame->x())
                                .arg(frame->y())
                                .arg(frame->width())
                                .arg(frame->height())
                                .arg(area.width())
                                .arg(area.height())));
    } else {
        QCOMPARE(frame->pos(), QPoint(1, 1));
    }
}

QTEST_MAIN(TestReportsMenu)
#include "test_reports_menu.moc"
