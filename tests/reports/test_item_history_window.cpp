// The usage history of one item as a user works it: the code search over
// visit and sale lines in voucher order, the navigator, the whole list that
// leaves out codes beginning with "0", picking a code from it, the printed
// history, and the index its search reads.
#include "accounts/bill_fixture.h"
#include "item_lines.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/ui/item_history_window.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A visit and a counter sale entered out of voucher order, with a drug, a
// supply whose code holds a 0 further in, and a fee coded from "0".
void Seed(TempClinic& clinic) {
    // V2 goes in before S1, so results that list S1 first follow voucher order, not the order of
    // entry.
    QVERIFY(InsertVisit(clinic, "V2", "02/01/2567", 1));
    QVERIFY(InsertVisit(clinic, "S1", "01/01/2567", 1, {{"type_business", "2"}}));
    QVERIFY(InsertItemLine(clinic, "V2", "D01", "DRUG", 2, 40));
    QVERIFY(InsertItemLine(clinic, "V2", "0F1", "FEE", 1, 300));
    QVERIFY(InsertItemLine(clinic, "S1", "D01", "DRUG", 1.5, 30));
    // A05 holds a 0 but not at its start, while 0F1 starts with one; d01 differs from D01 only in
    // case.
    QVERIFY(InsertItemLine(clinic, "S1", "A05", "SUP", 3, 15));
    QVERIFY(InsertItemLine(clinic, "S1", "d01", "DRUG", 9, 90)); // another code
}

// Wraps the window for a single test: previews are collected instead of shown, and the helpers
// reach children by object name. The preview lambda keeps this, so a Window must stay where it was
// built.
struct Window {
    explicit Window(TempClinic& clinic) : window(clinic.ctx) {
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    QStringList column(const char* table, int c) { return GridColumn(&window, table, c); }
    QTableWidget* table(const char* name) { return Child<QTableWidget>(&window, name); }
    int page() { return Child<QStackedWidget>(&window, "pagesStack")->currentIndex(); }
    // Types the code and then presses Enter in the same edit, as a user would to start a search.
    void search(const QString& code) {
        TypeText(Child<QLineEdit>(&window, "codeEdit"), code);
        PressEnter(Child<QLineEdit>(&window, "codeEdit"));
    }
    ItemHistoryWindow window;
    QList<ReportDocument> previews;
};

// Fifty uses of one item for the golden test. The third value runs i % 7 + 1, that is 2 up to 7
// and then 1, and the day i % 28 + 1 stays between 01 and 28.
QList<ItemUse> UsesSample(int lines) {
    QList<ItemUse> uses;
    for (int i = 1; i <= lines; ++i)
        uses.append({QStringLiteral("D0001"), QStringLiteral("อะม็อกซีซิลลิน 250 มก. (แคปซูล)"),
                     double(i % 7 + 1), QStringLiteral("เม็ด"), 12.5,
                     QStringLiteral("VM012%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1/03/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))});
    return uses;
}

} // namespace

class TestItemHistoryWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchListsEveryLineOfTheCode();
    void codesFromZero_data();
    void codesFromZero();
    void seeAllLeavesOutCodesFromZero();
    void pickingFromAllListsThatCode_data();
    void pickingFromAllListsThatCode();
    void printHeadsWithTheCurrentItem();
    void documentMatchesGoldenFile();
    void searchReadsTheCodeIndex();
};

void TestItemHistoryWindow::searchListsEveryLineOfTheCode() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QCOMPARE(w.window.objectName(), QStringLiteral("Thistory_pt"));
    w.search("D01");
    // Column 5 is the voucher and column 6 its date. The two D01 lines come S1 then V2, and d01 is
    // not listed, so the code match is case-sensitive.
    QCOMPARE(w.column("usesTable", 5), (QStringList{"S1", "V2"}));
    QCOMPARE(w.column("usesTable", 0), (QStringList{"D01", "D01"}));
    QCOMPARE(w.column("usesTable", 1), (QStringList{"ยา D01", "ยา D01"}));
    QCOMPARE(w.column("usesTable", 2), (QStringList{"1.5", "2"}));
    QCOMPARE(w.column("usesTable", 6), (QStringList{"01/01/2567", "02/01/2567"}));
    // A search selects the first row. Next on the last row leaves the selection there, and first
    // goes back to row 0.
    QCOMPARE(w.table("usesTable")->currentRow(), 0);
    QVERIFY(ClickButton(&w.window, "lastButton"));
    QCOMPARE(w.table("usesTable")->currentRow(), 1);
    QVERIFY(ClickButton(&w.window, "nextButton"));
    QCOMPARE(w.table("usesTable")->currentRow(), 1);
    QVERIFY(ClickButton(&w.window, "firstButton"));
    QCOMPARE(w.table("usesTable")->currentRow(), 0);
    // A code with no lines leaves the table empty.
    w.search("X99");
    QCOMPARE(w.table("usesTable")->rowCount(), 0);
}

void TestItemHistoryWindow::codesFromZero_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("any");
    QTest::addColumn<int>("notFromZero");
    // NotFromZero drops only codes whose first character is 0: 0F1 goes, A05 with a 0 further in
    // stays, and both D01 lines are kept.
    QTest::newRow("a fee coded from 0") << "0F1" << 1 << 0;
    QTest::newRow("a 0 further in") << "A05" << 1 << 1;
    QTest::newRow("a drug") << "D01" << 2 << 2;
}

void TestItemHistoryWindow::codesFromZero() {
    QFETCH(QString, code);
    QFETCH(int, any);
    QFETCH(int, notFromZero);
    TempClinic clinic;
    Seed(clinic);
    QString error;
    QCOMPARE(ItemUses(clinic.db, code, ItemCodes::Any, &error).size(), any);
    QCOMPARE(ItemUses(clinic.db, code, ItemCodes::NotFromZero, &error).size(), notFromZero);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestItemHistoryWindow::seeAllLeavesOutCodesFromZero() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    // The whole list is the second page of pagesStack.
    QVERIFY(ClickButton(&w.window, "allButton"));
    QCOMPARE(w.page(), 1);
    // Every line but 0F1's is listed, by voucher and, within S1, in the order the lines were
    // entered; D01 and d01 both appear.
    QCOMPARE(w.column("allTable", 0), (QStringList{"D01", "A05", "d01", "D01"}));
    QCOMPARE(w.column("allTable", 2), (QStringList{"S1", "S1", "S1", "V2"}));
}

void TestItemHistoryWindow::pickingFromAllListsThatCode_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("double click") << true;
    QTest::newRow("back") << false;
}

void TestItemHistoryWindow::pickingFromAllListsThatCode() {
    QFETCH(bool, doubleClick);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QVERIFY(ClickButton(&w.window, "allButton"));
    QTableWidget* all = w.table("allTable");
    // Row 1 of the whole list is A05, the code both ways of picking should bring back.
    all->setCurrentCell(1, 0);
    if (doubleClick) {
        // Qt's item views take a double click as the second click of a pair.
        const QPoint cell = all->visualItemRect(all->item(1, 0)).center();
        QTest::mouseClick(all->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(all->viewport(), Qt::LeftButton, {}, cell);
    } else {
        QVERIFY(ClickButton(&w.window, "backButton"));
    }
    // Either way the window returns to the search page with the picked code in the edit and that
    // code's search already run.
    QCOMPARE(w.page(), 0);
    QCOMPARE(Child<QLineEdit>(&w.window, "codeEdit")->text(), QStringLiteral("A05"));
    QCOMPARE(w.column("usesTable", 0), QStringList{"A05"});
}

void TestItemHistoryWindow::printHeadsWithTheCurrentItem() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.search("D01");
    // Printing is started from the whole-list page after a D01 search.
    QVERIFY(ClickButton(&w.window, "allButton"));
    QVERIFY(ClickButton(&w.window, "printButton"));
    // Printing goes back to the search page. The document heads with the searched item and lists
    // its two uses, not the whole list.
    QCOMPARE(w.page(), 0);
    QCOMPARE(w.previews.size(), 1);
    const ReportDocument& d = w.previews[0];
    QVERIFY(d.isValid());
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    for (const char* text : {"ประวัติการใช้ยา-เวชภัณฑ์", "D01", "ยา D01", "รหัส", "ชื่อยา-เวชภัณฑ์",
                             "จำนวนที่ใช้", "เลขใบสำคัญ", "วันที่ใช้"})
        QVERIFY2(header.contains(QString::fromUtf8(text)), text);
    QCOMPARE(BandTexts(d, 0, BandKind::Detail),
             (QStringList{"D01", "ยา D01", "1.5", "S1", "01/01/2567", "D01", "ยา D01", "2", "V2",
                          "02/01/2567"}));
}

void TestItemHistoryWindow::documentMatchesGoldenFile() {
    const QList<ItemUse> uses = UsesSample(50);
    const ReportDocument d = ItemHistoryDocument(uses[0].sprNo, uses[0].descrip, uses);
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    VELMORA_VERIFY_INSIDE_BOXES(d);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, QStringLiteral("item_history.txt")));
}

void TestItemHistoryWindow::searchReadsTheCodeIndex() {
    TempClinic clinic;
    // A code lookup must read an index whose name begins ix_service1_ with spr_no=? and must reach
    // each line's ticket through ux_service_serv_no.
    const QString plan = QueryPlan(clinic, ItemUsesStatement(ItemCodes::Any), {{"spr_no", "D01"}});
    QVERIFY2(plan.contains(QStringLiteral("USING INDEX ix_service1_")) &&
                 plan.contains(QStringLiteral("(spr_no=?)")),
             qPrintable(plan));
    QVERIFY2(plan.contains(QStringLiteral("ux_service_serv_no")), qPrintable(plan));
}

QTEST_MAIN(TestItemHistoryWindow)
#include "test_item_history_window.moc"
