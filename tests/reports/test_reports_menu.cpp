// The report windows as the main menu offers them to each login level (the
// report menus reach levels 1 and 2 only, the find menu every level), and
// where each opens.
#include "app/ui/main_window.h"
#include "reports/ui/reports_windows.h"
#include "support/menu_levels.h"
#include "support/temp_clinic.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Each private slot with a _data twin runs once per row of the table that twin builds, with a
// fresh QTest data row each time.
class TestReportsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesFollowTheLoginLevel_data();
    void entriesFollowTheLoginLevel();
    void windowsOpenWhereTheyBelong_data();
    void windowsOpenWhereTheyBelong();
};

// Builds one row per menu entry: the menu and action names used to find the entry, plus the object
// name and title the opened window must carry.
void TestReportsMenu::entriesFollowTheLoginLevel_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    // Each character is '1' where that level can use the entry, so "011000" means levels 1 and 2
    // only.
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
        {"searchMenu", "drugHistoryAction", "Thistory_pt", QStringLiteral("ประวัติการใช้ ยา-เวชภัณฑ์")},
        {"stockReportsMenu", "reorderAction", "TPoint", QStringLiteral("ยา - เวชภัณฑ์ ที่ถึงจุดสั่งซื้อ")},
        {"stockReportsMenu", "purchaseTaxAction", "TbTax", QStringLiteral("รายงานภาษีซื้อ")},
        {"stockReportsMenu", "purchasesAction", "Trbuy_sale_lod", QStringLiteral("รายการซื้อ-นำเข้า")},
        {"stockReportsMenu", "salesTaxAction", "TsTax", QStringLiteral("รายงานภาษีขาย")},
        {"stockReportsMenu", "useByAnimalAction", "Trsale", QStringLiteral("รายการใช้ - จำหน่าย")},
        {"stockReportsMenu", "useByDrugAction", "Trdrug",
         QStringLiteral("รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อยา")},
        {"stockReportsMenu", "incomeExpenseAction", "Tprofit", QStringLiteral("ราบรับ - รายจ่าย")},
    };
    // Only the menu name decides the levels: an entry in searchMenu gets "011111", any other entry
    // "011000", so a new entry only needs its names and title.
    for (const auto& e : entries) {
        const bool everyone = QByteArray(e.menu) == "searchMenu";
        // The action name is also the row tag, so two rows with the same action would be
        // indistinguishable in the output.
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
    // A new clinic, registry and main window per row, so no subwindow opened by an earlier row is
    // counted below.
    TempClinic clinic;
    WindowRegistry registry;
    AddReportsWindows(registry);
    // The window is built from the registry only after AddReportsWindows has filled it.
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    // UsableLevels answers with the same six-character form as the levels column, so the two
    // compare as plain strings.
    QCOMPARE(UsableLevels(window, clinic.session, entry, menu), levels);
    // Level 2 can use every entry in the table, whichever menu it sits in, so every row can open
    // its window.
    QMdiSubWindow* frame = OpenAsLevel(window, clinic.session, entry, 2);
    QVERIFY(frame);
    // Exactly one subwindow: choosing one entry must not open any other window besides its own.
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(frame->widget()->objectName(), objectName);
    QCOMPARE(frame->widget()->windowTitle(), title);
}

// The width column is the smallest width the report widget may have once opened; 0 leaves the
// width unchecked.
void TestReportsMenu::windowsOpenWhereTheyBelong_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<int>("width"); // what the window asked for, at least
    QTest::newRow("treatments in the corner") << "treatmentsAction" << false << 900;
    QTest::newRow("medical record in the corner") << "medicalRecordsAction" << false << 640;
    QTest::newRow("treatment history centred") << "treatmentHistoryAction" << true << 680;
    QTest::newRow("usage history centred") << "drugHistoryAction" << true << 820;
    QTest::newRow("items by group centred") << "byGroupAction" << true << 0;
    QTest::newRow("purchase tax centred") << "purchaseTaxAction" << true << 760;
    QTest::newRow("income and expenses centred") << "incomeExpenseAction" << true << 0;
    QTest::newRow("sale lines in the corner") << "useByAnimalAction" << false << 1000;
}

void TestReportsMenu::windowsOpenWhereTheyBelong() {
    QFETCH(QString, entry);
    QFETCH(bool, centred);
    QFETCH(int, width);
    TempClinic clinic;
    WindowRegistry registry;
    AddReportsWindows(registry);
    MainWindow window(clinic.ctx, registry);
    window.setExitBackupEnabled(false);
    // A fixed main window size keeps the work area the same on every machine and wide enough for
    // the widest row (1000).
    window.resize(1280, 860);
    window.show();
    // The viewport's size, and with it the centre, is only final once the window has been shown
    // and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Level 1 can use every entry listed here, so opening cannot be refused.
    QMdiSubWindow* frame = OpenAsLevel(window, clinic.session, entry, 1);
    QVERIFY(frame);
    // Viewport coordinates start at 0,0, the same frame the subwindow's pos() and geometry() use.
    const QRect area = window.mdiArea()->viewport()->rect();
    // Once placed, with any work the window posted when it opened done: in
    // the middle of the work area, or in its corner.
    const auto placed = [&] {
        // The corner means the top-left at exactly (1, 1), with no tolerance.
        if (!centred)
            return frame->pos() == QPoint(1, 1);
        // Up to one pixel off on each axis is allowed, since QRect::center() halves by integer
        // division and an odd difference in sizes cannot split evenly.
        return qAbs(frame->geometry().center().x() - area.center().x()) <= 1 &&
               qAbs(frame->geometry().center().y() - area.center().y()) <= 1;
    };
    // Runs the work the window posted on opening once before polling starts.
    QCoreApplication::processEvents();
    // QTRY_VERIFY2 keeps retrying until its timeout; on failure FramePlacement describes where the
    // frame ended up.
    QTRY_VERIFY2(placed(), qPrintable(FramePlacement(frame)));
    // Centring must not push any edge of the frame out of the visible work area.
    QVERIFY(area.contains(frame->geometry()));
    // The actual width is printed on failure, to compare with the minimum in the row.
    QVERIFY2(frame->widget()->width() >= width,
             qPrintable(QString::number(frame->widget()->width())));
}

QTEST_MAIN(TestReportsMenu)
#include "test_reports_menu.moc"
