/*
 * Tests for the price-list window driven through its widgets: the search box, six choice radios,
 * two order radios, the grid, and the print and export buttons. Each test fills a temporary clinic
 * with products, opens a PriceListWindow on its context and reads results back through the grid's
 * model, the dialogs the clinic records and the files written to the data folder. Choosing a radio
 * or pressing Enter reruns the selection with the box's text. Clicking a grid cell copies a value
 * into the box, and a double-click searches by name. Print and export are enabled only while the
 * grid holds rows. The last test builds the main window to check which login levels may reach the
 * window's menu entry.
 */
#include "app/ui/main_window.h"
#include "common/cp874.h"
#include "common/export_writer.h"
#include "data/failure_report.h"
#include "registers/price_list.h"
#include "registers/ui/price_list_window.h"
#include "registers/ui/registers_windows.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// Every product gets balance 4.0 and unit ขวด, so only code, name and group differ between rows.
bool AddProduct(TempClinic& clinic, const QString& code, const QString& name,
                const QString& group) {
    return InsertRow(clinic, QStringLiteral("product"),
                     {{QStringLiteral("pro_no"), code},
                      {QStringLiteral("pro_name"), name},
                      {QStringLiteral("pro_group"), group},
                      {QStringLiteral("pro_unit"), QStringLiteral("ขวด")},
                      {QStringLiteral("pro_total"), 4.0}});
}

// The four products share names and groups in ways the choice tests rely on: A001 and A002 differ
// only by " 50%" and share group "10", B001 is in group "2" and F001 in "0". Returns false at the
// first insert that fails.
bool AddProducts(TempClinic& clinic) {
    return AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาถ่าย 50%"),
                      QStringLiteral("10")) &&
           AddProduct(clinic, QStringLiteral("A002"), QStringLiteral("ยาถ่าย"),
                      QStringLiteral("10")) &&
           AddProduct(clinic, QStringLiteral("B001"), QStringLiteral("แชมพู"),
                      QStringLiteral("2")) &&
           AddProduct(clinic, QStringLiteral("F001"), QStringLiteral("ค่าตรวจ"),
                      QStringLiteral("0"));
}

QTableView* Grid(QWidget* w) {
    return Child<QTableView>(w, "rowsTable");
}

// The grid as the user reads it: one "code name balance unit" text a row.
QStringList GridRows(QWidget* w) {
    QStringList rows;
    const QAbstractItemModel* model = Grid(w)->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList Headings(QWidget* w) {
    QStringList headings;
    const QAbstractItemModel* model = Grid(w)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        headings << model->headerData(c, Qt::Horizontal).toString();
    return headings;
}

// With twice set, a single click comes first and a double-click follows at the same cell centre,
// as a user's double-click does.
void ClickCell(QWidget* w, int row, int column, bool twice = false) {
    QTableView* grid = Grid(w);
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Types the text and then presses Enter, which runs the selection under the checked choice.
void Search(QWidget* w, const QString& text) {
    TypeText(Child<QLineEdit>(w, "searchEdit"), text);
    PressEnter(Child<QLineEdit>(w, "searchEdit"));
}

} // namespace

class TestPriceListWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensEmptyWithTheCursorInTheBox();
    void choicesTitleTheBoxAndSelect_data();
    void choicesTitleTheBoxAndSelect();
    void orderAndAnEmptySelection();
    void everyColumnShowsItsLongestValueWithoutScrolling();
    void clickCopiesTheChosenColumnDoubleClickSearchesTheName();
    void printPreviewsTheSelection();
    void exportWritesTheFileAndSaysSo();
    void exportOnAFullDiskSaysSo();
    void menuEntryFollowsTheLoginLevels_data();
    void menuEntryFollowsTheLoginLevels();

private:
    // The caller owns the shown window and it closes when the pointer goes out of scope at the end
    // of the test.
    std::unique_ptr<PriceListWindow> open(TempClinic& clinic) {
        auto window = std::make_unique<PriceListWindow>(clinic.ctx);
        window->show();
        return window;
    }
};

void TestPriceListWindow::opensEmptyWithTheCursorInTheBox() {
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    auto w = open(clinic);
    QCOMPARE(w->objectName(), QStringLiteral("Tfind_product_code"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์"));
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(),
             QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา"));
    QVERIFY(Child<QRadioButton>(w.get(), "search1Radio")->isChecked());
    QVERIFY(Child<QRadioButton>(w.get(), "order1Radio")->isChecked());
    QCOMPARE(Child<QRadioButton>(w.get(), "order1Radio")->text(), QStringLiteral("ชื่อ"));
    QCOMPARE(Child<QRadioButton>(w.get(), "order2Radio")->text(), QStringLiteral("รหัส"));
    QCOMPARE(Headings(w.get()), (QStringList{"รหัส", "รายการ", "จำนวนคงเหลือ", "หน่วยนับ"}));
    QCOMPARE(GridRows(w.get()), QStringList());
    QVERIFY(!IsEnabled(w.get(), "printButton"));
    QVERIFY(!IsEnabled(w.get(), "exportButton"));
    // Opening selects nothing, so the grid is empty, both buttons are off and the cursor waits in
    // the box.
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w.get(), "searchEdit"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestPriceListWindow::choicesTitleTheBoxAndSelect_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    using L = QStringList;
    // Name order is the default: "ยาถ่าย" sorts before "ยาถ่าย 50%", so A002 leads.
    QTest::newRow("1") << "search1Radio"
                       << "1. ชื่อ"
                       << "ชื่อสินค้า ที่ต้องการค้นหา"
                       << "ยาถ่าย" << L{"A002", "A001"};
    // The % in "50%" is matched as a plain character, so only A001 has it.
    QTest::newRow("2") << "search2Radio"
                       << "2. ส่วนของชื่อ"
                       << "ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา"
                       << "50%" << L{"A001"};
    // Lower-case "a0" still finds A001 and A002, in name order.
    QTest::newRow("3") << "search3Radio"
                       << "3. รหัส"
                       << "รหัสสินค้า ที่ต้องการค้นหา"
                       << "a0" << L{"A002", "A001"};
    // Name order puts ค่าตรวจ (F001) before แชมพู (B001), sorted by its ช and not by its leading
    // vowel, before ยาถ่าย 50% (A001).
    QTest::newRow("4") << "search4Radio"
                       << "4. ส่วนของรหัส"
                       << "ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา"
                       << "001" << L{"F001", "B001", "A001"};
    // The text "0" selects groups "10" and "0" but not "2".
    QTest::newRow("5") << "search5Radio"
                       << "5. กลุ่ม"
                       << "กลุ่มสินค้า ที่ต้องการค้นหา"
                       << "0" << L{"F001", "A002", "A001"};
    // Under "all" the box's text is ignored, so a name no product has still lists all four.
    QTest::newRow("6") << "search6Radio"
                       << "6. ทั้งหมด"
                       << "สินค้าทั้งหมด"
                       << "ไม่มีชื่อนี้" << L{"F001", "B001", "A002", "A001"};
}

void TestPriceListWindow::choicesTitleTheBoxAndSelect() {
    QFETCH(QString, radio);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    auto w = open(clinic);
    // The text is typed before the radio is clicked, so the click alone must run the selection
    // with it.
    TypeText(Child<QLineEdit>(w.get(), "searchEdit"), text);
    // Choosing runs the selection with the box's text; so does Enter.
    auto* button = w->findChild<QRadioButton*>(radio);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(), title);
    QStringList shown;
    for (const QString& row : GridRows(w.get()))
        shown << row.section(u'|', 0, 0);
    QCOMPARE(shown, codes);
    PressEnter(Child<QLineEdit>(w.get(), "searchEdit"));
    QCOMPARE(GridRows(w.get()).size(), codes.size());
    QVERIFY(IsEnabled(w.get(), "printButton"));
    QVERIFY(IsEnabled(w.get(), "exportButton"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestPriceListWindow::orderAndAnEmptySelection() {
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    // This service1 row takes 1.5 from A002's 4, so the grid shows 2.50.
    QVERIFY(InsertRow(clinic, QStringLiteral("service1"),
                      {{QStringLiteral("spr_no"), QStringLiteral("A002")},
                       {QStringLiteral("qty"), 1.5},
                       {QStringLiteral("stk_post"), 1.0}}));
    auto w = open(clinic);
    Search(w.get(), QStringLiteral("ยาถ่าย"));
    QCOMPARE(GridRows(w.get()), (QStringList{"A002|ยาถ่าย|2.50|ขวด", "A001|ยาถ่าย 50%|4.00|ขวด"}));
    // Order 2 sorts by code and takes effect at once, without a new search.
    QTest::mouseClick(Child<QRadioButton>(w.get(), "order2Radio"), Qt::LeftButton);
    QCOMPARE(GridRows(w.get()), (QStringList{"A001|ยาถ่าย 50%|4.00|ขวด", "A002|ยาถ่าย|2.50|ขวด"}));
    QVERIFY(IsEnabled(w.get(), "printButton"));

    // Nothing found: the grid empties and print and export go off again.
    Search(w.get(), QStringLiteral("ยาถ่าย%"));
    QCOMPARE(GridRows(w.get()), QStringList());
    QVERIFY(!IsEnabled(w.get(), "printButton"));
    QVERIFY(!IsEnabled(w.get(), "exportButton"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestPriceListWindow::everyColumnShowsItsLongestValueWithoutScrolling() {
    TempClinic clinic;
    // As long a code and name as the product table holds, a balance in the
    // millions and a long unit.
    const QString name = QStringLiteral("ยาฆ่าเชื้อชนิดน้ำสำหรับล้างแผลสุนัขและแมวขนาดใหญ่พิเศษ").left(50);
    QVERIFY(InsertRow(clinic, QStringLiteral("product"),
                      {{QStringLiteral("pro_no"), QStringLiteral("885123447870512")},
                       {QStringLiteral("pro_name"), name},
                       {QStringLiteral("pro_unit"), QStringLiteral("กล่องใหญ่")},
                       {QStringLiteral("pro_total"), 1234567.5}}));
    QVERIFY(AddProduct(clinic, QStringLiteral("A1"), QStringLiteral("ยา"), QStringLiteral("1")));
    auto w = open(clinic);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTableView* grid = Grid(w.get());
    const QAbstractItemModel* model = grid->model();
    // Waits until the grid has no horizontal scrolling, then requires every heading and every cell
    // to be narrower than its column.
    auto fits = [&](const QString& when) {
        QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(grid->fontMetrics().horizontalAdvance(heading) < grid->columnWidth(c),
                     qPrintable(when + heading));
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString text = model->index(r, c).data().toString();
                QVERIFY2(grid->fontMetrics().horizontalAdvance(text) < grid->columnWidth(c),
                         qPrintable(when + text));
            }
        }
    };
    // Checked while the grid is still empty, so the columns are sized for the longest values
    // before any row is shown.
    fits(QStringLiteral("empty: "));
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search6Radio"), Qt::LeftButton);
    QCOMPARE(GridRows(w.get()).size(), 2);
    fits(QStringLiteral("every product: "));
    // A short selection keeps the columns where they were.
    const int nameWidth = grid->columnWidth(1);
    Search(w.get(), QStringLiteral("ยา"));
    QCOMPARE(GridRows(w.get()).size(), 2);
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search3Radio"), Qt::LeftButton);
    Search(w.get(), QStringLiteral("A1"));
    QCOMPARE(GridRows(w.get()).size(), 1);
    QCOMPARE(grid->columnWidth(1), nameWidth);
    fits(QStringLiteral("one product: "));
}

void TestPriceListWindow::clickCopiesTheChosenColumnDoubleClickSearchesTheName() {
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    auto w = open(clinic);
    auto* box = Child<QLineEdit>(w.get(), "searchEdit");
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search5Radio"), Qt::LeftButton);
    Search(w.get(), QStringLiteral("10"));
    QCOMPARE(GridRows(w.get()).size(), 2);
    // Under the group choice a click on any cell copies the row's group.
    ClickCell(w.get(), 1, 0);
    QCOMPARE(box->text(), QStringLiteral("10"));
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search6Radio"), Qt::LeftButton);
    QCOMPARE(GridRows(w.get()).size(), 4);
    ClickCell(w.get(), 0, 2);
    QCOMPARE(box->text(), QStringLiteral("10")); // "everything" compares nothing
    // The box is emptied so that "part of code" matches every code and lists all four rows.
    TypeText(box, QString());
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search4Radio"), Qt::LeftButton);
    QCOMPARE(GridRows(w.get()).size(), 4);
    ClickCell(w.get(), 1, 1); // "แชมพู" by its ช, after "ค่าตรวจ"
    QCOMPARE(box->text(), QStringLiteral("B001"));

    // A double-click looks the row's name up: choice 1, the name in the box.
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search6Radio"), Qt::LeftButton);
    // Found by text, not by position, since under "all" the rows stand in name order.
    const int row = GridRows(w.get()).indexOf(QStringLiteral("A002|ยาถ่าย|4.00|ขวด"));
    QVERIFY(row >= 0);
    // The double-click lands on the unit column, showing that any cell leads to the row's name.
    ClickCell(w.get(), row, 3, true);
    QVERIFY(Child<QRadioButton>(w.get(), "search1Radio")->isChecked());
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(),
             QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา"));
    QCOMPARE(box->text(), QStringLiteral("ยาถ่าย"));
    QCOMPARE(GridRows(w.get()), (QStringList{"A002|ยาถ่าย|4.00|ขวด", "A001|ยาถ่าย 50%|4.00|ขวด"}));
}

void TestPriceListWindow::printPreviewsTheSelection() {
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    auto w = open(clinic);
    std::optional<ReportDocument> shown;
    // The preview callback keeps a copy of the document instead of showing it, so its texts can be
    // read.
    w->setPreview([&](const ReportDocument& doc) { shown = doc; });
    Search(w.get(), QStringLiteral("ยาถ่าย"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("printButton")));
    QVERIFY(shown);
    QVERIFY2(shown->isValid(), qPrintable(shown->errors().join(u'\n')));
    const QStringList texts = shown->texts();
    // The selection, in the grid's order, and the total of its balances.
    QVERIFY(texts.indexOf(QStringLiteral("A002")) < texts.indexOf(QStringLiteral("A001")));
    QVERIFY(!texts.contains(QStringLiteral("B001")));
    // The total is the last text: both selected rows have balance 4, so 4 + 4 = 8.00.
    QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("รวม"))), (QStringList{"รวม", "8.00"}));
}

void TestPriceListWindow::exportWritesTheFileAndSaysSo() {
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    // ✓ is outside code page 874 and is written as "?"; Z9 joins group "10" with A001 and A002.
    QVERIFY(AddProduct(clinic, QStringLiteral("Z9"), QStringLiteral("ยา✓"), QStringLiteral("10")));
    auto w = open(clinic);
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search5Radio"), Qt::LeftButton);
    Search(w.get(), QStringLiteral("10"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("exportButton")));

    const QString path = clinic.session.dataFile(kPriceListExportFile);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text;
    QVERIFY(DecodeCp874(file.readAll(), &text));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Three heading lines, three rows of group "10", two trailing lines, and the empty string
    // after the final CR LF.
    QCOMPARE(lines.size(), 3 + 3 + 2 + 1); // the last CR LF leaves an empty tail
    // By name: "ยา✓" before "ยาถ่าย", whose ถ is a letter.
    QVERIFY(lines.at(3).startsWith(QStringLiteral("\"Z9\",\"ยา?\"")));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("\"A002\",\"ยาถ่าย\",\"10\"")));
    // The done message is followed by a note giving the count of changed values, the file path and
    // the file row holding the first change, row 4 for Z9.
    QCOMPARE(clinic.dialogs.texts(),
             (QStringList{kPriceListExportDone,
                          QStringLiteral("มี 1 ค่าที่มีอักขระนอกรหัสภาษาไทย 874 จึงเขียนเป็น \"?\" ในแฟ้ม ") +
                              QDir::toNativeSeparators(path) +
                              QStringLiteral(" (ค่าแรกอยู่แถวที่ 4) ข้อมูลในฐานข้อมูลไม่เปลี่ยนแปลง")}));
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("information"));

    // Without such characters the user hears only that it is done.
    clinic.dialogs.clear();
    // Under the group choice "2" selects only B001, whose values code page 874 can hold, so no
    // note follows.
    Search(w.get(), QStringLiteral("2"));
    QCOMPARE(GridRows(w.get()).size(), 1);
    QVERIFY(ClickButton(w.get(), QStringLiteral("exportButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{kPriceListExportDone});
}

// The disk is full: the user reads that in Thai, the system's words are in
// the details and the log, and the older file stays.
void TestPriceListWindow::exportOnAFullDiskSaysSo() {
    // Writing through a link to /dev/full fails with ENOSPC, the error a full disk gives.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full, a device every write to fails as on a full disk");
    TempClinic clinic;
    QVERIFY(AddProducts(clinic));
    // Failures are then logged into the data folder, where the log is read below.
    clinic.db.setLogFolder(clinic.dataFolder());
    const QString path = clinic.session.dataFile(kPriceListExportFile);
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();
    // The export writes its temporary file first; linking that name to /dev/full makes the write
    // fail before the older file is replaced.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), ExportTempName(path)));
    auto w = open(clinic);
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search5Radio"), Qt::LeftButton);
    Search(w.get(), QStringLiteral("10"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("exportButton")));

    QCOMPARE(clinic.dialogs.shown.size(), 1);
    const auto shown = clinic.dialogs.shown.first();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    QCOMPARE(shown.text,
             QStringLiteral("ไม่สามารถเขียนแฟ้ม %1 ได้\n").arg(QDir::toNativeSeparators(path)) +
                 ExportFailureText(ENOSPC));
    QVERIFY2(!shown.details.isEmpty(), qPrintable(shown.text));
    QFile log(clinic.dataFolder() + QLatin1Char('/') + FailureLogName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The fourth tab-separated field of the log line must name the failure as disk-full.
    QCOMPARE(QString::fromUtf8(log.readAll()).section(QLatin1Char('\t'), 3, 3),
             QStringLiteral("disk-full"));
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older"));
    // exists follows a link to /dev/full and would be true, so isSymLink also checks that the
    // dangling temporary link was removed.
    QVERIFY(!QFileInfo::exists(ExportTempName(path)) &&
            !QFileInfo(ExportTempName(path)).isSymLink());
}

void TestPriceListWindow::menuEntryFollowsTheLoginLevels_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("usable");
    // Only levels 1 and 2 may use the entry; 0, 3, 4 and 5 may not.
    QTest::newRow("nobody") << 0 << false;
    QTest::newRow("1 admin") << 1 << true;
    QTest::newRow("2 supervisor") << 2 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("4 stock") << 4 << false;
    QTest::newRow("5 counter") << 5 << false;
}

void TestPriceListWindow::menuEntryFollowsTheLoginLevels() {
    QFETCH(int, level);
    QFETCH(bool, usable);
    TempClinic clinic;
    WindowRegistry registry;
    AddRegistersWindows(registry);
    MainWindow main(clinic.ctx, registry);
    main.setExitBackupEnabled(false);
    clinic.session.user_level = level;
    // Rights are applied after the level is set, since the menu reads the session level when this
    // runs.
    main.applyMenuRights();
    QAction* entry = main.action(QStringLiteral("priceListAction"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("ทะเบียน ทะเบียน ยา - เวชภัณฑ์"));
    QMenu* reports = main.menu(QStringLiteral("stockReportsMenu"));
    // The entry counts as usable only when both it and its reports menu are enabled.
    QCOMPARE(reports->menuAction()->isEnabled() && entry->isEnabled(), usable);
    if (!usable)
        return;
    // Triggering the entry opens exactly one MDI subwindow that holds the price-list window.
    entry->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QWidget* opened = main.mdiArea()->subWindowList().first()->widget();
    QCOMPARE(opened->objectName(), QStringLiteral("Tfind_product_code"));
    QVERIFY(qobject_cast<PriceListWindow*>(opened));
}

QTEST_MAIN(TestPriceListWindow)
#include "test_price_list_window.moc"
