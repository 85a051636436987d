// The treatment history by animal name as a user works it: the exact name
// search over visits and counter sales in voucher order, the navigator and
// the notes of the current row, picking a name from the whole list, and
// the printed history.
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/ui/treatment_history_window.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads the text of the given column in every row, top to bottom, so each cell the window fills
// must hold an item; comparing the result with a list checks both the content and the row order.
QStringList Column(QTableWidget* table, int column) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, column)->text();
    return out;
}

// Entered out of voucher order; a counter sale and a longer name beside them.
void Seed(TempClinic& clinic) {
    // V3 and V1 go in before V2, so a result of V1, V2, V3 shows that rows are sorted by voucher
    // number and not by insertion; V3 and V1 carry both notes and a maker name for the navigator
    // and print tests.
    QVERIFY(InsertVisit(clinic, "V3", "03/01/2567", 1,
                        {{"rem", "หายดี"}, {"rem2", "ตรวจซ้ำ"}, {"maker_name", "สพ.ญ.ใจดี"}}));
    QVERIFY(InsertVisit(clinic, "V1", "01/01/2567", 1,
                        {{"rem", "ติดเชื้อ"}, {"rem2", "ไอ จาม"}, {"maker_name", "สพ.ช.กล้า"}}));
    // V2 is a counter sale (type_business "2") with both notes empty, which is what the navigator
    // must show when it stops on that row.
    QVERIFY(InsertVisit(clinic, "V2", "02/01/2567", 1,
                        {{"type_business", "2"}, {"rem", ""}, {"rem2", ""}}));
    // Rows without a cust_name take the fixture's name, which the searches expect to be the one V1
    // to V3 share. V4's name begins with that name, so it tells an exact match from a match on the
    // beginning.
    QVERIFY(InsertVisit(clinic, "V4", "04/01/2567", 1, {{"cust_name", "ข้าวปั้นน้อย"}}));
    // V5's name is searched first in one test so that a later search has to replace its rows and
    // notes.
    QVERIFY(InsertVisit(clinic, "V5", "05/01/2567", 1, {{"cust_name", "ถั่วดำ"}}));
}

// Owns the window under test, collects every previewed document in a list instead of opening a
// real preview, and shows the window before any input is sent.
struct Window {
    explicit Window(TempClinic& clinic) : window(clinic.ctx) {
        // The callback captures this, so previews land in this object; the object has to stay
        // where it was built while the window can still call the callback.
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    QTableWidget* visits() { return Child<QTableWidget>(&window, "visitsTable"); }
    // The text is typed into the name box and then Enter is pressed, which is the step that starts
    // the search, as a user would start it.
    void search(const QString& name) {
        TypeText(Child<QLineEdit>(&window, "nameEdit"), name);
        PressEnter(Child<QLineEdit>(&window, "nameEdit"));
    }
    TreatmentHistoryWindow window;
    QList<ReportDocument> previews;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data adds named rows, and QFETCH
// reads one row's columns in the slot of the same name.
class TestTreatmentHistoryWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchTakesTheExactNameInVoucherOrder_data();
    void searchTakesTheExactNameInVoucherOrder();
    void navigatorShowsTheCurrentNotes_data();
    void navigatorShowsTheCurrentNotes();
    void pickingFromTheWholeListSearchesThatName_data();
    void pickingFromTheWholeListSearchesThatName();
    void printShowsTheNameAndEveryVisit();
    void historyMatchesGoldenFile();
};

// An exact name brings in both visits and the sale, V1 to V3. A beginning of that name matches
// nothing. The longer name finds only its own V4, and an unknown name finds nothing.
void TestTreatmentHistoryWindow::searchTakesTheExactNameInVoucherOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("visits and a sale, by voucher") << "ข้าวปั้น" << QStringList{"V1", "V2", "V3"};
    QTest::newRow("a beginning is no match") << "ข้าว" << QStringList{};
    QTest::newRow("the longer name alone") << "ข้าวปั้นน้อย" << QStringList{"V4"};
    QTest::newRow("unknown name") << "งาขาว" << QStringList{};
}

void TestTreatmentHistoryWindow::searchTakesTheExactNameInVoucherOrder() {
    QFETCH(QString, name);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    // Searching V5's name first leaves a current row and its notes behind, so the second search
    // has to replace both.
    w.search(QStringLiteral("ถั่วดำ"));
    w.search(name);
    QCOMPARE(Column(w.visits(), 0), numbers);
    // Column 2 shows the name, and every row listed has to carry exactly the name that was
    // searched.
    for (const QString& shown : Column(w.visits(), 2))
        QCOMPARE(shown, name);
    // With no match there is no current row, so the symptoms box has to be cleared rather than
    // keep what the first search showed.
    if (numbers.isEmpty()) // nothing current: no notes of an earlier search linger
        QCOMPARE(Child<QLineEdit>(&w.window, "symptomsEdit")->text(), QString());
}

// The buttons are clicked in list order after a search that leaves V1 current. The row's symptoms
// and remarks are then compared with the boxes.
void TestTreatmentHistoryWindow::navigatorShowsTheCurrentNotes_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("symptoms");
    QTest::addColumn<QString>("remarks");
    QTest::newRow("first after search") << QStringList{} << "V1"
                                        << "ไอ จาม"
                                        << "ติดเชื้อ";
    // V3 was seeded with rem "หายดี" and rem2 "ตรวจซ้ำ", and here symptoms expects "ตรวจซ้ำ" and
    // remarks expects "หายดี". So the symptoms box shows rem2 and the remarks box shows rem.
    QTest::newRow("last") << QStringList{"lastButton"} << "V3"
                          << "ตรวจซ้ำ"
                          << "หายดี";
    // The list holds three Next clicks from V1. The first two reach V2 and V3, and the third
    // leaves V3 current because there is no row after it.
    QTest::newRow("next twice stops at the end")
        << QStringList{"nextButton", "nextButton", "nextButton"} << "V3"
        << "ตรวจซ้ำ"
        << "หายดี";
    QTest::newRow("previous before the first stays") << QStringList{"previousButton"} << "V1"
                                                     << "ไอ จาม"
                                                     << "ติดเชื้อ";
    // Going back one row from the last row stops on the sale V2, whose empty notes show as empty
    // boxes.
    QTest::newRow("last, previous: the sale") << QStringList{"lastButton", "previousButton"} << "V2"
                                              << ""
                                              << "";
    QTest::newRow("last, first") << QStringList{"lastButton", "firstButton"} << "V1"
                                 << "ไอ จาม"
                                 << "ติดเชื้อ";
}

void TestTreatmentHistoryWindow::navigatorShowsTheCurrentNotes() {
    QFETCH(QStringList, buttons);
    QFETCH(QString, number);
    QFETCH(QString, symptoms);
    QFETCH(QString, remarks);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.search(QStringLiteral("ข้าวปั้น"));
    for (const QString& b : buttons)
        QVERIFY(ClickButton(&w.window, b));
    // The current row's column 0 identifies which visit the navigator settled on.
    QCOMPARE(w.visits()->item(w.visits()->currentRow(), 0)->text(), number);
    QCOMPARE(Child<QLineEdit>(&w.window, "symptomsEdit")->text(), symptoms);
    QCOMPARE(Child<QPlainTextEdit>(&w.window, "remarksText")->toPlainText(), remarks);
    // The notes boxes only display the current visit, so both have to be read-only whatever row is
    // current.
    QVERIFY(Child<QLineEdit>(&w.window, "symptomsEdit")->isReadOnly());
    QVERIFY(Child<QPlainTextEdit>(&w.window, "remarksText")->isReadOnly());
}

// The row is an index into the whole list, which holds V1 to V5 in voucher order. Row 1 is the
// sale V2, row 3 is V4 and row 4 is V5. The name comes from the row that was picked.
void TestTreatmentHistoryWindow::pickingFromTheWholeListSearchesThatName_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("numbers");
    // The whole list runs V1..V5 in voucher order.
    QTest::newRow("double-click a sale's name")
        << 1 << true << "ข้าวปั้น" << QStringList{"V1", "V2", "V3"};
    // Without a double-click, the Back button uses the row made current by setCurrentCell and
    // searches its name.
    QTest::newRow("back on the last row") << 4 << false << "ถั่วดำ" << QStringList{"V5"};
    QTest::newRow("double-click the longer name") << 3 << true << "ข้าวปั้นน้อย" << QStringList{"V4"};
}

// In every row the test opens the whole list on page 1, makes a row current, and leaves through a
// double-click or Back. It must then be on page 0 with that row's name in the name box and
// searched.
void TestTreatmentHistoryWindow::pickingFromTheWholeListSearchesThatName() {
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QString, name);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    auto* pages = Child<QStackedWidget>(&w.window, "pagesStack");
    // The whole list lives on page 1 of the stack and the search page is page 0.
    QVERIFY(ClickButton(&w.window, "allButton"));
    QCOMPARE(pages->currentIndex(), 1);
    auto* all = Child<QTableWidget>(&w.window, "allTable");
    // The whole list does not depend on any search: all five rows appear, sorted by voucher.
    QCOMPARE(Column(all, 0), (QStringList{"V1", "V2", "V3", "V4", "V5"}));
    all->setCurrentCell(row, 0);
    if (doubleClick) {
        // visualItemRect gives viewport coordinates, so the click and the double-click are sent to
        // the viewport, at the center of the row's column 1 cell.
        const QRect cell = all->visualItemRect(all->item(row, 1));
        QTest::mouseClick(all->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(all->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        QVERIFY(ClickButton(&w.window, "backButton"));
    }
    // Either way of picking a row has to return to page 0 with the search already run.
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(Child<QLineEdit>(&w.window, "nameEdit")->text(), name);
    QCOMPARE(Column(w.visits(), 0), numbers);
}

// The search is made before switching to the whole list, so the print has to use the searched
// name's visits and not the whole list. After printing, the window is back on page 0.
void TestTreatmentHistoryWindow::printShowsTheNameAndEveryVisit() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.search(QStringLiteral("ข้าวปั้น"));
    QVERIFY(ClickButton(&w.window, "allButton"));
    QVERIFY(ClickButton(&w.window, "printButton"));
    QCOMPARE(w.previews.size(), 1);
    QCOMPARE(Child<QStackedWidget>(&w.window, "pagesStack")->currentIndex(), 0);
    const ReportDocument& d = w.previews.first();
    QVERIFY(d.isValid());
    // The page header joins a fixed heading with the searched name.
    QVERIFY(BandTexts(d, 0, BandKind::PageHeader)
                .contains(QStringLiteral("ประวัติการเข้ารับการรักษา ของ : ข้าวปั้น")));
    const QStringList detail = BandTexts(d, 0, BandKind::Detail);
    // The label appears once per printed visit, so a count of 3 is the three visits found, V1 to
    // V3. Their texts then have to appear in voucher order.
    QCOMPARE(detail.count(QStringLiteral("อาการ")), 3);
    QVERIFY(detail.indexOf(QStringLiteral("V1")) < detail.indexOf(QStringLiteral("V2")));
    QVERIFY(detail.indexOf(QStringLiteral("V2")) < detail.indexOf(QStringLiteral("V3")));
    QVERIFY(detail.contains(QStringLiteral("สพ.ช.กล้า")));
    // V5 belongs to another name and must not be printed.
    QVERIFY(!detail.contains(QStringLiteral("V5")));
}

// The document is built straight from 30 visits, with no database and no window. When i is 7, the
// voucher is "VM0110" followed by 0007 and the day is 07. The golden text file beside this source
// has to match the dump exactly.
void TestTreatmentHistoryWindow::historyMatchesGoldenFile() {
    QList<RecordVisit> visits;
    for (int i = 1; i <= 30; ++i)
        visits.append({QStringLiteral("VM0110%1").arg(i, 4, 10, QLatin1Char('0')),
                       QStringLiteral("%1/03/2567").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("A01"), QStringLiteral("ข้าวปั้น"), QStringLiteral("สพ.ญ.ใจดี"),
                       ThaiNotes(i % 4 == 0 ? 260 : 40), ThaiNotes(60)});
    const ReportDocument d = TreatmentHistoryDocument(QStringLiteral("ข้าวปั้น"), visits);
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    CompareWithGolden(d.dump(),
                      GoldenFileBeside(__FILE__, QStringLiteral("treatment_history.txt")));
}

QTEST_MAIN(TestTreatmentHistoryWindow)
#include "test_treatment_history_window.moc"
