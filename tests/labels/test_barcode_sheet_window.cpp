// The barcode label window: picking the product, the sheets' positions, the
// choices beside the pages, and what its six print buttons hand the sheets.
#include "app/ui/main_window.h"
#include "common/ui/column_box.h"
#include "label_scan.h"
#include "labels/barcode_sheet.h"
#include "labels/ui/barcode_sheet_window.h"
#include "labels/ui/labels_windows.h"
#include "print/ui/barcode_view.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// These are twelve digits. With the automatic digit on, the window shows 8857106460458. The digits
// weigh 1, 3, 1, 3 and so on: 30 + 3 × 24 = 102, so the check digit is 10 − 2 = 8.
const QString kEanProduct = QStringLiteral("885710646045");

// By name they list ABC, the EAN product ("แชมพู" by its ช), VM2566, then
// AB12; by code the EAN product comes first.
bool AddProducts(TempClinic& clinic) {
    const struct {
        const char* code;
        const char* name;
        double price;
    } products[] = {
        {"885710646045", "แชมพูกำจัดเห็บหมัด", 1250},
        {"VM2566", "ยาถ่ายพยาธิ", 85.5},
        {"AB12", "ยาหยอดตา", 120},
        {"ABC", "ค่าตรวจ", 200},
    };
    // The first failed insert stops the loop and returns false, so a partly filled list fails
    // open().
    for (const auto& p : products)
        if (!InsertRow(clinic, QStringLiteral("product"),
                       {{QStringLiteral("pro_no"), QString::fromUtf8(p.code)},
                        {QStringLiteral("pro_name"), QString::fromUtf8(p.name)},
                        {QStringLiteral("pro_sprice"), p.price}}))
            return false;
    return true;
}

// A clinic with the window open on it; what the window printed last is kept
// instead of a preview.
struct Desk {
    TempClinic clinic;
    // window is declared after clinic, so it is destroyed first, while the clinic context it was
    // given still exists.
    std::unique_ptr<BarcodeSheetWindow> window;
    // printed stays empty until a print button hands over a document. Tests reset it to tell
    // whether a later press printed anything.
    std::optional<ReportDocument> printed;

    // The preview hook stores a copy of each document instead of showing it. The hook captures
    // this, so the Desk must stay where it is while the window lives. Passing false leaves the
    // product list empty.
    bool open(bool withProducts = true) {
        if (withProducts && !AddProducts(clinic))
            return false;
        window = std::make_unique<BarcodeSheetWindow>(clinic.ctx);
        window->setPreview([this](const ReportDocument& doc) { printed = doc; });
        window->show();
        return true;
    }
};

QWidget* Page(QWidget* w, const char* name) {
    return Child<QWidget>(w, name);
}

// Every check box on a sheet page is one sticker position.
QList<QCheckBox*> Positions(QWidget* w, const char* page) {
    return Page(w, page)->findChildren<QCheckBox*>();
}

// Each ticked box adds 1, because a true bool converts to 1.
int Ticked(QWidget* w, const char* page) {
    int n = 0;
    for (const QCheckBox* check : Positions(w, page))
        n += check->isChecked();
    return n;
}

// Shows the page and clicks the box, as the user does.
void ClickPosition(QWidget* w, const char* page, int position) {
    Child<QTabWidget>(w, "pagesTabs")->setCurrentWidget(Page(w, page));
    auto* check = Child<QCheckBox>(Page(w, page),
                                   qPrintable(QStringLiteral("position%1Check").arg(position)));
    // The click lands on the box's centre and toggles it, so a ticked position becomes unticked.
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
}

void ClickRadio(QWidget* w, const char* name) {
    auto* radio = Child<QRadioButton>(w, name);
    // On its round mark: a radio button wider than its caption takes no
    // click in the blank beyond it.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
}

// Prints from the page that holds the button, as the user does.
void Print(QWidget* w, const char* page, const char* button) {
    // The button's page is made current first, and then the button is clicked anywhere under the
    // window.
    Child<QTabWidget>(w, "pagesTabs")->setCurrentWidget(Page(w, page));
    QVERIFY(ClickButton(w, QString::fromLatin1(button)));
}

// Typing and then pressing Enter takes the first product that begins with the text, under the
// chosen search kind.
void Search(QWidget* w, const QString& text) {
    auto* box = Child<QLineEdit>(w, "searchEdit");
    TypeText(box, text);
    PressEnter(box);
}

// This reads the read-only code box, which holds the code the print buttons encode.
QString Code(QWidget* w) {
    return Child<QLineEdit>(w, "codeEdit")->text();
}

} // namespace

class TestBarcodeSheetWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheProductsWithEveryPositionTicked();
    void laterShowsKeepTheUsersPositions();
    void takingTheProduct_data();
    void takingTheProduct();
    void automaticDigitCompletesTheCodeThatScans();
    void printButtonsCheckTheCode_data();
    void printButtonsCheckTheCode();
    void printHandsTheChoicesToTheSheet();
    void marginsReachOnlyTheStickerSheets();
    void stickersThatCannotPrintAreLeftOut();
    void emptyProductListRefusesBothKinds();
    void menuEntryFollowsTheLoginLevels_data();
    void menuEntryFollowsTheLoginLevels();
};

// On opening, the product page is current and all 84 positions are ticked (30 on A4, 30 on A9, 24
// on A10). The search is by name, so ABC, first by name, is taken. The code and name boxes are
// read-only, and focus is in the search box.
void TestBarcodeSheetWindow::opensOnTheProductsWithEveryPositionTicked() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    QCOMPARE(w->objectName(), QStringLiteral("Tprint_barcode"));
    QCOMPARE(w->windowTitle(), QStringLiteral("สร้างรหัสบาร์โค๊ดเอง"));
    auto* tabs = Child<QTabWidget>(w, "pagesTabs");
    QCOMPARE(tabs->currentWidget(), Page(w, "productPage"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // The captions are compared as they are, including the trailing blanks.
    QCOMPARE(captions, (QStringList{"ข้อมูลสินค้า", "พิมพ์ขนาด A4 ", "พิมพ์ขนาด A9 ", "พิมพ์ขนาด A10"}));
    QCOMPARE(Child<QLabel>(Page(w, "a9Page"), "sheetTitleLabel")->text(),
             QStringLiteral("ป้ายสติกเกอร์อเนกประสงค์ ขนาด A4 / A9"));

    // 84 boxes, every one ticked, laid out as the stickers lie.
    QCOMPARE(Positions(w, "a4Page").size(), 30);
    QCOMPARE(Positions(w, "a9Page").size(), 30);
    QCOMPARE(Positions(w, "a10Page").size(), 24);
    QCOMPARE(Ticked(w, "a4Page") + Ticked(w, "a9Page") + Ticked(w, "a10Page"), 84);
    tabs->setCurrentWidget(Page(w, "a10Page"));
    auto at = [&](int p) {
        return Child<QCheckBox>(Page(w, "a10Page"),
                                qPrintable(QStringLiteral("position%1Check").arg(p)))
            ->mapTo(w, QPoint(0, 0));
    };
    // Positions 1 to 3 share a row from left to right, and 4 starts the next row under 1, so the
    // 24 A10 stickers lie three to a row.
    QCOMPARE(at(2).y(), at(1).y());
    QVERIFY(at(2).x() > at(1).x() && at(3).x() > at(2).x());
    QCOMPARE(at(4).x(), at(1).x());
    QVERIFY(at(4).y() > at(1).y() && at(24).y() > at(21).y());
    tabs->setCurrentIndex(0);

    // The first product by name, its code as the samples draw it.
    QVERIFY(Child<QRadioButton>(w, "search2Radio")->isChecked());
    QCOMPARE(Child<QRadioButton>(w, "search1Radio")->text(), QStringLiteral("รหัส"));
    QCOMPARE(Child<QRadioButton>(w, "search2Radio")->text(), QStringLiteral("ชื่อ"));
    QCOMPARE(Child<QLabel>(w, "searchTitleLabel")->text(), QStringLiteral("ต้องการค้นหา"));
    // No sort-order group exists; the search kind alone sets the list order.
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("orderByGroup")));
    QCOMPARE(Code(w), QStringLiteral("ABC"));
    QCOMPARE(Child<QLineEdit>(w, "nameEdit")->text(), QStringLiteral("ค่าตรวจ"));
    QVERIFY(Child<QLineEdit>(w, "codeEdit")->isReadOnly());
    QVERIFY(Child<QLineEdit>(w, "nameEdit")->isReadOnly());
    QCOMPARE(Child<BarcodeView>(w, "code128View")->code(), QStringLiteral("ABC"));
    // A code made of letters gives no EAN-13, so that view stays empty.
    QCOMPARE(Child<BarcodeView>(w, "ean13View")->code(), QString()); // no EAN-13 of letters
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w, "searchEdit"));

    QVERIFY(Child<QRadioButton>(w, "autoDigitOffRadio")->isChecked());
    QVERIFY(Child<QRadioButton>(w, "rulesOffRadio")->isChecked());
    QVERIFY(Child<QRadioButton>(w, "textNameAndPriceRadio")->isChecked());
    QCOMPARE(Child<QLineEdit>(w, "topEdit")->text(), QStringLiteral("2"));
    QCOMPARE(Child<QLineEdit>(w, "leftEdit")->text(), QStringLiteral("6"));
    // The top margin box takes at most three characters.
    QCOMPARE(ColumnLimitOf(Child<QLineEdit>(w, "topEdit")), 3);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

// Three clicks untick positions 2 and 5 on A4 and position 24 on A10. Hiding and showing again
// must not tick them back: 30 − 2 = 28, 24 − 1 = 23, and A9 keeps all 30.
void TestBarcodeSheetWindow::laterShowsKeepTheUsersPositions() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    ClickPosition(w, "a4Page", 2);
    ClickPosition(w, "a4Page", 5);
    ClickPosition(w, "a10Page", 24);
    w->hide();
    w->show();
    QCOMPARE(Ticked(w, "a4Page"), 28);
    QVERIFY(!Child<QCheckBox>(Page(w, "a4Page"), "position2Check")->isChecked());
    QVERIFY(!Child<QCheckBox>(Page(w, "a4Page"), "position5Check")->isChecked());
    QCOMPARE(Ticked(w, "a10Page"), 23);
    QCOMPARE(Ticked(w, "a9Page"), 30);
}

// A failed search takes no product and clears the code and name boxes. Row 2 by name is VM2566. By
// code the order is 885710646045, AB12, ABC, VM2566, so row 2 is ABC and "AB" finds AB12 first.
void TestBarcodeSheetWindow::takingTheProduct_data() {
    QTest::addColumn<QString>("radio");  // empty: by name, as it opens
    QTest::addColumn<QString>("typed");  // null: no Enter in the box
    QTest::addColumn<int>("clickedRow"); // -1: no click
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::newRow("by code the list starts elsewhere")
        << "search1Radio" << QString() << -1 << kEanProduct << "แชมพูกำจัดเห็บหมัด"
        << "";
    QTest::newRow("Enter: the first name beginning so") << ""
                                                        << "ยาห" << -1 << "AB12"
                                                        << "ยาหยอดตา"
                                                        << "ยาห";
    QTest::newRow("Enter: the first code beginning so") << "search1Radio"
                                                        << "AB" << -1 << "AB12"
                                                        << "ยาหยอดตา"
                                                        << "AB";
    QTest::newRow("a click by name copies the name") << "" << QString() << 2 << "VM2566"
                                                     << "ยาถ่ายพยาธิ"
                                                     << "ยาถ่ายพยาธิ";
    QTest::newRow("a click by code copies the code") << "search1Radio" << QString() << 2 << "ABC"
                                                     << "ค่าตรวจ"
                                                     << "ABC";
    QTest::newRow("nothing begins so: nothing taken") << ""
                                                      << "zzz" << -1 << ""
                                                      << ""
                                                      << "zzz";
}

void TestBarcodeSheetWindow::takingTheProduct() {
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(int, clickedRow);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, box);
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    if (!radio.isEmpty())
        ClickRadio(w, qPrintable(radio));
    if (!typed.isNull())
        Search(w, typed);
    if (clickedRow >= 0) {
        auto* grid = Child<QTableView>(w, "rowsTable");
        // The click goes to the centre of column 1 of the row, in the grid's viewport, as a user
        // would click.
        const QPoint cell = grid->visualRect(grid->model()->index(clickedRow, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    QCOMPARE(Code(w), code);
    QCOMPARE(Child<QLineEdit>(w, "nameEdit")->text(), name);
    QCOMPARE(Child<QLineEdit>(w, "searchEdit")->text(), box);
    QCOMPARE(Child<BarcodeView>(w, "code128View")->code(), code);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

// The automatic digit completes only the twelve-digit code. VM2566 stays as it is, and turning the
// option off restores the twelve digits.
void TestBarcodeSheetWindow::automaticDigitCompletesTheCodeThatScans() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    ClickRadio(w, "search1Radio");
    QCOMPARE(Code(w), kEanProduct);
    ClickRadio(w, "autoDigitOnRadio");
    QCOMPARE(Code(w), QStringLiteral("8857106460458"));
    QCOMPARE(Child<BarcodeView>(w, "ean13View")->code(), QStringLiteral("8857106460458"));
    // Another product is completed as it is taken.
    Search(w, QStringLiteral("VM"));
    QCOMPARE(Code(w), QStringLiteral("VM2566"));
    Search(w, QStringLiteral("88"));
    QCOMPARE(Code(w), QStringLiteral("8857106460458"));

    Print(w, "a4Page", "printA4EAN13Button");
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QVERIFY(desk.printed.has_value());
    const ReportDocument& doc = *desk.printed;
    // All 30 A4 positions are ticked, so 30 barcodes are laid out.
    QCOMPARE(ItemsOf(doc, PlacedItem::Kind::Barcode).size(), 30);
    // The scan comes after the layout checks so that those still run where zbarimg is missing. The
    // last step then runs only when the scanner is present.
    VELMORA_REQUIRE_SCANNER();
    const QStringList scanned = ScanBarcodes(doc);
    QCOMPARE(scanned, QStringList(30, QStringLiteral("EAN-13:8857106460458")));

    ClickRadio(w, "autoDigitOffRadio");
    QCOMPARE(Code(w), kEanProduct);
}

// EAN-13 needs 13 digits, so twelve digits or letters are refused. Code 128 prints codes of 12, 4
// and 6 characters and refuses 13 and 3. The A4 sheet is 210 × 297 mm; the A9 and A10 sticker
// sheets are 160 × 220 mm.
void TestBarcodeSheetWindow::printButtonsCheckTheCode_data() {
    QTest::addColumn<QString>("code"); // searched by code
    QTest::addColumn<bool>("autoDigit");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message"); // empty: the sheet prints
    QTest::addColumn<QSizeF>("paper");
    const QString ean = kEan13LengthMessage;
    const QString even = kCode128LengthMessage;
    const QSizeF sticker(160, 220);
    QTest::newRow("EAN-13 of 12 digits") << kEanProduct << false << "a4Page"
                                         << "printA4EAN13Button" << ean << QSizeF();
    QTest::newRow("EAN-13 completed") << kEanProduct << true << "a10Page"
                                      << "printA10EAN13Button"
                                      << "" << sticker;
    QTest::newRow("EAN-13 of letters") << "VM2566" << false << "a9Page"
                                       << "printA9EAN13Button" << ean << QSizeF();
    QTest::newRow("Code 128 of 12 digits") << kEanProduct << false << "a9Page"
                                           << "printA9Code128Button"
                                           << "" << sticker;
    QTest::newRow("Code 128 of the completed 13") << kEanProduct << true << "a9Page"
                                                  << "printA9Code128Button" << even << QSizeF();
    QTest::newRow("Code 128 of 3") << "ABC" << false << "a4Page"
                                   << "printA4Code128Button" << even << QSizeF();
    QTest::newRow("Code 128 of 4 on A4") << "AB12" << false << "a4Page"
                                         << "printA4Code128Button"
                                         << "" << QSizeF(210, 297);
    QTest::newRow("Code 128 of 6 on A10") << "VM2566" << false << "a10Page"
                                          << "printA10Code128Button"
                                          << "" << sticker;
}

void TestBarcodeSheetWindow::printButtonsCheckTheCode() {
    QFETCH(QString, code);
    QFETCH(bool, autoDigit);
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QSizeF, paper);
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    ClickRadio(w, "search1Radio");
    if (autoDigit)
        ClickRadio(w, "autoDigitOnRadio");
    Search(w, code);
    Print(w, qPrintable(page), qPrintable(button));
    if (!message.isEmpty()) {
        // A refused code shows exactly one message and hands nothing to the sheet.
        QCOMPARE(desk.clinic.dialogs.texts(), QStringList{message});
        QVERIFY(!desk.printed.has_value());
        return;
    }
    // The A10 EAN-13's last row has no room for its price at these margins.
    const QStringList warned = desk.clinic.dialogs.texts();
    QVERIFY2(warned.isEmpty() || warned == QStringList{LabelTextLeftOutMessage({22, 23, 24})},
             qPrintable(warned.join(u'\n')));
    QVERIFY(desk.printed.has_value());
    const ReportDocument& doc = *desk.printed;
    QVERIFY(doc.isValid());
    QCOMPARE(doc.pageSizeMm(), paper);
    const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
    // All positions are ticked by default, so the A10 sheet carries 24 barcodes and the others 30,
    // each with the code box's text.
    QCOMPARE(bars.size(), page == QLatin1String("a10Page") ? 24 : 30);
    for (const PlacedItem& b : bars)
        QCOMPARE(b.text, Code(w));
}

// Unticking two A4 positions leaves 28 barcodes. A price-only text prints 1250 as "1,250.00", and
// rules on give 11 lines. On A9, with name and price and no rules, each of the 30 stickers carries
// both texts and no line.
void TestBarcodeSheetWindow::printHandsTheChoicesToTheSheet() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    ClickRadio(w, "search1Radio");
    ClickRadio(w, "autoDigitOnRadio");
    ClickPosition(w, "a4Page", 2);
    ClickPosition(w, "a4Page", 5);
    ClickRadio(w, "textPriceRadio");
    ClickRadio(w, "rulesOnRadio");
    Print(w, "a4Page", "printA4EAN13Button");
    QVERIFY(desk.printed.has_value());
    // a4 is a copy, so comparing it does not depend on printed staying the same.
    const ReportDocument a4 = *desk.printed;
    QCOMPARE(ItemsOf(a4, PlacedItem::Kind::Barcode).size(), 28);
    QCOMPARE(ItemsOf(a4, PlacedItem::Kind::Line).size(), 11);
    QCOMPARE(a4.texts(), QStringList(28, QStringLiteral("1,250.00")));

    // The name, cut to what the name box holds, and the price under it.
    ClickRadio(w, "textNameAndPriceRadio");
    ClickRadio(w, "rulesOffRadio");
    Print(w, "a9Page", "printA9EAN13Button");
    const ReportDocument a9 = *desk.printed;
    QCOMPARE(ItemsOf(a9, PlacedItem::Kind::Line).size(), 0);
    QCOMPARE(a9.texts().count(QStringLiteral("แชมพูกำจัดเห็บหมัด")), 30);
    QCOMPARE(a9.texts().count(QStringLiteral("1,250.00")), 30);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

// The margin boxes move the A9 and A10 sheets only. The A4 sheet's first barcode sits at the same
// spot, 11.3 by 11.1 mm, whatever margins are typed.
void TestBarcodeSheetWindow::marginsReachOnlyTheStickerSheets() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    Search(w, QStringLiteral("ยาถ"));
    auto firstBars = [&] {
        return ItemsOf(*desk.printed, PlacedItem::Kind::Barcode).first().rectMm;
    };
    TypeText(Child<QLineEdit>(w, "topEdit"), QStringLiteral("10"));
    TypeText(Child<QLineEdit>(w, "leftEdit"), QStringLiteral("3.5"));
    Print(w, "a9Page", "printA9Code128Button");
    // The left margin 3.5 plus 4.8 gives 8.3 mm across, and the top margin 10 plus 2.4 gives 12.4
    // mm down.
    QCOMPARE(firstBars().topLeft(), QPointF(3.5 + 4.8, 10 + 2.4));
    // 8 mm lower, the last row runs off the paper: said, and left out.
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{BarcodesOffPaperMessage({28, 29, 30})});
    // The three stickers off the paper are left out, so 30 − 3 = 27 barcodes remain.
    QCOMPARE(ItemsOf(*desk.printed, PlacedItem::Kind::Barcode).size(), 27);
    desk.clinic.dialogs.clear();
    Print(w, "a4Page", "printA4Code128Button");
    QCOMPARE(firstBars().topLeft(), QPointF(10 + 1.3, 10 + 1.1));
    QCOMPARE(ItemsOf(*desk.printed, PlacedItem::Kind::Barcode).size(), 30);
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());

    // A box that is no number stops the sheets that read it, not the A4 ones.
    desk.printed.reset();
    // "1o" ends in a letter, so it is not a number.
    TypeText(Child<QLineEdit>(w, "topEdit"), QStringLiteral("1o"));
    Print(w, "a10Page", "printA10Code128Button");
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{kTopMarginMessage});
    QVERIFY(!desk.printed.has_value());
    Print(w, "a4Page", "printA4Code128Button");
    QVERIFY(desk.printed.has_value());
    desk.printed.reset();
    TypeText(Child<QLineEdit>(w, "topEdit"), QStringLiteral("2"));
    // An empty left margin is refused with its own message.
    TypeText(Child<QLineEdit>(w, "leftEdit"), QString());
    Print(w, "a9Page", "printA9Code128Button");
    QCOMPARE(desk.clinic.dialogs.lastText(), kLeftMarginMessage);
    QVERIFY(!desk.printed.has_value());
}

void TestBarcodeSheetWindow::stickersThatCannotPrintAreLeftOut() {
    Desk desk;
    QVERIFY(desk.open());
    QWidget* w = desk.window.get();
    ClickRadio(w, "search1Radio");
    ClickRadio(w, "autoDigitOnRadio");

    // Every position cleared: a blank sheet is not printed.
    for (int p = 1; p <= 24; ++p)
        ClickPosition(w, "a10Page", p);
    Print(w, "a10Page", "printA10EAN13Button");
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{kNoPositionMessage});
    QVERIFY(!desk.printed.has_value());

    // A margin that pushes the last row's bars past the paper's edge: with
    // nothing else to print, nothing prints; with another, that one does.
    for (int p : {22, 23, 24})
        ClickPosition(w, "a10Page", p);
    desk.clinic.dialogs.clear();
    TypeText(Child<QLineEdit>(w, "topEdit"), QStringLiteral("3"));
    Print(w, "a10Page", "printA10EAN13Button");
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{BarcodesOffPaperMessage({22, 23, 24})});
    QVERIFY(!desk.printed.has_value());
    ClickPosition(w, "a10Page", 1);
    desk.clinic.dialogs.clear();
    Print(w, "a10Page", "printA10EAN13Button");
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{BarcodesOffPaperMessage({22, 23, 24})});
    QVERIFY(desk.printed.has_value());
    // Only position 1 fits, so one barcode prints, and the warning about 22 to 24 is still shown.
    QCOMPARE(ItemsOf(*desk.printed, PlacedItem::Kind::Barcode).size(), 1);

    // At the usual margin they fit, but their prices do not: said, and printed.
    desk.clinic.dialogs.clear();
    TypeText(Child<QLineEdit>(w, "topEdit"), QStringLiteral("2"));
    Print(w, "a10Page", "printA10EAN13Button");
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{LabelTextLeftOutMessage({22, 23, 24})});
    QVERIFY(desk.printed.has_value());
    // Positions 1 and 22 to 24 all print, so there are four barcodes, with a warning that the last
    // row's text was left out.
    QCOMPARE(ItemsOf(*desk.printed, PlacedItem::Kind::Barcode).size(), 4);
}

// With no product, the code is empty. Each of the four presses is refused with its kind's length
// message, in press order, and nothing is printed.
void TestBarcodeSheetWindow::emptyProductListRefusesBothKinds() {
    Desk desk;
    QVERIFY(desk.open(false));
    QWidget* w = desk.window.get();
    QCOMPARE(Code(w), QString());
    QCOMPARE(Child<QLineEdit>(w, "nameEdit")->text(), QString());
    Print(w, "a4Page", "printA4EAN13Button");
    Print(w, "a4Page", "printA4Code128Button");
    Print(w, "a10Page", "printA10EAN13Button");
    Print(w, "a10Page", "printA10Code128Button");
    QCOMPARE(desk.clinic.dialogs.texts(),
             (QStringList{kEan13LengthMessage, kCode128LengthMessage, kEan13LengthMessage,
                          kCode128LengthMessage}));
    QVERIFY(!desk.printed.has_value());
}

// Levels 1 to 3 may use the entry; nobody, level 4 and level 5 may not.
void TestBarcodeSheetWindow::menuEntryFollowsTheLoginLevels_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("usable");
    QTest::newRow("nobody") << 0 << false;
    QTest::newRow("1 admin") << 1 << true;
    QTest::newRow("2 supervisor") << 2 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4 stock") << 4 << false;
    QTest::newRow("5 counter") << 5 << false;
}

void TestBarcodeSheetWindow::menuEntryFollowsTheLoginLevels() {
    QFETCH(int, level);
    QFETCH(bool, usable);
    TempClinic clinic;
    WindowRegistry registry;
    AddLabelsWindows(registry);
    MainWindow main(clinic.ctx, registry);
    main.setExitBackupEnabled(false);
    // The level is set after the main window is built, and applyMenuRights is called again so the
    // menus follow it.
    clinic.session.user_level = level;
    main.applyMenuRights();
    QAction* entry = main.action(QStringLiteral("barcodesAction"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("พิมพ์บาร์โค๊ด"));
    QMenu* reference = main.menu(QStringLiteral("referenceMenu"));
    // The entry counts as usable only when both its menu and the entry itself are enabled.
    QCOMPARE(reference->menuAction()->isEnabled() && entry->isEnabled(), usable);
    if (!usable)
        return;
    entry->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QWidget* opened = main.mdiArea()->subWindowList().first()->widget();
    QCOMPARE(opened->objectName(), QStringLiteral("Tprint_barcode"));
    QVERIFY(qobject_cast<BarcodeSheetWindow*>(opened));
    // A second use brings the same window forward.
    entry->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
}

QTEST_MAIN(TestBarcodeSheetWindow)
#include "test_barcode_sheet_window.moc"
