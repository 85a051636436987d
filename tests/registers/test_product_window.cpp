/*
 * Drives the product window and the drug-kind and usage-text list windows the way a user does:
 * clicks, typing, Enter and moves of focus. It then checks the boxes, labels, buttons and
 * drop-downs, the dialog texts the clinic records, and the rows stored in the database. Each test
 * builds its own TempClinic, usually with the products from InsertProducts, and opens its window
 * through open(). open() shows and activates the window so that leaving a box is a real focus
 * change. The last test opens the windows from the main window's reference menu and checks the
 * user levels that may use each entry.
 */
#include "app/ui/main_window.h"
#include "registers/ui/drug_kind_window.h"
#include "registers/ui/product_window.h"
#include "registers/ui/registers_windows.h"
#include "registers/ui/usage_text_window.h"
#include "support/menu_levels.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The combo's entries in the order it holds them, so tests can check both contents and sort order.
QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The darkest grey a widget is drawn with: its text, where it shows one.
int DarkestGrey(QWidget* widget) {
    // grab() draws the widget as it is on screen. qGray maps each pixel to 0 (black) up to 255
    // (white), and the smallest value is kept.
    const QImage image = widget->grab().toImage();
    // Starts at white, so a widget drawn all white gives 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

QString FocusName(QWidget* window) {
    // Empty when nothing in the window has the focus.
    return window->focusWidget() ? window->focusWidget()->objectName() : QString();
}

QString Text(QWidget* window, const char* box) {
    // A combo with that name gives its current text; any other name is read as a line edit.
    if (auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(box)))
        return combo->currentText();
    return Child<QLineEdit>(window, box)->text();
}

// D001 with its opening quantity 5 and default lot L1 (received 10, issued 3),
// and D002, D003 without stock.
bool InsertProducts(TempClinic& clinic) {
    // D001's default lot L1 holds 10 − 3 = 7, shown with the opening 5 as 12. L2 holds 20 + 4 − 1
    // = 23, or 28 with the opening. D003 is a fee: group 0, stock off.
    return InsertProduct(clinic, QStringLiteral("D001"), QStringLiteral("ยาถ่ายพยาธิ"),
                         {{QStringLiteral("pro_total"), 5.0},
                          {QStringLiteral("lot_default"), QStringLiteral("L1")}}) &&
           InsertProduct(clinic, QStringLiteral("D002"), QStringLiteral("วัคซีนรวม")) &&
           InsertProduct(clinic, QStringLiteral("D003"), QStringLiteral("ค่าตรวจ"),
                         {{QStringLiteral("pro_group"), QStringLiteral("0")},
                          {QStringLiteral("cut_stock"), QStringLiteral("0")}}) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 10) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L2"), 20) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L2"), 4) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 3) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L2"), 1);
}

} // namespace

class TestProductWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithItsListsAndTheBalanceOfTheDefaultLot();
    void dropDownsReadAsPlainlyAsTextBoxesWhileBrowsing();
    void addWalksTheBoxesByEnterAndSavesTheProduct();
    void addAsCopyKeepsEveryBoxOfTheShownProduct();
    void defaultLotIsChosenAmongTheReceivedLots();
    void refusedSavesKeepTheModeAndTheCursor_data();
    void refusedSavesKeepTheModeAndTheCursor();
    void duplicateCodeIsRefusedOnLeavingTheCodeBox_data();
    void duplicateCodeIsRefusedOnLeavingTheCodeBox();
    void cancelGoesBackToTheRememberedProductSilently();
    void deleteShowsTheLastProduct();
    void searchBackGoesToThePickedProduct();
    void listsFeedTheProductDropDowns_data();
    void listsFeedTheProductDropDowns();
    void menuEntriesOpenTheWindowsAtTheirLevels_data();
    void menuEntriesOpenTheWindowsAtTheirLevels();

private:
    // The window shown and active, so that leaving a box is a real focus change.
    template <typename W> std::unique_ptr<W> open(TempClinic& clinic) {
        auto window = std::make_unique<W>(clinic.ctx);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Only a warning: the test goes on, and focus checks later may fail if the window never
        // became active.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        return window;
    }
};

void TestProductWindow::opensWithItsListsAndTheBalanceOfTheDefaultLot() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    // Inserted out of order; the drop-down lists them sorted.
    for (const char* kind : {"ยาเม็ด", "ยาฉีด"})
        QVERIFY(InsertRow(clinic, QStringLiteral("type"), {{"type", QString::fromUtf8(kind)}}));
    QVERIFY(InsertRow(clinic, QStringLiteral("how"), {{"how_to", QStringLiteral("ครึ่งเม็ด")}}));
    // Only scale2 and scale5 are changed; the other labels show x 1.
    QVERIFY(clinic.exec(QStringLiteral("update scale set scale2 = 1.2, scale5 = 2.5")));
    auto w = open<ProductWindow>(clinic);
    QCOMPARE(w->objectName(), QStringLiteral("TRef_Part_Sql"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" ค่าตรวจ - รักษา - ยา - เวชภัณฑ์"));

    QCOMPARE(Items(Child<QComboBox>(w.get(), "drugKindCombo")), (QStringList{"ยาฉีด", "ยาเม็ด"}));
    for (const char* dose : {"doseSmallCombo", "doseMediumCombo", "doseLargeCombo"})
        QCOMPARE(Items(Child<QComboBox>(w.get(), dose)), QStringList{"ครึ่งเม็ด"});
    // The warranty list starts blank, then the first fixed term.
    QCOMPARE(Items(Child<QComboBox>(w.get(), "warrantyCombo")).mid(0, 2),
             (QStringList{"", "3 ว."}));
    const QStringList multipliers = {"x 1", "x 1.2", "x 1", "x 1", "x 2.5"};
    for (int i = 0; i < multipliers.size(); ++i)
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("scale%1Label").arg(i + 1))->text(),
                 multipliers.at(i));

    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D001"));
    // 5 opening plus 7 in L1, as traced at InsertProducts.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QStringLiteral("12"));
    // The reorder point's unit is the product's unit.
    QCOMPARE(Child<QLabel>(w.get(), "reorderUnitLabel")->text(), QStringLiteral("ขวด"));
    // While browsing the boxes are read-only.
    QVERIFY(Child<QLineEdit>(w.get(), "nameEdit")->isReadOnly());
    for (const char* on : {"addButton", "addCopyButton", "editButton", "deleteButton",
                           "refreshButton", "closeButton", "searchButton"})
        QVERIFY2(IsEnabled(w.get(), on), on);
    // Cancel and save need an add or edit, and the lots button needs an edit.
    for (const char* off : {"cancelButton", "saveButton", "lotsButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);

    // Another product: no opening quantity, no receipts.
    QVERIFY(ClickButton(w.get(), QStringLiteral("nextButton")));
    // D002 has no opening quantity and no lines, so 0 is shown, not an empty label.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QStringLiteral("0"));
    // Moving between products shows no dialog.
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestProductWindow::dropDownsReadAsPlainlyAsTextBoxesWhileBrowsing() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, QStringLiteral("D001"), QStringLiteral("ยาถ่ายพยาธิ"),
                          {{QStringLiteral("how_type"), QStringLiteral("ยาเม็ด")},
                           {QStringLiteral("how_to_1"), QStringLiteral("ครึ่งเม็ด")},
                           {QStringLiteral("warn_term"), QStringLiteral("3 ว.")}}));
    auto w = open<ProductWindow>(clinic);
    // Browsing: the drop-downs are locked, yet their values are as dark as
    // the name in its read-only box.
    const int text = DarkestGrey(Child<QLineEdit>(w.get(), "nameEdit"));
    // Below 100 means the grab shows dark text at all, so the comparison below means something.
    QVERIFY2(text < 100, qPrintable(QString::number(text)));
    for (const char* name : {"drugKindCombo", "doseSmallCombo", "warrantyCombo"}) {
        auto* combo = Child<QComboBox>(w.get(), name);
        QVERIFY2(!combo->isEnabled(), name);
        // Each combo shows a value, so there is text to measure.
        QVERIFY2(!combo->currentText().isEmpty(), name);
        const int shown = DarkestGrey(combo->lineEdit());
        // A locked drop-down may be at most 30 grey levels lighter than the name.
        QVERIFY2(
            shown <= text + 30,
            qPrintable(
                QStringLiteral("%1: %2 against %3").arg(QLatin1String(name)).arg(shown).arg(text)));
    }
}

void TestProductWindow::addWalksTheBoxesByEnterAndSavesTheProduct() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    QVERIFY(InsertRow(clinic, QStringLiteral("type"), {{"type", QStringLiteral("ยาเม็ด")}}));
    auto w = open<ProductWindow>(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // A new product has no balance yet, so the label is empty.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QString());
    QVERIFY(!IsEnabled(w.get(), "lotsButton"));
    QVERIFY(!IsEnabled(w.get(), "addCopyButton"));
    // The add puts the cursor in the code box.
    QCOMPARE(FocusName(w.get()), QStringLiteral("codeEdit"));

    // Each box typed, then Enter: the cursor follows the register's order.
    const QList<std::pair<const char*, QString>> walk = {
        {"codeEdit", QStringLiteral("F010")},
        {"nameEdit", QStringLiteral("ค่าทำแผล")},
        {"unitEdit", QStringLiteral("ครั้ง")},
        {"groupEdit", QStringLiteral("0")},
        {"drugKindCombo", QStringLiteral("ยาเม็ด")},
        {"propertiesEdit", QStringLiteral("  ล้างแผลและปิดแผล ")},
        {"doseSmallCombo", QStringLiteral("1 ครั้ง")},
        {"doseMediumCombo", QStringLiteral("1 ครั้ง")},
        {"doseLargeCombo", QStringLiteral("2 ครั้ง")},
        {"useTimeEdit", QStringLiteral("ทุกวัน")},
        {"stockEdit", QString()}, // the group has set it
        {"vatEdit", QStringLiteral("0")},
        {"sellingPriceEdit", QStringLiteral("150")},
        {"reorderPointEdit", QStringLiteral("2")},
        {"warrantyCombo", QStringLiteral("7 ว.")},
    };
    for (int i = 0; i < walk.size(); ++i) {
        const QString box = QString::fromLatin1(walk.at(i).first);
        QCOMPARE(FocusName(w.get()), box);
        // Group 0 typed earlier has set the stock switch to 0, so it is checked and not typed.
        if (box == QLatin1String("stockEdit"))
            QCOMPARE(Text(w.get(), "stockEdit"), QStringLiteral("0"));
        else
            TypeText(w->focusWidget(), walk.at(i).second);
        // Enter moves the cursor to the next box.
        PressEnter(w->focusWidget());
    }
    // Enter in the last box, the warranty, goes back to the code.
    QCOMPARE(FocusName(w.get()), QStringLiteral("codeEdit"));
    // Enter in the selling price filled the hidden price levels.
    for (const char* level : {"price2Edit", "price3Edit", "price4Edit", "price5Edit"})
        QCOMPARE(Text(w.get(), level), QStringLiteral("150"));
    // The buying price keeps its add default of 0 and cannot be typed in.
    QCOMPARE(Text(w.get(), "buyingPriceEdit"), QStringLiteral("0"));
    QVERIFY(Child<QLineEdit>(w.get(), "buyingPriceEdit")->isReadOnly());
    // The label follows the unit typed in this add.
    QCOMPARE(Child<QLabel>(w.get(), "reorderUnitLabel")->text(), QStringLiteral("ครั้ง"));

    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // If a dialog was shown, its texts are joined into the failure message.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // The columns expected for F010. The properties are stored trimmed; numbers are compared as
    // numbers, other values as text.
    const QHash<QString, QVariant> stored = {
        {"pro_name", QStringLiteral("ค่าทำแผล")},
        {"pro_unit", QStringLiteral("ครั้ง")},
        {"pro_group", QStringLiteral("0")},
        {"how_type", QStringLiteral("ยาเม็ด")},
        {"rem", QStringLiteral("ล้างแผลและปิดแผล")},
        {"how_to_1", QStringLiteral("1 ครั้ง")},
        {"how_to_3", QStringLiteral("2 ครั้ง")},
        {"how_to_4", QStringLiteral("ทุกวัน")},
        {"cut_stock", QStringLiteral("0")},
        {"tax_rate", 0.0},
        {"pro_bprice", 0.0},
        {"pro_sprice", 150.0},
        {"pro_sp4", 150.0},
        {"pro_rorder", 2.0},
        {"warn_term", QStringLiteral("7 ว.")},
        {"lot_default", QStringLiteral("L1")}, // kept from the product shown before
    };
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QVariant value = ProductColumn(clinic, QStringLiteral("F010"), it.key());
        QVERIFY2(it.value().typeId() == QMetaType::Double
                     ? value.toDouble() == it.value().toDouble()
                     : value.toString() == it.value().toString(),
                 qPrintable(it.key() + QStringLiteral(": ") + value.toString()));
    }
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("F010"));
    // F010 has no stock lines and no opening quantity, so the balance is 0.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QStringLiteral("0"));
}

void TestProductWindow::addAsCopyKeepsEveryBoxOfTheShownProduct() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    // The boxes read before the copy, to be compared after it.
    const QStringList boxes = {"nameEdit",         "unitEdit",         "groupEdit",
                               "propertiesEdit",   "stockEdit",        "vatEdit",
                               "sellingPriceEdit", "reorderPointEdit", "defaultLotEdit",
                               "price3Edit",       "drugKindCombo",    "warrantyCombo"};
    QStringList shown;
    for (const QString& box : boxes)
        shown << Text(w.get(), qPrintable(box));
    QVERIFY(ClickButton(w.get(), QStringLiteral("addCopyButton")));
    QCOMPARE(w->editor().modeName(), QStringLiteral("add"));
    // The copy keeps the shown code; it must be replaced before saving.
    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D001"));
    QCOMPARE(FocusName(w.get()), QStringLiteral("codeEdit"));
    // Lots can be chosen only in an edit.
    QVERIFY(!IsEnabled(w.get(), "lotsButton"));
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(Text(w.get(), qPrintable(boxes.at(i))), shown.at(i));

    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("D001B"));
    // Enter leaves the code box for the name, so D001B is accepted as a code not yet stored.
    PressEnter(Child<QLineEdit>(w.get(), "codeEdit"));
    QCOMPARE(FocusName(w.get()), QStringLiteral("nameEdit"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // Codes come back sorted, with the copy next to its original.
    QCOMPARE(ProductCodes(clinic), (QStringList{"D001", "D001B", "D002", "D003"}));
    // The default lot is copied with the rest.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001B"), QStringLiteral("lot_default")),
             QVariant(QStringLiteral("L1")));
    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D001B"));
}

void TestProductWindow::defaultLotIsChosenAmongTheReceivedLots() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // In an edit the lots button is on. The default lot box stays read-only, so the lot is picked
    // from the panel.
    QVERIFY(IsEnabled(w.get(), "lotsButton"));
    QVERIFY(Child<QLineEdit>(w.get(), "defaultLotEdit")->isReadOnly());
    QVERIFY(ClickButton(w.get(), QStringLiteral("lotsButton")));

    auto* panel = Child<QWidget>(w.get(), "lotPanel");
    // QTRY_VERIFY waits for the panel to become visible instead of checking once.
    QTRY_VERIFY(panel->isVisible());
    // The titles are compared exactly as the window shows them.
    QCOMPARE(Child<QLabel>(w.get(), "lotTitle1Label")->text(),
             QStringLiteral("กำหนด  LOT DEFALT "));
    QCOMPARE(Child<QLabel>(w.get(), "lotTitle2Label")->text(),
             QStringLiteral("เพื่อใช้เป็นค่าปริยายในการใช้งาน"));
    auto* lots = Child<QTableWidget>(w.get(), "lotsTable");
    QCOMPARE(lots->horizontalHeaderItem(0)->text(), QStringLiteral("Lot NO"));
    // L1 and L2, each listed once.
    QCOMPARE(lots->rowCount(), 2); // L2 was received twice
    // The list opens on the product's current default lot, L1.
    QCOMPARE(lots->item(lots->currentRow(), 0)->text(), QStringLiteral("L1"));
    QVERIFY(!IsEnabled(w.get(), "saveButton")); // not while the panel is open

    // Row 1 is L2.
    lots->setCurrentCell(1, 0);
    // Going back puts the chosen lot into the default lot box and hides the panel.
    QVERIFY(ClickButton(w.get(), QStringLiteral("lotBackButton")));
    QVERIFY(!panel->isVisible());
    QCOMPARE(Text(w.get(), "defaultLotEdit"), QStringLiteral("L2"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("lot_default")),
             QVariant(QStringLiteral("L2")));
    // Opening 5 + received 24 − issued 1 in L2.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QStringLiteral("28"));
    // After the save the window is browsing again, so lots are off.
    QVERIFY(!IsEnabled(w.get(), "lotsButton"));
}

void TestProductWindow::refusedSavesKeepTheModeAndTheCursor_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // VAT 10 is refused, and the cursor goes to the VAT box.
    QTest::newRow("VAT 10") << "editButton"
                            << "vatEdit"
                            << "10" << QStringLiteral("ภาษีไม่ถูกต้อง...") << "vatEdit";
    // An empty stock switch sends the cursor to the code box, as in the register test.
    QTest::newRow("no stock switch") << "editButton"
                                     << "stockEdit"
                                     << "" << QStringLiteral("ข้อมูลไม่ครบ ....") << "codeEdit";
    // Thai digits are not read as a number.
    QTest::newRow("price not a number")
        << "addButton"
        << "sellingPriceEdit"
        << "๑๒๐" << QStringLiteral("ตัวเลข...ไม่ถูกต้อง ") << "sellingPriceEdit";
    // A number followed by a word is not a number.
    QTest::newRow("reorder point not a number")
        << "editButton"
        << "reorderPointEdit"
        << "5 กล่อง" << QStringLiteral("ตัวเลข...ไม่ถูกต้อง ") << "reorderPointEdit";
}

void TestProductWindow::refusedSavesKeepTheModeAndTheCursor() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    QVERIFY(ClickButton(w.get(), button));
    const QString mode = w->editor().modeName();
    // A code is typed in both modes, so an add row does not stop at an empty code first.
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("N001"));
    TypeText(Child<QLineEdit>(w.get(), qPrintable(box)), typed);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // Exactly one dialog, with the refusal message.
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(w->editor().modeName(), mode);
    QCOMPARE(FocusName(w.get()), focus);
    QVERIFY(IsEnabled(w.get(), "cancelButton"));
    // No row was added or renamed.
    QCOMPARE(ProductCodes(clinic), (QStringList{"D001", "D002", "D003"}));
    // D001's stock switch is still 1 after the refused edit row that emptied it.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("cut_stock")),
             QVariant(QStringLiteral("1")));
}

void TestProductWindow::duplicateCodeIsRefusedOnLeavingTheCodeBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "addButton" << QStringLiteral("รหัสข้อมูลซ้ำ ...");
    // Add and edit show different texts for the same duplicate.
    QTest::newRow("edit") << "editButton" << QStringLiteral("รหัสข้อมูลซ้ำ กับข้อมูลที่มีอยู่แล้ว...");
}

void TestProductWindow::duplicateCodeIsRefusedOnLeavingTheCodeBox() {
    QFETCH(QString, button);
    QFETCH(QString, message);
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    QVERIFY(ClickButton(w.get(), button));
    // d002 is refused as a duplicate of D002, so here the code check ignores letter case.
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("d002"));
    // Leaving by a click into another box, not by Enter.
    Child<QLineEdit>(w.get(), "unitEdit")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    // The cursor goes back to the code box.
    QCOMPARE(FocusName(w.get()), QStringLiteral("codeEdit"));
    // Save stays off while the code is a duplicate.
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
    QCOMPARE(ProductCodes(clinic), (QStringList{"D001", "D002", "D003"}));
}

void TestProductWindow::cancelGoesBackToTheRememberedProductSilently() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    // D002 is shown, so a return to the first product would fail the checks below.
    QVERIFY(ClickButton(w.get(), QStringLiteral("nextButton")));
    // The add and the edit are each cancelled the same way.
    for (const char* button : {"addButton", "editButton"}) {
        QVERIFY(ClickButton(w.get(), QString::fromLatin1(button)));
        TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ไม่บันทึก"));
        // Cancel asks nothing and drops the typed name.
        QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
        QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
        QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D002"));
        QCOMPARE(Text(w.get(), "nameEdit"), QStringLiteral("วัคซีนรวม"));
    }
    QVERIFY(clinic.dialogs.shown.isEmpty());
    // Neither cancel wrote a row.
    QCOMPARE(RowCount(clinic, QStringLiteral("product")), 3);
}

void TestProductWindow::deleteShowsTheLastProduct() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    // The first delete question is answered no, the second yes.
    clinic.dialogs.answerQuestions({false, true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    // After the no, the product is still there.
    QCOMPARE(RowCount(clinic, QStringLiteral("product")), 3);
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    // Both deletes asked the same question.
    QCOMPARE(clinic.dialogs.texts(), QStringList(2, QStringLiteral("ต้องการลบข้อมูลนี้ ?")));
    QCOMPARE(ProductCodes(clinic), (QStringList{"D002", "D003"}));
    // After the delete the window shows D003, the last product, not D002, the product after D001.
    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D003"));
    // The stock lines of a deleted product are left as they are.
    QCOMPARE(RowCount(clinic, QStringLiteral("order1")), 3);
}

void TestProductWindow::searchBackGoesToThePickedProduct() {
    TempClinic clinic;
    QVERIFY(InsertProducts(clinic));
    auto w = open<ProductWindow>(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    // The title is the same before and after search1Radio is picked.
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(), QStringLiteral("พิมพ์รายการที่ค้นหา"));
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search1Radio"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(), QStringLiteral("พิมพ์รายการที่ค้นหา"));
    auto* list = Child<QTableWidget>(w.get(), "searchTable");
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("รหัส"));
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("ชื่อ"));
    // วัคซีนรวม starts with the typed text, so D002 becomes the current row.
    TypeText(Child<QLineEdit>(w.get(), "searchEdit"), QStringLiteral("วัค"));
    QCOMPARE(list->item(list->currentRow(), 0)->text(), QStringLiteral("D002"));
    // Going back shows the picked product in the window.
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchBackButton")));
    QCOMPARE(Text(w.get(), "codeEdit"), QStringLiteral("D002"));
    // D002 has no lines, so its balance is 0.
    QCOMPARE(Child<QLabel>(w.get(), "balanceLabel")->text(), QStringLiteral("0"));
}

void TestProductWindow::listsFeedTheProductDropDowns_data() {
    // true tests the drug-kind window, false the usage-text window.
    QTest::addColumn<bool>("kinds");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("productCombo");
    QTest::newRow("drug kinds") << true << "TRef_Type_Sql" << QStringLiteral(" ประเภท  ") << "type"
                                << QStringLiteral("ประเภท") << "kindEdit"
                                << "drugKindCombo";
    QTest::newRow("usage texts") << false << "TRef_How" << QStringLiteral(" วิธีใช้งาน") << "how"
                                 << QStringLiteral("วิธีใช้งาน") << "usageEdit"
                                 << "doseLargeCombo";
}

void TestProductWindow::listsFeedTheProductDropDowns() {
    QFETCH(bool, kinds);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(QString, table);
    QFETCH(QString, heading);
    QFETCH(QString, box);
    QFETCH(QString, productCombo);
    TempClinic clinic;
    // Both window classes are held as a RegisterWindow.
    std::unique_ptr<RegisterWindow> list;
    if (kinds)
        list = open<DrugKindWindow>(clinic);
    else
        list = open<UsageTextWindow>(clinic);
    QCOMPARE(list->objectName(), objectName);
    QCOMPARE(list->windowTitle(), title);
    auto* grid = Child<QTableWidget>(list.get(), "rowsTable");
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), heading);
    // Added in reverse order of the sorted list.
    for (const QString& text : {QStringLiteral("ทาภายนอก"), QStringLiteral("กิน")}) {
        QVERIFY(ClickButton(list.get(), QStringLiteral("addButton")));
        TypeText(Child<QLineEdit>(list.get(), qPrintable(box)), text);
        PressEnter(Child<QLineEdit>(list.get(), qPrintable(box)));
        QTest::keyClick(list->focusWidget(), Qt::Key_Return); // Enter moved to save
    }
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, table), 2);
    // The grid is sorted: กิน first, though it was added last.
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("กิน"));
    // The list window is destroyed before the product window opens, which then reads the table.
    list.reset();

    auto w = open<ProductWindow>(clinic);
    // The product's drop-down holds both new texts, sorted.
    QCOMPARE(Items(Child<QComboBox>(w.get(), qPrintable(productCombo))),
             (QStringList{"กิน", "ทาภายนอก"}));
}

void TestProductWindow::menuEntriesOpenTheWindowsAtTheirLevels_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("products") << "productsAction"
                              << "TRef_Part_Sql";
    QTest::newRow("drug kinds") << "productKindsAction"
                                << "TRef_Type_Sql";
    QTest::newRow("usage texts") << "usageTextsAction"
                                 << "TRef_How";
}

void TestProductWindow::menuEntriesOpenTheWindowsAtTheirLevels() {
    QFETCH(QString, entry);
    QFETCH(QString, objectName);
    TempClinic clinic;
    WindowRegistry registry;
    // The registry is filled with the register windows so that the menu can open them.
    AddRegistersWindows(registry);
    MainWindow frame(clinic.ctx, registry);
    frame.setExitBackupEnabled(false);
    // The reference menu is for levels 1 to 3.
    QCOMPARE(UsableLevels(frame, clinic.session, entry, QStringLiteral("referenceMenu")),
             QStringLiteral("011100"));
    // Opened as a level-1 user, the lowest level that may use the entry.
    QMdiSubWindow* window = OpenAsLevel(frame, clinic.session, entry, 1);
    QVERIFY(window);
    QCOMPARE(window->widget()->objectName(), objectName);
}

// The tests show real windows, so a full GUI application is needed.
QTEST_MAIN(TestProductWindow)
#include "test_product_window.moc"
