// The receiving window driven as a user would: receipts in both purchase
// modes, the supplier entry and search, the line panel with its defaults, the
// supervisor panel, deletes, the receipt search and the goods-in document.

#include "app/ui/main_window.h"
#include "common/thai_text.h"
#include "data/failure_report.h"
#include "stock/ui/receipt_line_panel.h"
#include "stock/ui/stock_receiving_window.h"
#include "stock/ui/stock_windows.h"
#include "stock_desk.h"
#include "support/widget_input.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

using Window = StockReceivingWindow;

// Tries a combo box, then a label, then a line edit under the same object name, so one helper
// reads the shown text of any kind of box. A combo gives its current text, not its edit text.
QString Text(QWidget* w, const char* box) {
    if (auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(box)))
        return combo->currentText();
    if (auto* label = w->findChild<QLabel*>(QString::fromLatin1(box)))
        return label->text();
    return Child<QLineEdit>(w, box)->text();
}

// Reads the label's dynamic "state" property as text. The tests expect "normal", "add" and "edit"
// here for the header.
QString IndicatorState(QWidget* w, const char* name) {
    return Child<QLabel>(w, name)->property("state").toString();
}

// False when no such child is found. Qt's isVisible also needs every parent up to the window
// shown, so a box on a hidden page or panel counts as not visible.
bool Visible(QWidget* w, const char* name) {
    QWidget* child = Child<QWidget>(w, name);
    return child && child->isVisible();
}

// Picks the entry by its exact text. A text the combo lacks gives findText -1, and
// setCurrentIndex(-1) leaves the combo with nothing chosen rather than failing.
void Choose(QWidget* w, const char* combo, const QString& text) {
    auto* c = Child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findText(text));
}

// A desk with products P1 (warranty 30 days) and P2, and two saved receipts
// of S01: the first with one line.
struct WindowDesk : StockDesk {
    // The tax setting goes to StockDesk and picks the purchase mode; level is the session's user
    // level. The defaults are "0" and 1.
    explicit WindowDesk(const QString& taxSetting = QStringLiteral("0"), int level = 1)
        : StockDesk(taxSetting) {
        clinic.session.user_level = level;
        // P1 carries a buying price of 45.5 and a unit; the line panel tests expect these as its
        // price and unit defaults.
        InsertProduct(clinic, QStringLiteral("P1"), QStringLiteral("อะม็อกซี่"),
                      {{QStringLiteral("pro_bprice"), 45.5},
                       {QStringLiteral("pro_unit"), QStringLiteral("กล่อง")}});
        // P2 has no price or unit of its own and no picture file, which the picture test relies
        // on.
        InsertProduct(clinic, QStringLiteral("P2"), QStringLiteral("ผ้าก๊อซ"),
                      {{QStringLiteral("pro_group"), QStringLiteral("9")}});
        // Receipts are added in order, so second is the newest and the one the window opens on.
        first = addReceipt();
        // P2, lot G1, 3 at 20: the tests expect this line as G1 with a total of 60.00.
        addLine(first, entry(QStringLiteral("P2"), QStringLiteral("G1"), 3, 20));
        second = addReceipt();
    }
    // Voucher of the older receipt, the only one with a line.
    QString first;
    // Voucher of the newest receipt, which has no lines.
    QString second;
};

} // namespace

// Each slot builds its own WindowDesk, so no test sees rows written by another. The _data slots
// feed the QFETCH rows of the slot of the same name.
class TestStockReceivingWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheLastReceiptOfItsMode_data();
    void opensOnTheLastReceiptOfItsMode();
    void receivesTwoProductsByLotOnCredit();
    void aNewReceiptInheritsNothing();
    void editingAHeaderRecomputesItsTerms();
    void refusedHeaderSaveSaysWhy_data();
    void refusedHeaderSaveSaysWhy();
    void firstNumberQuestionAndItsRefusals();
    void supplierEntryAndSearch();
    void deletingAReceipt();
    void lineChangesNeedTheSupervisor();
    void linePanelDefaultsAndPicture();
    void defaultLotQuestionAnswersYesForAProductWithoutOne_data();
    void defaultLotQuestionAnswersYesForAProductWithoutOne();
    void enterFromTheReferenceReachesSave_data();
    void enterFromTheReferenceReachesSave();
    void receiptSearchGoesBackToThePickedReceipt();
    void printsTheShownReceipt();
    void menuEntryOpensTheWindow();
    void linePanelStaysOnAClinicScreen_data();
    void linePanelStaysOnAClinicScreen();

private:
    // Shows the window and waits for it to be active, so key presses sent by the helpers reach the
    // focused box. A window that never becomes active only logs a warning; the checks after it
    // will then fail on their own.
    std::unique_ptr<Window> open(TempClinic& clinic) {
        auto window = std::make_unique<Window>(clinic.ctx);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        return window;
    }
};

// One row per purchase mode: the tax setting, the title the window must take, the document mode it
// must set and the sum total it must show for the first receipt.
void TestStockReceivingWindow::opensOnTheLastReceiptOfItsMode_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sumTotal"); // of a line of 60.00 at 7 %
    QTest::newRow("flat-rate") << "0"
                               << "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  " << 3 << "60.00";
    // Worked: the line of 60.00 plus 7 % is 60.00 + 4.20 = 64.20, while the flat-rate row shows
    // the 60.00 unchanged.
    QTest::newRow("value added tax") << "1"
                                     << "ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม" << 4 << "64.20";
}

void TestStockReceivingWindow::opensOnTheLastReceiptOfItsMode() {
    QFETCH(QString, taxSetting);
    QFETCH(QString, caption);
    QFETCH(int, mode);
    QFETCH(QString, sumTotal);
    WindowDesk desk(taxSetting);
    auto w = open(desk.clinic);
    QCOMPARE(w->objectName(), QStringLiteral("TInstock"));
    QCOMPARE(w->windowTitle(), caption);
    // Opening the window is what sets the session's document mode, so the mode column is checked
    // after open.
    QCOMPARE(desk.clinic.session.document_mode, mode);
    // The bill discount edit and label belong to the flat-rate mode only; the tax label belongs to
    // the value added tax mode only.
    const bool flat = mode == 3;
    QCOMPARE(Visible(w.get(), "billDiscountEdit"), flat);
    QCOMPARE(Visible(w.get(), "billDiscountLabel"), flat);
    QCOMPARE(Visible(w.get(), "taxLabel"), !flat);
    QCOMPARE(w->currentVoucher(), desk.second);
    QCOMPARE(Text(w.get(), "voucherEdit"), desk.second);
    QCOMPARE(Text(w.get(), "supplierNameEdit"), QStringLiteral("บริษัท ยาดี จำกัด"));
    QCOMPARE(Text(w.get(), "postcodeEdit"), QStringLiteral("10110"));
    QCOMPARE(IndicatorState(w.get(), "headerStateLabel"), QStringLiteral("normal"));
    // The browsing state: navigation, add, edit and add-line are on; save, cancel and the supplier
    // search stay off until a header is being added or edited.
    for (const char* on : {"addButton", "editButton", "deleteButton", "searchButton", "printButton",
                           "closeButton", "firstButton", "previousButton", "addLineButton"})
        QVERIFY2(IsEnabled(w.get(), on), on);
    for (const char* off : {"saveButton", "cancelButton", "supplierFindButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    QVERIFY(Child<QLineEdit>(w.get(), "supplierCodeEdit")->isReadOnly());
    // The older receipt with its line and stored totals.
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QCOMPARE(w->currentVoucher(), desk.first);
    auto* lines = Child<QTableWidget>(w.get(), "linesTable");
    QCOMPARE(lines->rowCount(), 1);
    QCOMPARE(lines->item(0, 2)->text(), QStringLiteral("G1"));
    QCOMPARE(lines->item(0, 7)->text(), QStringLiteral("60.00"));
    QCOMPARE(Text(w.get(), "totalLabel"), QStringLiteral("60.00"));
    QCOMPARE(Text(w.get(), "sumTotalLabel"), sumTotal);
    // Enter walks the first six columns and wraps.
    lines->setFocus();
    // From column 5, the last of the six, Enter wraps to column 0, and the next Enter moves on to
    // column 1.
    lines->setCurrentCell(0, 5);
    PressEnter(lines);
    QCOMPARE(lines->currentColumn(), 0);
    PressEnter(lines);
    QCOMPARE(lines->currentColumn(), 1);
    // Browsing and moving in the table must never raise a dialog.
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
}

void TestStockReceivingWindow::receivesTwoProductsByLotOnCredit() {
    WindowDesk desk;
    auto w = open(desk.clinic);
    // Add gives a temporary voucher starting with TEMP and today's date. The real number is only
    // given at save.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(IndicatorState(w.get(), "headerStateLabel"), QStringLiteral("add"));
    QVERIFY(Text(w.get(), "voucherEdit").startsWith(QStringLiteral("TEMP")));
    QCOMPARE(Text(w.get(), "dateEdit"), DateToThaiText(QDate::currentDate()));
    // While a header is being added, everything that would leave or change the receipt is off, and
    // lines can't be added before the header exists.
    for (const char* off : {"addButton", "editButton", "deleteButton", "searchButton",
                            "printButton", "closeButton", "nextButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    QVERIFY(IsEnabled(w.get(), "saveButton") && IsEnabled(w.get(), "supplierFindButton"));
    QVERIFY(!Visible(w.get(), "addLineButton"));

    auto* code = Child<QLineEdit>(w.get(), "supplierCodeEdit");
    // Enter on a known code fills the supplier's name, term and bill discount, then moves focus to
    // the employee combo.
    TypeText(code, QStringLiteral("S01"));
    PressEnter(code);
    QCOMPARE(Text(w.get(), "supplierNameEdit"), QStringLiteral("บริษัท ยาดี จำกัด"));
    QCOMPARE(Text(w.get(), "termCombo"), QStringLiteral("30 ว."));
    QCOMPARE(Text(w.get(), "billDiscountEdit"), QStringLiteral("5"));
    QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("employeeCombo"));
    auto* date = Child<QLineEdit>(w.get(), "dateEdit");
    // Changing the term after typing the date recomputes the due date from both: 20/12/2555 with
    // this term must give 31/01/2556.
    TypeText(date, QStringLiteral("20/12/2555"));
    Choose(w.get(), "termCombo", QStringLiteral("1 ด."));
    QCOMPARE(Text(w.get(), "dueDateEdit"), QStringLiteral("31/01/2556"));
    Choose(w.get(), "employeeCombo", QStringLiteral("พนักงานนิด"));
    TypeText(Child<QLineEdit>(w.get(), "referenceEdit"), QStringLiteral("IV-1"));
    // The save must pass with no dialog. The TEMP voucher is then replaced by the number checked
    // next, and p_bill and the reference are written to the header.
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(desk.clinic.dialogs.shown.isEmpty(),
             qPrintable(desk.clinic.dialogs.texts().join(u'|')));
    QCOMPARE(w->headerState(), Window::State::Normal);
    const QString invNo = QStringLiteral("AB013000003");
    QCOMPARE(w->currentVoucher(), invNo);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("p_bill")).toString(),
             QStringLiteral("56013S01"));
    // A receipt on a credit term is saved unpaid, fg_ok 0; compare the cash receipt of the
    // first-number test, saved with 1.
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("fg_ok")).toInt(), 0);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("ref_order")).toString(),
             QStringLiteral("IV-1"));
    QCOMPARE(Text(w.get(), "discountTotalLabel"), QStringLiteral("5.00"));

    // The first line: P1 by its code, today's lot, made the lot to sell from.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    // After the header is saved, the line panel opens in its Add state, and the header buttons
    // stay off while it is open.
    QCOMPARE(w->lineState(), Window::State::Add);
    QVERIFY(Visible(w.get(), "linePanel"));
    for (const char* off : {"addButton", "searchButton", "closeButton", "printButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    auto* search = Child<QLineEdit>(w.get(), "productSearchEdit");
    // Found by its code, P1 gets today's date as its lot, its buying price and unit as defaults,
    // and a balance of 0, since none of it is stocked yet.
    TypeText(search, QStringLiteral("P1"));
    PressEnter(search);
    const QString today = DateToThaiText(QDate::currentDate());
    QCOMPARE(Text(w.get(), "lotEdit"), today);
    QCOMPARE(Text(w.get(), "priceEdit"), QStringLiteral("45.5"));
    QCOMPARE(Text(w.get(), "unitEdit"), QStringLiteral("กล่อง"));
    QCOMPARE(Text(w.get(), "balanceEdit"), QStringLiteral("0"));
    TypeText(Child<QLineEdit>(w.get(), "qtyEdit"), QStringLiteral("10"));
    // The queued Yes answers the default-lot question, so today's lot becomes P1's lot_default, as
    // checked further on.
    desk.clinic.dialogs.answerQuestions({true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("okLineButton")));
    // Exactly one question is shown per new line, and the notice reports the line as saved.
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kDefaultLotQuestion});
    QCOMPARE(Text(w.get(), "noticeLabel"), receipt_text::kLineSaved);
    // The panel stays for the next line.
    QVERIFY(Visible(w.get(), "linePanel"));
    QCOMPARE(w->lineState(), Window::State::Add);
    // After each saved line, the search box is cleared and the quantity goes back to 1, ready for
    // the next product.
    QCOMPARE(search->text(), QString());
    QCOMPARE(Text(w.get(), "qtyEdit"), QStringLiteral("1"));

    // The second: P2 by its name from the list, a lot typed, not the default.
    QVERIFY(Child<QRadioButton>(w.get(), "productNameRadio"));
    // The name radio relabels the search box. Typing a leading part of P2's name and Enter picks
    // P2 from the list.
    Child<QRadioButton>(w.get(), "productNameRadio")->click();
    QCOMPARE(Text(w.get(), "productSearchLabel"), QStringLiteral("ชื่อสินค้า "));
    TypeText(search, QStringLiteral("ผ้า"));
    PressEnter(search);
    TypeText(Child<QLineEdit>(w.get(), "lotEdit"), QStringLiteral("G2"));
    TypeText(Child<QLineEdit>(w.get(), "qtyEdit"), QStringLiteral("4"));
    TypeText(Child<QLineEdit>(w.get(), "priceEdit"), QStringLiteral("20"));
    // No this time: the lot G2 is stored on the line, but P2's lot_default stays empty.
    desk.clinic.dialogs.clear();
    desk.clinic.dialogs.answerQuestions({false});
    QVERIFY(ClickButton(w.get(), QStringLiteral("okLineButton")));
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kDefaultLotQuestion});
    // Finish closes the panel and gives the header buttons back.
    QVERIFY(ClickButton(w.get(), QStringLiteral("finishLineButton")));
    QVERIFY(!Visible(w.get(), "linePanel"));
    QCOMPARE(w->lineState(), Window::State::Normal);
    QVERIFY(IsEnabled(w.get(), "addButton"));

    // Three rows in all: the first receipt's line plus the two just received.
    QCOMPARE(TableText(desk.clinic, QStringLiteral("order1"), QStringLiteral("auto")).size(), 3);
    // Numbers apart from texts: each engine writes 10.0 as its own text.
    QCOMPARE(desk.clinic
                 .scalar(QStringLiteral("select pro_no || '/' || attrib from "
                                        "order1 where inv_no = :i order by auto"),
                         {{QStringLiteral("i"), invNo}})
                 .toString(),
             QStringLiteral("P1/") + today);
    // The quantity is read as a number so that 10 and 10.0 compare equal.
    QCOMPARE(
        desk.clinic
            .scalar(QStringLiteral("select pro_qty from order1 where inv_no = :i order by auto"),
                    {{QStringLiteral("i"), invNo}})
            .toDouble(),
        10.0);
    // Only the line answered Yes changed a product's default lot.
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), today);
    QCOMPARE(ProductColumn(desk.clinic, "P2", "lot_default").toString(), QString());
    // 455 + 80 less the supplier's discount of 5.
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("sum_total")).toDouble(), 530.0);
    QCOMPARE(Text(w.get(), "sumTotalLabel"), QStringLiteral("530.00"));
    QCOMPARE(Child<QTableWidget>(w.get(), "linesTable")->rowCount(), 2);
}

void TestStockReceivingWindow::aNewReceiptInheritsNothing() {
    WindowDesk desk;
    auto w = open(desk.clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // The window was showing a filled receipt; Add must blank every header box, not keep the shown
    // one's values.
    for (const char* box : {"supplierCodeEdit", "supplierNameEdit", "address1Edit", "referenceEdit",
                            "termCombo", "employeeCombo", "dueDateEdit"})
        QVERIFY2(Text(w.get(), box).isEmpty(), box);
    // The bill discount starts at 0 rather than empty, and the table has no lines.
    QCOMPARE(Text(w.get(), "billDiscountEdit"), QStringLiteral("0"));
    QCOMPARE(Child<QTableWidget>(w.get(), "linesTable")->rowCount(), 0);
    // A code typed but not taken is no supplier.
    TypeText(Child<QLineEdit>(w.get(), "supplierCodeEdit"), QStringLiteral("S01"));
    // Term and employee are filled, so the supplier is the one thing lacking at save.
    Choose(w.get(), "termCombo", QStringLiteral("สด"));
    Choose(w.get(), "employeeCombo", QStringLiteral("พนักงานนิด"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // A refused save stays in Add and writes no header row: there are still the desk's two.
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kSupplierMissing});
    QCOMPARE(w->headerState(), Window::State::Add);
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 2);
    // A bad date is told first and keeps what was typed.
    TypeText(Child<QLineEdit>(w.get(), "dateEdit"), QStringLiteral("32/01/2556"));
    desk.clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kDateInvalid});
    QCOMPARE(Text(w.get(), "referenceEdit"), QString());
    QCOMPARE(Text(w.get(), "dateEdit"), QStringLiteral("32/01/2556"));
    // Cancel goes back to the last receipt.
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QCOMPARE(w->headerState(), Window::State::Normal);
    // Cancel drops the unsaved header and shows the newest receipt again.
    QCOMPARE(w->currentVoucher(), desk.second);
}

void TestStockReceivingWindow::editingAHeaderRecomputesItsTerms() {
    WindowDesk desk;
    // The payables window marked the receipt paid meanwhile.
    QVERIFY(desk.clinic.exec(QStringLiteral("update order0 set fg_ok = 1")));
    auto w = open(desk.clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QCOMPARE(w->headerState(), Window::State::Edit);
    QCOMPARE(IndicatorState(w.get(), "headerStateLabel"), QStringLiteral("edit"));
    // In Edit the supplier code can be typed, unlike while browsing, and lines can't be added.
    QVERIFY(!Child<QLineEdit>(w.get(), "supplierCodeEdit")->isReadOnly());
    QVERIFY(!Visible(w.get(), "addLineButton"));
    // Taking the supplier again keeps the reference of an edited receipt.
    auto* code = Child<QLineEdit>(w.get(), "supplierCodeEdit");
    // Enter on the unchanged code takes the supplier again but keeps the stored reference, unlike
    // a new receipt, where taking the supplier fills the header.
    PressEnter(code);
    QCOMPARE(Text(w.get(), "referenceEdit"), QStringLiteral("INV-778"));
    // Worked: this term must give a due date of 28/02/2556 for the receipt's stored date.
    Choose(w.get(), "termCombo", QStringLiteral("2 ด."));
    QCOMPARE(Text(w.get(), "dueDateEdit"), QStringLiteral("28/02/2556"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QCOMPARE(w->headerState(), Window::State::Normal);
    QCOMPARE(w->currentVoucher(), desk.second);
    // The save recomputes the paid flag from the credit term, undoing the 1 set above. It rewrites
    // p_bill, and it updates the receipt in place rather than adding a row.
    QCOMPARE(desk.headerValue(desk.second, QStringLiteral("fg_ok")).toInt(), 0);
    QCOMPARE(desk.headerValue(desk.second, QStringLiteral("p_bill")).toString(),
             QStringLiteral("56023S01"));
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 2);
}

// Two ways a header save can fail: a write lock held by a second connection, or a database that
// refuses updates on order0. Each must give its own failure kind.
void TestStockReceivingWindow::refusedHeaderSaveSaysWhy_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("kind");
    QTest::newRow("another computer's lock") << true << int(FailureKind::Locked);
    QTest::newRow("refused by the database") << false << int(FailureKind::Other);
}

void TestStockReceivingWindow::refusedHeaderSaveSaysWhy() {
    QFETCH(bool, locked);
    QFETCH(int, kind);
    WindowDesk desk;
    TempClinic& clinic = desk.clinic;
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    TypeText(Child<QLineEdit>(w.get(), "referenceEdit"), QStringLiteral("INV-900"));

    // A second connection on the same database file holds a write transaction. The window's
    // connection gets a short busy timeout, so its save gives up quickly instead of waiting for
    // the lock.
    Database other(UniqueConnectionName());
    QString error;
    if (locked) {
        QVERIFY2(OpenTestDatabase(other, clinic.target(), &error), qPrintable(error));
        QVERIFY2(other.beginWrite(&error), qPrintable(error));
        clinic.db.setBusyTimeout(200);
    } else {
        // Makes updates on order0 fail, without any lock involved.
        QVERIFY(RefuseRowChanges(clinic, QStringLiteral("order0"), QStringLiteral("update")));
    }
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // A failed save shows exactly one dialog, of the failure kind, whose text comes from
    // FailureText for the expected kind.
    QVERIFY2(clinic.dialogs.shown.size() == 1, qPrintable(clinic.dialogs.texts().join(u'|')));
    const auto shown = clinic.dialogs.shown.first();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    QCOMPARE(shown.text, FailureText(FailureKind(kind), ticket_text::kLineLocked));
    // The first line of the details carries the engine's own message. It must be there and must
    // not appear in the main text, which stays in the program's words.
    const QString engineWords = shown.details.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!engineWords.isEmpty() && !shown.text.contains(engineWords),
             qPrintable(shown.details));
    // Still in edit with what was typed; nothing written.
    QCOMPARE(w->headerState(), Window::State::Edit);
    QCOMPARE(Text(w.get(), "referenceEdit"), QStringLiteral("INV-900"));
    QCOMPARE(desk.headerValue(desk.second, QStringLiteral("ref_order")).toString(),
             QStringLiteral("INV-778"));

    // Lifting the cause and saving again must pass with no dialog: a failure leaves the window
    // ready to retry.
    if (locked)
        other.rollback();
    else
        QVERIFY(AllowRowChanges(clinic, QStringLiteral("order0"), QStringLiteral("update")));
    clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(w->headerState(), Window::State::Normal);
}

void TestStockReceivingWindow::firstNumberQuestionAndItsRefusals() {
    WindowDesk desk;
    // Empties both receipt tables and the stored last number, so the window has no number to count
    // on from and must ask for the first one.
    QVERIFY(desk.clinic.exec(QStringLiteral("delete from order1")));
    QVERIFY(desk.clinic.exec(QStringLiteral("delete from order0")));
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_ord_n = ''")));
    auto w = open(desk.clinic);
    // With no receipts, no voucher is shown and print is off.
    QCOMPARE(w->currentVoucher(), QString());
    QVERIFY(!IsEnabled(w.get(), "printButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    auto* code = Child<QLineEdit>(w.get(), "supplierCodeEdit");
    TypeText(code, QStringLiteral("S02"));
    PressEnter(code);
    Choose(w.get(), "employeeCombo", QStringLiteral("พนักงานนิด"));
    // The queued answer 12345 is refused. The save then ends with kCannotSave and stays in Add
    // without writing a header.
    desk.clinic.dialogs.answerInputs({QStringLiteral("12345")});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(desk.clinic.dialogs.texts(),
             (QStringList{"เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001",
                          "ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.", receipt_text::kCannotSave}));
    QCOMPARE(w->headerState(), Window::State::Add);
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 0);
    // Cancelling the question takes 000001.
    desk.clinic.dialogs.clear();
    // An empty answer stands for the question being cancelled.
    desk.clinic.dialogs.answerInputs({QString()});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(w->currentVoucher(), QStringLiteral("AB013000001"));
    // A cash receipt is paid and due on its date.
    QCOMPARE(desk.headerValue(w->currentVoucher(), QStringLiteral("fg_ok")).toInt(), 1);
    QCOMPARE(desk.headerValue(w->currentVoucher(), QStringLiteral("due_date")).toString(),
             DateToThaiText(QDate::currentDate()));
}

void TestStockReceivingWindow::supplierEntryAndSearch() {
    WindowDesk desk;
    auto w = open(desk.clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    auto* code = Child<QLineEdit>(w.get(), "supplierCodeEdit");
    // An unknown code shows kSupplierNotFound and clears the box.
    TypeText(code, QStringLiteral("ZZZ"));
    PressEnter(code);
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kSupplierNotFound});
    QCOMPARE(code->text(), QString());
    // "+" does nothing.
    TypeText(code, QStringLiteral("+"));
    PressEnter(code);
    // Still the single dialog from before: Enter on "+" shows nothing more.
    QCOMPARE(desk.clinic.dialogs.shown.size(), 1);

    // An empty code opens the search by name.
    TypeText(code, QString());
    PressEnter(code);
    // The supplier search is a page of the stacked widget, not a separate window. It opens
    // searching by name.
    auto* pages = Child<QStackedWidget>(w.get(), "receivingPages");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("supplierSearchPage"));
    QVERIFY(Child<QRadioButton>(w.get(), "supplierNameRadio")->isChecked());
    auto* text = Child<QLineEdit>(w.get(), "supplierSearchEdit");
    // Enter on a leading part completes to the first matching name and moves focus to the use
    // button.
    TypeText(text, QStringLiteral("ห้าง"));
    PressEnter(text);
    QCOMPARE(text->text(), QStringLiteral("ห้างเวชภัณฑ์"));
    QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("useSupplierButton"));
    // Using the found supplier goes back to the main page and fills the code and the supplier's
    // term.
    QVERIFY(ClickButton(w.get(), QStringLiteral("useSupplierButton")));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("mainPage"));
    QCOMPARE(code->text(), QStringLiteral("S02"));
    QCOMPARE(Text(w.get(), "termCombo"), QStringLiteral("สด"));

    // By code, in any letter case; "ยกเลิก" changes nothing.
    QVERIFY(ClickButton(w.get(), QStringLiteral("supplierFindButton")));
    // By code the search ignores letter case: s01 finds S01.
    Child<QRadioButton>(w.get(), "supplierCodeRadio")->click();
    TypeText(text, QStringLiteral("s01"));
    PressEnter(text);
    QCOMPARE(text->text(), QStringLiteral("S01"));
    // Cancel leaves the earlier pick, S02, in place.
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelSupplierButton")));
    QCOMPARE(code->text(), QStringLiteral("S02"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("supplierFindButton")));
    Child<QRadioButton>(w.get(), "supplierCodeRadio")->click();
    TypeText(text, QStringLiteral("s01"));
    PressEnter(text);
    QVERIFY(ClickButton(w.get(), QStringLiteral("useSupplierButton")));
    QCOMPARE(code->text(), QStringLiteral("S01"));
    QCOMPARE(Text(w.get(), "supplierNameEdit"), QStringLiteral("บริษัท ยาดี จำกัด"));
}

void TestStockReceivingWindow::deletingAReceipt() {
    WindowDesk desk;
    auto w = open(desk.clinic);
    // The first one has a line: refused after the first question.
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    // One Yes is queued. The receipt with a line is refused by kHasLines right after the first
    // question, so there is no second question.
    desk.clinic.dialogs.answerQuestions({true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(desk.clinic.dialogs.texts(),
             (QStringList{receipt_text::kDeleteQuestion, receipt_text::kHasLines}));
    // The second question answered No keeps the receipt.
    QVERIFY(ClickButton(w.get(), QStringLiteral("nextButton")));
    desk.clinic.dialogs.clear();
    desk.clinic.dialogs.answerQuestions({true, false});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 2);
    desk.clinic.dialogs.clear();
    // Yes twice deletes it. The window moves to the remaining receipt, and the stored last number
    // in que follows it to that receipt's voucher.
    desk.clinic.dialogs.answerQuestions({true, true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(desk.clinic.dialogs.texts(),
             (QStringList{receipt_text::kDeleteQuestion, receipt_text::kDeleteAgain}));
    QCOMPARE(Text(w.get(), "noticeLabel"), receipt_text::kDeleted);
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 1);
    QCOMPARE(w->currentVoucher(), desk.first);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(),
             desk.first);
}

void TestStockReceivingWindow::lineChangesNeedTheSupervisor() {
    // Level 4 with the flat-rate setting. The market row is the supervisor login, stored with a
    // plain-text password and an ac1 of 2.
    WindowDesk desk(QStringLiteral("0"), 4);
    QVERIFY(InsertRow(desk.clinic, QStringLiteral("market"),
                      {{QStringLiteral("usrname"), QStringLiteral("boss")},
                       {QStringLiteral("passwd"), QStringLiteral("b055")},
                       {QStringLiteral("ac1"), 2}}));
    auto w = open(desk.clinic);
    // No line authority to begin with, and at this level the header's edit and delete buttons are
    // hidden.
    QVERIFY(!w->lineAuthority().granted());
    // Level 4 has no receipt edit or delete at all.
    QVERIFY(!Visible(w.get(), "editButton") && !Visible(w.get(), "deleteButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    // A snapshot of the lines, to prove the delete request below changes nothing without
    // authority.
    const QStringList before = TableText(desk.clinic, QStringLiteral("order1"), "auto");

    // Deleting a line asks for the supervisor as editing does.
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteLineButton")));
    // Without authority, delete-line opens the supervisor panel instead of asking or deleting.
    // Quit hides the panel.
    QVERIFY(Visible(w.get(), "supervisorPanel"));
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QCOMPARE(TableText(desk.clinic, QStringLiteral("order1"), "auto"), before);
    QVERIFY(ClickButton(w.get(), QStringLiteral("supervisorQuitButton")));
    QVERIFY(!Visible(w.get(), "supervisorPanel"));

    // Edit-line also stops at the supervisor panel; the line panel stays closed.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editLineButton")));
    QVERIFY(!Visible(w.get(), "linePanel"));
    auto* password = Child<QLineEdit>(w.get(), "supervisorPasswordEdit");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The name is typed as BOSS against the stored boss, and the right password later passes, so
    // the name is matched regardless of case.
    TypeText(Child<QLineEdit>(w.get(), "supervisorNameEdit"), QStringLiteral("BOSS"));
    TypeText(password, QStringLiteral("wrong"));
    // A wrong password gives kNoAuthority and grants nothing.
    QVERIFY(ClickButton(w.get(), QStringLiteral("supervisorLoginButton")));
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kNoAuthority});
    QVERIFY(!w->lineAuthority().granted());
    TypeText(password, QStringLiteral("b055"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("supervisorLoginButton")));
    QVERIFY(w->lineAuthority().granted());
    // Once granted, the panel swaps the password box for the end-authority button.
    QVERIFY(Visible(w.get(), "endAuthorityButton"));
    QVERIFY(!Visible(w.get(), "supervisorPasswordEdit"));
    // The login's check hashed the old plain-text password.
    QVERIFY(desk.clinic.scalar(QStringLiteral("select passwd from market where usrname = 'boss'"))
                .toString()
                .startsWith(QStringLiteral("$argon2id$")));

    // With authority, edit-line opens the line with its stored lot and quantity.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editLineButton")));
    QCOMPARE(w->lineState(), Window::State::Edit);
    QCOMPARE(Text(w.get(), "lotEdit"), QStringLiteral("G1"));
    QCOMPARE(Text(w.get(), "qtyEdit"), QStringLiteral("3"));
    TypeText(Child<QLineEdit>(w.get(), "qtyEdit"), QStringLiteral("5"));
    desk.clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("okLineButton")));
    // No default-lot question for an edit; the panel closes after it.
    QVERIFY(desk.clinic.dialogs.shown.isEmpty());
    QVERIFY(!Visible(w.get(), "linePanel"));
    QCOMPARE(w->lineState(), Window::State::Normal);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select pro_qty from order1")).toDouble(), 5.0);
    QCOMPARE(Text(w.get(), "totalLabel"), QStringLiteral("100.00"));

    // Ending the authority takes it away again.
    QVERIFY(ClickButton(w.get(), QStringLiteral("endAuthorityButton")));
    // Ending the authority revokes it and hides the supervisor panel.
    QVERIFY(!w->lineAuthority().granted());
    QVERIFY(!Visible(w.get(), "supervisorPanel"));
}

void TestStockReceivingWindow::linePanelDefaultsAndPicture() {
    WindowDesk desk;
    // Pictures are looked up by product code in the session's picture folder; temp.jpg is the one
    // shown when a product has none.
    const QString pictures = desk.clinic.session.dataFile(QStringLiteral("picture"));
    QVERIFY(SaveJpeg(pictures + QStringLiteral("/P1.jpg"), Qt::darkGreen));
    QVERIFY(SaveJpeg(pictures + QStringLiteral("/temp.jpg"), Qt::gray));
    // An issue of 1 from P2's lot G1 is inserted, so that lot's balance is below the 3 received.
    QVERIFY(InsertIssue(desk.clinic, "P2", "G1", 1));
    auto w = open(desk.clinic);
    // The concrete panel type is needed to read its entry and picture fields.
    auto* panel = w->findChild<ReceiptLinePanel*>(QStringLiteral("linePanel"));
    QVERIFY(panel);
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    // A click on a row takes the product with today's lot and its picture.
    auto* products = Child<QTableWidget>(w.get(), "productsTable");
    QCOMPARE(products->rowCount(), 2);
    // A mouse click on row 0 takes P1, shows its name as the picture caption and loads P1.jpg.
    QTest::mouseClick(products->viewport(), Qt::LeftButton, {},
                      products->visualItemRect(products->item(0, 0)).center());
    QCOMPARE(panel->entry().code, QStringLiteral("P1"));
    QCOMPARE(panel->pictureName(), QStringLiteral("อะม็อกซี่"));
    QCOMPARE(panel->picturePath(), pictures + QStringLiteral("/P1.jpg"));
    // Enter in the list keeps the lot typed; the balance is the lot's.
    auto* lot = Child<QLineEdit>(w.get(), "lotEdit");
    // The lot is typed before P2 is picked with Enter. The pick keeps the typed lot, shows G1's
    // balance of 2 and returns focus to the lot box.
    TypeText(lot, QStringLiteral("G1"));
    products->setCurrentCell(1, 0);
    products->setFocus();
    PressEnter(products);
    QCOMPARE(panel->entry().code, QStringLiteral("P2"));
    QCOMPARE(lot->text(), QStringLiteral("G1"));
    QCOMPARE(Text(w.get(), "balanceEdit"), QStringLiteral("2"));
    // P2 has no picture file, so the caption becomes the not-found text and temp.jpg is shown.
    QCOMPARE(panel->pictureName(), QStringLiteral("ไม่พบรูป ..."));
    QCOMPARE(panel->picturePath(), pictures + QStringLiteral("/temp.jpg"));
    QCOMPARE(w->focusWidget(), lot);
    // The lot G1 of P2 is received already: refused, the panel keeps its values.
    QVERIFY(ClickButton(w.get(), QStringLiteral("okLineButton")));
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kDuplicateLot});
    QCOMPARE(lot->text(), QStringLiteral("G1"));
    QVERIFY(Visible(w.get(), "linePanel"));
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order1")), 1);
}

void TestStockReceivingWindow::defaultLotQuestionAnswersYesForAProductWithoutOne_data() {
    QTest::addColumn<QString>("defaultLot");
    QTest::addColumn<int>("byDefault");
    // Enter alone must leave what was received dispensable.
    QTest::newRow("no default lot yet") << QString() << int(DefaultAnswer::Yes);
    QTest::newRow("a default lot already") << QStringLiteral("OLD") << int(DefaultAnswer::No);
}

void TestStockReceivingWindow::defaultLotQuestionAnswersYesForAProductWithoutOne() {
    QFETCH(QString, defaultLot);
    QFETCH(int, byDefault);
    WindowDesk desk;
    // Sets the same lot_default on every product: empty in one row, OLD in the other.
    QVERIFY(desk.clinic.exec(QStringLiteral("update product set lot_default = :l"),
                             {{QStringLiteral("l"), defaultLot}}));
    auto w = open(desk.clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    auto* search = Child<QLineEdit>(w.get(), "productSearchEdit");
    TypeText(search, QStringLiteral("P1"));
    PressEnter(search);
    desk.clinic.dialogs.answerQuestions({byDefault == int(DefaultAnswer::Yes)});
    QVERIFY(ClickButton(w.get(), QStringLiteral("okLineButton")));
    QCOMPARE(desk.clinic.dialogs.texts(), QStringList{receipt_text::kDefaultLotQuestion});
    // The preselected answer must be Yes for a product with no default lot and No for one that has
    // one. P1 then ends with today's lot or keeps OLD.
    QCOMPARE(int(desk.clinic.dialogs.shown.first().byDefault), byDefault);
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(),
             defaultLot.isEmpty() ? DateToThaiText(QDate::currentDate()) : defaultLot);
}

void TestStockReceivingWindow::enterFromTheReferenceReachesSave_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::newRow("flat-rate: through the bill discount") << QStringLiteral("0");
    QTest::newRow("value added tax: no bill discount") << QStringLiteral("1");
}

void TestStockReceivingWindow::enterFromTheReferenceReachesSave() {
    QFETCH(QString, taxSetting);
    WindowDesk desk(taxSetting);
    auto w = open(desk.clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    auto* reference = Child<QLineEdit>(w.get(), "referenceEdit");
    reference->setFocus();
    PressEnter(reference);
    // In the flat-rate mode, Enter on the reference goes to the bill discount first. With value
    // added tax that box is hidden, so Enter goes straight to save.
    if (taxSetting == QLatin1String("0")) {
        QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("billDiscountEdit"));
        PressEnter(w->focusWidget());
    }
    QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("saveButton"));
}

void TestStockReceivingWindow::receiptSearchGoesBackToThePickedReceipt() {
    WindowDesk desk;
    // A third receipt, for S02 under its own name, becomes the newest, so the window opens on it.
    ReceiptHeader h = StockDesk::header();
    h.custNo = QStringLiteral("S02");
    h.custName = QStringLiteral("ห้างเวชภัณฑ์");
    const QString third = desk.addReceipt(h);
    auto w = open(desk.clinic);
    QCOMPARE(w->currentVoucher(), third);
    // The receipt search lists all three receipts, with a caption for searching by voucher.
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    QCOMPARE(Text(w.get(), "receiptSearchCaptionLabel"), QStringLiteral("ค้นหาเลขใบสำคัญ"));
    auto* list = Child<QTableWidget>(w.get(), "receiptsTable");
    QCOMPARE(list->rowCount(), 3);
    // The name radio changes the caption, and the search then matches on the supplier's name.
    Child<QRadioButton>(w.get(), "receiptNameRadio")->click();
    QCOMPARE(Text(w.get(), "receiptSearchCaptionLabel"), QStringLiteral("ค้นหาชื่อลูกค้า"));
    auto* text = Child<QLineEdit>(w.get(), "receiptSearchEdit");
    // Typing alone moves the current row to the first receipt whose name matches, desk.first,
    // before Enter is pressed.
    TypeText(text, QStringLiteral("บริษัท"));
    QCOMPARE(list->item(list->currentRow(), 0)->text(), desk.first);
    // Enter completes the full name and moves focus to the back button. Going back shows the
    // picked receipt with its one line.
    PressEnter(text);
    QCOMPARE(text->text(), QStringLiteral("บริษัท ยาดี จำกัด"));
    QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("backToListButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("backToListButton")));
    QCOMPARE(w->currentVoucher(), desk.first);
    QCOMPARE(Child<QTableWidget>(w.get(), "linesTable")->rowCount(), 1);
}

void TestStockReceivingWindow::printsTheShownReceipt() {
    WindowDesk desk;
    auto w = open(desk.clinic);
    std::optional<ReportDocument> printed;
    // The preview hook keeps the document instead of showing it, so its pages and texts can be
    // checked.
    w->setPreview([&printed](const ReportDocument& doc) { printed = doc; });
    // Prints the receipt on screen, the first one. Its voucher is printed in the dashed form,
    // along with the line's product name, lot and total.
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("printButton")));
    QVERIFY(printed);
    QCOMPARE(printed->pageCount(), 1);
    const QStringList texts = printed->texts();
    QVERIFY(texts.contains(QStringLiteral("AB01-3-000001")));
    QVERIFY(texts.contains(QStringLiteral("ผ้าก๊อซ")));
    QVERIFY(texts.contains(QStringLiteral("G1")));
    QVERIFY(texts.contains(QStringLiteral("60.00")));
}

void TestStockReceivingWindow::menuEntryOpensTheWindow() {
    WindowDesk desk;
    WindowRegistry registry;
    AddStockWindows(registry);
    MainWindow main(desk.clinic.ctx, registry);
    // Stops the main window from running its exit backup when it is destroyed at the end of the
    // test.
    main.setExitBackupEnabled(false);
    QAction* action = main.action(QStringLiteral("stockReceivingAction"));
    QVERIFY(action);
    // Rights are applied for level 4, the same level that hides the receipt's edit and delete
    // buttons, and the menu entry still stays enabled.
    desk.clinic.session.user_level = 4;
    desk.clinic.ctx.applyMenuRights();
    QVERIFY(action->isEnabled());
    // Triggering the entry opens one MDI sub window holding TInstock. The session's window mode is
    // set to 3, the same value the flat-rate row expects for the default tax setting "0".
    action->trigger();
    const QList<QMdiSubWindow*> open = main.mdiArea()->subWindowList();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first()->widget()->objectName(), QStringLiteral("TInstock"));
    QCOMPARE(desk.clinic.session.stock_window_mode, 3);
}

void TestStockReceivingWindow::linePanelStaysOnAClinicScreen_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("add line") << QStringLiteral("addLineButton");
    QTest::newRow("edit line") << QStringLiteral("editLineButton");
}

void TestStockReceivingWindow::linePanelStaysOnAClinicScreen() {
    QFETCH(QString, button);
    // The program's own font, on a 1280 x 800 screen.
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    QApplication::setFont(QFont(QStringLiteral("Loma"), 11));
    WindowDesk desk;
    WindowRegistry registry;
    AddStockWindows(registry);
    MainWindow main(desk.clinic.ctx, registry);
    main.setExitBackupEnabled(false);
    // The main window is sized as the stated screen before being shown, so the workspace has its
    // real height.
    main.resize(1280, 800);
    main.show();
    main.action(QStringLiteral("stockReceivingAction"))->trigger();
    // value(0) gives a null pointer if no sub window opened, which the next check catches.
    QMdiSubWindow* frame = main.mdiArea()->subWindowList().value(0);
    QVERIFY(frame);
    QWidget* w = frame->widget();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The first receipt has a line, so both the add and the edit rows of the data open the panel.
    QVERIFY(ClickButton(w, QStringLiteral("previousButton")));
    QVERIFY(ClickButton(w, button));
    QVERIFY(Visible(w, "linePanel"));
    // The frame grows to hold the panel once the layout has settled, in work
    // the window posted for the event loop's next turn.
    QCoreApplication::processEvents();
    // Polls until the frame is at least its size hint in both width and height: expandedTo returns
    // the size unchanged only when neither side is smaller than the hint.
    QTRY_COMPARE(frame->size().expandedTo(frame->sizeHint()), frame->size());
    QWidget* workspace = main.mdiArea()->viewport();
    for (const char* name : {"okLineButton", "finishLineButton", "productPictureLabel"}) {
        QWidget* child = Child<QWidget>(w, name);
        // Each box's rectangle is mapped into the workspace viewport. It must lie fully inside,
        // and the message gives the box's bottom against the workspace height.
        const QRect where(child->mapTo(workspace, QPoint(0, 0)), child->size());
        QVERIFY2(workspace->rect().contains(where),
                 qPrintable(QStringLiteral("%1 at %2,%3 below the workspace's %4")
                                .arg(QString::fromLatin1(name))
                                .arg(where.x())
                                .arg(where.bottom())
                                .arg(workspace->height())));
    }
}

// QTEST_MAIN supplies main, creating the QApplication these widget tests need before the slots
// run.
QTEST_MAIN(TestStockReceivingWindow)
#include "test_stock_receiving_window.moc"
