// The animal list as a user works it: the six ways of finding animals and the
// two sorts, the buttons that need a result, picking from the grid, the
// printed list and the spreadsheet file.
#include "export_lines.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/ui/animal_list_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Codes and names sort differently; "C_01" tells a literal "_" from any character.
void Seed(TempClinic& clinic) {
    // Each list gives code, name, owner and kind in that order; B010's kind contains "สุนัข", so a
    // kind search for it finds two animals.
    const QList<QStringList> animals{{"A001", "ข้าวปั้น", "คุณสมใจ", "สุนัข"},
                                     {"A002", "ปั้นแป้ง", "คุณมานี", "แมว"},
                                     {"B010", "ถั่ว", "คุณชูใจ", "สุนัขพันธุ์ไทย"},
                                     {"C_01", "ส้ม", "คุณปิติ", "นก"},
                                     {"CX01", "มะม่วง", "คุณวีระ", "กระต่าย"}};
    for (const QStringList& a : animals)
        QVERIFY(InsertRow(
            clinic, "cust_animal",
            {{"cust_no", a[0]}, {"cust_name", a[1]}, {"cust_owner", a[2]}, {"cust_type", a[3]}}));
}

// Reads column 0 of every row in grid order, so a comparison checks both which animals are listed
// and their order.
QStringList Codes(QTableWidget* table) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text();
    return out;
}

// Qt's item views take a double click as the second click of a pair.
void DoubleClickCell(QTableWidget* grid, int row) {
    // Both clicks land at the center of the row's first cell, the code column.
    const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Wraps the window, built with a fixed date so the printed header's date is known in advance. The
// preview is replaced so that printing appends each document to previews instead of showing it.
struct Window {
    explicit Window(TempClinic& clinic) : window(clinic.ctx, QDate(2024, 2, 15)) {
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    QTableWidget* grid() { return Child<QTableWidget>(&window, "animalsTable"); }
    QLineEdit* box() { return Child<QLineEdit>(&window, "searchEdit"); }
    // Choice 3 clicks "search3Radio"; the text is typed and Enter is pressed, which the tests rely
    // on to run the search.
    void find(int choice, const QString& text) {
        QTest::mouseClick(
            Child<QRadioButton>(&window, qPrintable(QStringLiteral("search%1Radio").arg(choice))),
            Qt::LeftButton);
        TypeText(box(), text);
        PressEnter(box());
    }
    AnimalListWindow window;
    QList<ReportDocument> previews;
};

} // namespace

class TestAnimalListWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choicesFindTheirAnimals_data();
    void choicesFindTheirAnimals();
    void buttonsNeedAResult();
    void gridPicksNameOrCode_data();
    void gridPicksNameOrCode();
    void doubleClickSearchesThatName();
    void printNumbersTheListedAnimals();
    void exportWritesTheListedAnimals_data();
    void exportWritesTheListedAnimals();
    void listMatchesGoldenFile();
};

// Each row gives the label the window must show and the codes in the order it must list them.
// "ปั้น" begins A002's name but sits inside A001's, and "C_" would also match CX01 if the
// underscore acted as a one-character wildcard.
void TestAnimalListWindow::choicesFindTheirAnimals_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("name begins") << 1 << "ข้าว" << false << "ชื่อสัตว์ ที่ต้องการค้นหา"
                                 << QStringList{"A001"};
    QTest::newRow("name: a middle fragment is no beginning")
        << 1 << "ปั้น" << false << "ชื่อสัตว์ ที่ต้องการค้นหา" << QStringList{"A002"};
    QTest::newRow("part of the name finds the middle")
        << 2 << "ปั้น" << false << "ส่วนหนึ่งของชื่อสัตว์ ที่ต้องการค้นหา" << QStringList{"A001", "A002"};
    QTest::newRow("code begins, sorted by name")
        << 3 << "A00" << false << "รหัสสัตว์ ที่ต้องการค้นหา" << QStringList{"A001", "A002"};
    QTest::newRow("an underscore is itself")
        << 3 << "C_" << false << "รหัสสัตว์ ที่ต้องการค้นหา" << QStringList{"C_01"};
    QTest::newRow("part of the code, sorted by code")
        << 4 << "01" << true << "ส่วนหนึ่งของรหัสสัตว์ ที่ต้องการค้นหา"
        << QStringList{"A001", "B010", "CX01", "C_01"};
    QTest::newRow("kind anywhere")
        << 5 << "สุนัข" << false << "ประเภทสัตว์ ที่ต้องการค้นหา" << QStringList{"A001", "B010"};
    // Choice 6 lists every animal whatever the box holds, so "zzz" still returns all five.
    QTest::newRow("all by name, the text ignored")
        << 6 << "zzz" << false << "ทั้งหมด" << QStringList{"A001", "B010", "A002", "CX01", "C_01"};
    QTest::newRow("all by code") << 6 << "" << true << "ทั้งหมด"
                                 << QStringList{"A001", "A002", "B010", "CX01", "C_01"};
}

// Search 1 is checked when the window opens; the code sort is clicked before searching only for
// the rows that expect code order.
void TestAnimalListWindow::choicesFindTheirAnimals() {
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(bool, byCode);
    QFETCH(QString, label);
    QFETCH(QStringList, codes);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QVERIFY(Child<QRadioButton>(&w.window, "search1Radio")->isChecked());
    if (byCode)
        QTest::mouseClick(Child<QRadioButton>(&w.window, "sortCodeRadio"), Qt::LeftButton);
    w.find(choice, text);
    QCOMPARE(Child<QLabel>(&w.window, "searchLabel")->text(), label);
    QCOMPARE(Codes(w.grid()), codes);
    QCOMPARE(w.window.windowTitle(), QStringLiteral("ค้นหา่"));
    // Switching the sort runs the search again in the other order.
    QTest::mouseClick(Child<QRadioButton>(&w.window, byCode ? "sortNameRadio" : "sortCodeRadio"),
                      Qt::LeftButton);
    // After a switch to code order the list must be ascending: QString compares UTF-16 values, so
    // CX01 precedes C_01 because 'X' sorts before '_'. Sorting both lists then shows the same
    // animals came back.
    QStringList sorted = Codes(w.grid());
    if (!byCode)
        QVERIFY(std::is_sorted(sorted.cbegin(), sorted.cend()));
    std::sort(sorted.begin(), sorted.end());
    QStringList expected = codes;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted, expected);
}

// Both buttons start disabled, turn on after a search with a hit and go off again after one that
// finds nothing.
void TestAnimalListWindow::buttonsNeedAResult() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    auto* print = Child<QPushButton>(&w.window, "printButton");
    auto* exportButton = Child<QPushButton>(&w.window, "exportButton");
    QVERIFY(!print->isEnabled());
    QVERIFY(!exportButton->isEnabled());
    w.find(1, "ถั่ว");
    QVERIFY(print->isEnabled());
    QVERIFY(exportButton->isEnabled());
    w.find(1, "ไม่มีชื่อนี้");
    QCOMPARE(w.grid()->rowCount(), 0);
    QVERIFY(!print->isEnabled());
    QVERIFY(!exportButton->isEnabled());
}

// The code search for "A" sorted by name lists A001 then A002, so row 1 is A002; only the name
// column puts the name in the box, and the others put the code.
void TestAnimalListWindow::gridPicksNameOrCode_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("name column") << 1 << "ปั้นแป้ง";
    QTest::newRow("code column") << 0 << "A002";
    QTest::newRow("owner column gives the code") << 2 << "A002";
}

void TestAnimalListWindow::gridPicksNameOrCode() {
    QFETCH(int, column);
    QFETCH(QString, text);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.find(3, "A");
    const QRect cell = w.grid()->visualItemRect(w.grid()->item(1, column));
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.box()->text(), text);
}

// A double click puts the name in the box but keeps choice 6, so all five rows stay; searching
// that name by choice 1 and double-clicking again leaves A002 alone.
void TestAnimalListWindow::doubleClickSearchesThatName() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.find(6, "");
    const int row = Codes(w.grid()).indexOf("A002");
    DoubleClickCell(w.grid(), row);
    QCOMPARE(w.box()->text(), QStringLiteral("ปั้นแป้ง"));
    // "ทั้งหมด" is still chosen: all animals again, not only the one.
    QCOMPARE(Codes(w.grid()).size(), 5);
    w.find(1, w.box()->text());
    DoubleClickCell(w.grid(), 0);
    QCOMPARE(Codes(w.grid()), QStringList{"A002"});
}

// The kind search yields A001 and B010; each detail row reads number, code, name, owner and kind,
// with the numbers counted from 1.
void TestAnimalListWindow::printNumbersTheListedAnimals() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    w.find(5, "สุนัข");
    QVERIFY(ClickButton(&w.window, "printButton"));
    QCOMPARE(w.previews.size(), 1);
    const ReportDocument& d = w.previews.first();
    QVERIFY(d.isValid());
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    QVERIFY(header.contains(QStringLiteral("ทะเบียนสัตว์")));
    QVERIFY(header.contains(QStringLiteral("15/02/2567")));
    QCOMPARE(BandTexts(d, 0, BandKind::Detail),
             (QStringList{"1", "A001", "ข้าวปั้น", "คุณสมใจ", "สุนัข", "2", "B010", "ถั่ว", "คุณชูใจ",
                          "สุนัขพันธุ์ไทย"}));
    QVERIFY(BandTexts(d, 0, BandKind::PageFooter).contains(QStringLiteral("หน้า")));
}

void TestAnimalListWindow::exportWritesTheListedAnimals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "ถั่ว"
                           << R"("B010","ถั่ว","คุณชูใจ","สุนัขพันธุ์ไทย")";
    // A quote in a value is doubled, so the line still holds four values.
    QTest::newRow("quoted nickname") << R"(ถั่ว "ดำ")"
                                     << R"("B010","ถั่ว ""ดำ""","คุณชูใจ","สุนัขพันธุ์ไทย")";
    QTest::newRow("comma inside") << "ถั่ว, ดำ"
                                  << R"("B010","ถั่ว, ดำ","คุณชูใจ","สุนัขพันธุ์ไทย")";
}

// B010 is renamed through a bound parameter so quotes and commas reach the table unchanged. The
// file must hold a header line, an empty line, the column titles, the data line and two
// single-space lines.
void TestAnimalListWindow::exportWritesTheListedAnimals() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    TempClinic clinic;
    Seed(clinic);
    QVERIFY(clinic.exec("update cust_animal set cust_name = :cust_name where cust_no = 'B010'",
                        {{"cust_name", name}}));
    Window w(clinic);
    w.find(3, "B");
    QVERIFY(ClickButton(&w.window, "exportButton"));
    QCOMPARE(clinic.dialogs.lastText(),
             QStringLiteral("Export ข้อมูล TO : Report_Animal.csv เรียบร้อยแล้ว..."));
    QCOMPARE(ReadExportLines(clinic.session.dataFile(QStringLiteral("Report_Animal.csv"))),
             (QStringList{"<Keltrin Velmora 2.0>", "", "รหัสสัตว์ , ชื่อสัตว์ , ชื่อเจ้าของ , ประเภท  ", line,
                          " ", " "}));
}

// Sixty animals, enough for more than one page; arg(i, 4, 10, '0') turns 7 into "A0007", odd
// numbers are dogs and even numbers cats, and the dump must match the golden file beside this
// source.
void TestAnimalListWindow::listMatchesGoldenFile() {
    QList<ListedAnimal> animals;
    for (int i = 1; i <= 60; ++i)
        animals.append({QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("ข้าวปั้น %1").arg(i), QStringLiteral("คุณสมใจ ใจดี"),
                        i % 2 ? QStringLiteral("สุนัข") : QStringLiteral("แมว")});
    const ReportDocument d = AnimalListDocument(animals, QStringLiteral("15/02/2567"));
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, QStringLiteral("animal_list.txt")));
}

QTEST_MAIN(TestAnimalListWindow)
#include "test_animal_list_window.moc"
