// The counter sale window's customer search, total panel, cash page and
// drug labels, and how the main menu reaches it.

#include "common/number_mask.h"
#include "common/thai_text.h"
#include "print/report_document.h"
#include "sales/ui/sales_windows.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/ticket_window_input.h"
#include "support/widget_input.h"
#include "test_sale_window_util.h"
#include "tickets/receipt_form.h"
#include "tickets/ui/drug_label_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads the current text of the QLineEdit child with the object name box, as the window shows it
// to the user.
QString Text(QWidget* window, const char* box) {
    return Child<QLineEdit>(window, box)->text();
}

// isVisible is true only when the widget and all its ancestors are shown, so a field on a hidden
// page counts as not shown even when the field itself was never hidden.
bool Shown(QWidget* window, const char* name) {
    return Child<QWidget>(window, name)->isVisible();
}

// The texts of the customer list's row under the cursor.
QStringList CurrentCustomer(QWidget* window) {
    // Reads every column of the row under the cursor, so one comparison covers code, name and
    // identity number together; with no current row the row is -1, every index is invalid and each
    // text comes back empty.
    auto* view = Child<QTableView>(window, "customersTable");
    const int row = view->currentIndex().row();
    QStringList texts;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->index(row, c).data().toString();
    return texts;
}

// The sale CLN01000001 of C001 with two lines worth 1,250.50 in all.
void SeedSaleWithLines(TempClinic& clinic) {
    // The total is 2 × 500.25 = 1,000.50 for AMX plus 1 × 250 for VIT, giving the 1,250.50 that
    // the total label, the cash page and the printed receipts are checked against.
    SeedSaleClinic(clinic);
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), QStringLiteral("2"),
                         QStringLiteral("C001"), QStringLiteral("ร้านเพ็ทช็อป"),
                         {{QStringLiteral("maker_name"), QStringLiteral("สมใจ")}}));
    QVERIFY(
        InsertTicketLine(clinic, QStringLiteral("CLN01000001"), QStringLiteral("AMX"), 2, 500.25));
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLN01000001"), QStringLiteral("VIT"), 1, 250));
    // The totals are stored only after both lines exist, so the saved sale carries the sum of the
    // two lines.
    QVERIFY(StoreTicketTotals(clinic, QStringLiteral("CLN01000001")));
}

} // namespace

// Each slot builds its own TempClinic and window, so no test depends on the rows or widgets
// another one left behind.
class TestSaleWindowPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAsTheCounterSale();
    void menuEntryOpensTheSaleWindow();
    void customerSearchKinds_data();
    void customerSearchKinds();
    void partOfNameListsCustomersOnly();
    void customerGoneFromTheRegisterStillNamesTheSale();
    void totalPanelAndCashPageTakeTheShownTotal();
    void drugLabelsAreForTheCustomer();
    void printsTheShownSaleInTheLayoutChosenByPaper_data();
    void printsTheShownSaleInTheLayoutChosenByPaper();
    void paperAndPaymentTakeTheStoredSale_data();
    void paperAndPaymentTakeTheStoredSale();
};

void TestSaleWindowPages::opensAsTheCounterSale() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    // The red picture is written before the window opens, because the window loads it from the
    // data folder when it is built.
    QVERIFY(SaveJpeg(clinic.session.dataFile(QStringLiteral("sale.jpg")), Qt::red));
    auto w = OpenSaleWindow(clinic);
    QCOMPARE(w->objectName(), QStringLiteral("Tsale_service"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" จำหน่าย "));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QStringList captions;
    for (const QLabel* label : Child<QWidget>(w.get(), "saleHeader")->findChildren<QLabel*>())
        captions << label->text();
    for (const char* caption :
         {"เลขที่ใบสำคัญ", "วันที่", "รหัสลูกค้า", "ชื่อลูกค้า", "วดป.เกิด", "อายุ", "เพศ", "หมู่โลหิต", "น้ำหนัก",
          "ส่วนสูง", "แพ้ยา", "ที่อยู่", "จังหวัด", "โทร", "พนักงาน"})
        QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
    // The employees in the register's order, the first chosen; no "R".
    auto* employees = Child<QComboBox>(w.get(), "employeeCombo");
    // SeedSaleClinic inserts exactly two employees, E01 สมใจ and then E02 มานี, so the second item
    // and the current choice confirm both the order and that the first is chosen.
    QCOMPARE(employees->count(), 2);
    QCOMPARE(employees->itemText(1), QStringLiteral("มานี"));
    QCOMPARE(employees->currentText(), QStringLiteral("สมใจ"));
    QVERIFY(!Shown(w.get(), "reloadSellersButton"));
    // Nothing shown yet: nothing to pay, print, label or change.
    QCOMPARE(Child<QLabel>(w.get(), "saleTotalLabel")->text(), QStringLiteral("0.00"));
    // With no sale shown, every action that needs a sale stays disabled.
    for (const char* off :
         {"editButton", "deleteButton", "payButton", "drugLabelsButton", "voucherPrintButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    QVERIFY(!Shown(w.get(), "lineButtons"));
    // The sale's picture from the data folder.
    const QPixmap picture = Child<QLabel>(w.get(), "salePictureLabel")->pixmap();
    QVERIFY(!picture.isNull());
    // JPEG is lossy, so the centre pixel is checked against loose bounds rather than for an exact
    // red.
    const QColor middle = picture.toImage().pixelColor(picture.rect().center());
    QVERIFY2(middle.red() > 200 && middle.green() < 60, qPrintable(middle.name()));
    // No message box may appear while the window opens; on failure the texts of any shown dialogs
    // are joined into the message.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestSaleWindowPages::menuEntryOpensTheSaleWindow() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    WindowRegistry registry;
    AddSalesWindows(registry);
    QVERIFY(registry.contains(QStringLiteral("counterSaleAction")));
    // The registry maps the menu action's name to a factory that takes the clinic context;
    // unique_ptr takes ownership of the widget it returns.
    std::unique_ptr<QWidget> w(registry.value(QStringLiteral("counterSaleAction"))(clinic.ctx));
    // qobject_cast returns null unless the factory really built a SaleWindow.
    QVERIFY(qobject_cast<SaleWindow*>(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("Tsale_service"));
}

void TestSaleWindowPages::customerSearchKinds_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");   // after Enter
    QTest::addColumn<QString>("taken"); // the customer "&ตกลง" takes
    // Typing the lower-case "c00" still finds C001 and puts its full code in the box.
    QTest::newRow("code") << "customerByCodeRadio" << QStringLiteral("รหัส") << "c00"
                          << "C001"
                          << "C001";
    QTest::newRow("name") << "customerByNameRadio" << QStringLiteral("ชื่อ")
                          << QStringLiteral("คุณสมห") << QStringLiteral("คุณสมหญิง") << "C003";
    // The first in identity-number order, not in code order.
    QTest::newRow("identity number, shared beginning")
        << "customerByCardRadio" << QStringLiteral("เลขบัตรประชาชน") << "1100400" << kCard3
        << "C003";
    QTest::newRow("identity number, one customer")
        << "customerByCardRadio" << QStringLiteral("เลขบัตรประชาชน") << "11004005" << kCard2
        << "C002";
    // With no match the box is emptied and the cursor stays on the first row in identity-number
    // order, which is C003 (kCard3 before kCard2, then kCard1 starting with 3).
    QTest::newRow("no number begins so")
        << "customerByCardRadio" << QStringLiteral("เลขบัตรประชาชน") << "9" << QString() << "C003";
}

void TestSaleWindowPages::customerSearchKinds() {
    QFETCH(QString, radio);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, taken);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    auto w = OpenSaleWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QVERIFY(Shown(w.get(), "customerSearchPage"));
    QVERIFY(!Shown(w.get(), "ticketButtons"));
    // Opened by name: the list by name, its first name in the box.
    QVERIFY(Child<QRadioButton>(w.get(), "customerByNameRadio")->isChecked());
    QCOMPARE(Child<QLabel>(w.get(), "customerSearchLabel")->text(), QStringLiteral("ชื่อ"));
    // The search opens sorted by name with the cursor on C002, and its name is copied into the
    // box.
    QCOMPARE(CurrentCustomer(w.get()),
             (QStringList{QStringLiteral("C002"), QStringLiteral("คุณสมศักดิ์"), kCard2}));
    auto* edit = Child<QLineEdit>(w.get(), "customerSearchEdit");
    QCOMPARE(edit->text(), QStringLiteral("คุณสมศักดิ์"));
    QVERIFY(!Shown(w.get(), "namesList"));

    // Switching the search kind also changes the caption beside the box, which is checked next.
    w->findChild<QRadioButton*>(radio)->click();
    QCOMPARE(Child<QLabel>(w.get(), "customerSearchLabel")->text(), label);
    TypeText(edit, typed);
    PressEnter(edit);
    QCOMPARE(edit->text(), box);
    // Focus moves to the OK button only when Enter found a match; with an empty box the focus is
    // not checked.
    if (!box.isEmpty())
        QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "customerOkButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("customerOkButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    // OK returns to the main page and copies the code of the customer under the cursor into the
    // sale's header.
    QCOMPARE(Text(w.get(), "customerCodeEdit"), taken);
}

void TestSaleWindowPages::partOfNameListsCustomersOnly() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    // Both names contain "50", but only C010 contains "50%", so the single result below shows that
    // % is matched as a literal character and not as a wildcard.
    for (const auto& [code, name] :
         {std::pair{"C010", "ร้าน 50% ลด"}, std::pair{"C011", "ร้าน 50 บาท"}})
        QVERIFY(InsertCustomer(clinic, QString::fromUtf8(code), QString::fromUtf8(name),
                               QStringLiteral("50000000") + QString::fromUtf8(code)));
    // An animal's name holding the same part is not a customer.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A001"), QStringLiteral("แมว 50% ดำ"), QString()));
    auto w = OpenSaleWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // The part of a name starts from an empty box, whatever the name list put there.
    Child<QRadioButton>(w.get(), "customerByPartRadio")->click();
    auto* edit = Child<QLineEdit>(w.get(), "customerSearchEdit");
    QVERIFY(edit->text().isEmpty());
    TypeText(edit, QStringLiteral("50%"));
    PressEnter(edit);
    auto* names = Child<QListWidget>(w.get(), "namesList");
    QCOMPARE(names->count(), 1);
    QCOMPARE(names->item(0)->text(), QStringLiteral("ร้าน 50% ลด"));
    // Clicking the found name moves the customer table's cursor to that customer, which OK then
    // takes.
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(0)).center());
    QCOMPARE(CurrentCustomer(w.get()).first(), QStringLiteral("C010"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("customerOkButton")));
    QCOMPARE(Text(w.get(), "customerNameEdit"), QStringLiteral("ร้าน 50% ลด"));
}

void TestSaleWindowPages::customerGoneFromTheRegisterStillNamesTheSale() {
    TempClinic clinic;
    SeedSaleWithLines(clinic);
    // Only the register row is removed; the sale keeps the customer's code and name stored on it.
    QVERIFY(clinic.exec(QStringLiteral("delete from customer where cust_no = 'C001'")));
    auto w = OpenSaleWindow(clinic);
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));
    QCOMPARE(Text(w.get(), "customerCodeEdit"), QStringLiteral("C001"));
    QCOMPARE(Text(w.get(), "customerNameEdit"), QStringLiteral("ร้านเพ็ทช็อป"));
    // The province comes only from the register row, so it is empty once that row is gone, and no
    // error dialog is raised for the missing customer.
    QVERIFY(Text(w.get(), "provinceEdit").isEmpty());
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestSaleWindowPages::totalPanelAndCashPageTakeTheShownTotal() {
    TempClinic clinic;
    SeedSaleWithLines(clinic);
    auto w = OpenSaleWindow(clinic);
    QCOMPARE(Child<QLabel>(w.get(), "saleTotalLabel")->text(), QStringLiteral("1,250.50"));
    // The panel label and the total box both show the stored 1,250.50.
    QCOMPARE(Text(w.get(), "totalEdit"), QStringLiteral("1,250.50"));
    // The customer's details with the sale shown.
    QCOMPARE(Text(w.get(), "customerNameEdit"), QStringLiteral("ร้านเพ็ทช็อป"));
    QCOMPARE(Text(w.get(), "bloodEdit"), QStringLiteral("O"));
    // The birth date is shown as the text stored in the register, 15/08/2530.
    QCOMPARE(Text(w.get(), "birthEdit"), QStringLiteral("15/08/2530"));

    // "ชำระเงิน" beside the total takes it to the cash page.
    QVERIFY(ClickButton(w.get(), QStringLiteral("payButton")));
    QVERIFY(Shown(w.get(), "cashPage"));
    QCOMPARE(Text(w.get(), "amountDueEdit"), QStringLiteral("1,250.50"));
    // Finishing the cash page brings back the total panel.
    QVERIFY(ClickButton(w.get(), QStringLiteral("finishCashButton")));
    QVERIFY(Shown(w.get(), "totalPanel"));

    // A new sale starts at nothing, and cannot be paid before it is saved.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // Cancelling the customer search still leaves an unsaved new sale, so the total shows 0.00 and
    // payment stays disabled.
    QVERIFY(ClickButton(w.get(), QStringLiteral("customerCancelButton")));
    QCOMPARE(Child<QLabel>(w.get(), "saleTotalLabel")->text(), QStringLiteral("0.00"));
    QVERIFY(!IsEnabled(w.get(), "payButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    // Cancelling the new sale shows the stored sale again with its total and payment back.
    QCOMPARE(Child<QLabel>(w.get(), "saleTotalLabel")->text(), QStringLiteral("1,250.50"));
    QVERIFY(IsEnabled(w.get(), "payButton"));
}

void TestSaleWindowPages::drugLabelsAreForTheCustomer() {
    TempClinic clinic;
    SeedSaleWithLines(clinic);
    auto w = OpenSaleWindow(clinic);
    auto* panel = Child<DrugLabelPanel>(w.get(), "drugLabelPanel");
    QVERIFY(ClickButton(w.get(), QStringLiteral("drugLabelsButton")));
    QVERIFY(panel->isVisible());
    // While labels are open the sale header is hidden and payment is disabled, and
    // labelsBackButton restores both.
    QVERIFY(!Shown(w.get(), "saleHeader"));
    QVERIFY(!IsEnabled(w.get(), "payButton"));
    ClickLine(w.get(), 1);
    QTest::mouseClick(Child<QCheckBox>(w.get(), "position2Check"), Qt::LeftButton);
    // The label position is filled with the code of the chosen line, VIT, the second line seeded.
    QCOMPARE(Text(w.get(), "position2Edit"), QStringLiteral("VIT"));
    const DrugLabelJob job = panel->job();
    // The job's source is the same "2" the sale was seeded with, and its subject is the sale's
    // customer C001.
    QCOMPARE(job.source, QStringLiteral("2"));
    QCOMPARE(job.subject.code, QStringLiteral("C001"));
    QCOMPARE(job.subject.name, QStringLiteral("ร้านเพ็ทช็อป"));
    QCOMPARE(job.subject.ageYears,
             AgeYears(QDate::currentDate(), ThaiTextToDate(QStringLiteral("15/08/2530"))));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labelsBackButton")));
    QVERIFY(Shown(w.get(), "saleHeader"));
    QVERIFY(IsEnabled(w.get(), "payButton"));
}

void TestSaleWindowPages::printsTheShownSaleInTheLayoutChosenByPaper_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("title"); // empty: nothing prints
    QTest::addColumn<QString>("amount");
    QTest::newRow("half-page with codes") << 0 << "ใบเสร็จขายยา"
                                          << "1,250.50";
    // Papers 0, 3 and 5 print under the drug-sale title that the test writes into line3; paper 6
    // uses line2's title.
    QTest::newRow("delivery note, numbered") << 3 << "ใบเสร็จขายยา"
                                             << "1,250.50";
    QTest::newRow("till slip, total only") << 5 << "ใบเสร็จขายยา"
                                           << "1,250.50";
    // The grouped receipt is the visit's, under the visit's title.
    QTest::newRow("grouped") << 6 << "ใบเสร็จค่ารักษา"
                             << "1,250.50";
    // A paper with no layout prints nothing, so the title and amount it expects are left empty.
    QTest::newRow("no such layout") << 7 << ""
                                    << "";
}

void TestSaleWindowPages::printsTheShownSaleInTheLayoutChosenByPaper() {
    QFETCH(int, paper);
    QFETCH(QString, title);
    QFETCH(QString, amount);
    TempClinic clinic;
    SeedSaleWithLines(clinic);
    // The sums a line save keeps on the sale: the till slips print these.
    QVERIFY(clinic.exec(QStringLiteral("update service set sum = 1250.5, total = 1250.5")));
    auto w = OpenSaleWindow(clinic);
    int printed = 0;
    QStringList texts;
    // The preview hook replaces the printer, counting each document, checking that it is valid and
    // keeping its texts for the checks below.
    w->setPreview([&](const ReportDocument& doc) {
        ++printed;
        QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
        texts = doc.texts();
    });
    // Chosen after the window opened; the visit's own choice does not count.
    QVERIFY(clinic.exec(
        QStringLiteral(
            "update sevrsys set paper = :paper, paper1 = 6, line2 = :line2, line3 = :line3"),
        {{QStringLiteral("paper"), paper},
         {QStringLiteral("line2"), QStringLiteral("ใบเสร็จค่ารักษา")},
         {QStringLiteral("line3"), QStringLiteral("ใบเสร็จขายยา")}}));
    QVERIFY(ClickButton(w.get(), QStringLiteral("voucherPrintButton")));
    // Exactly one document is printed for a known layout and none for paper 7.
    QCOMPARE(printed, title.isEmpty() ? 0 : 1);
    for (const QString& text : {title, amount, QStringLiteral("ร้านเพ็ทช็อป")}) {
        // For paper 7 no texts were captured, so the loop checks nothing.
        if (!title.isEmpty())
            QVERIFY2(texts.contains(text),
                     qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
    }
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestSaleWindowPages::paperAndPaymentTakeTheStoredSale_data() {
    // The paper is kept as text so that an empty value can select the cash page instead of a
    // layout.
    QTest::addColumn<QString>("paper"); // empty: the cash page
    QTest::addColumn<bool>("lines");    // the layout prints the lines
    QTest::newRow("half-page with codes") << "0" << true;
    QTest::newRow("delivery note with codes") << "1" << true;
    QTest::newRow("half-page, numbered") << "2" << true;
    QTest::newRow("delivery note, numbered") << "3" << true;
    QTest::newRow("till slip with lines") << "4" << true;
    QTest::newRow("till slip, total only") << "5" << false;
    QTest::newRow("grouped") << "6" << true;
    QTest::newRow("cash page") << "" << false;
}

void TestSaleWindowPages::paperAndPaymentTakeTheStoredSale() {
    QFETCH(QString, paper);
    QFETCH(bool, lines);
    TempClinic clinic;
    SeedSaleWithLines(clinic);
    // P01 sells at 99.75 and is stored with cut_stock set to "0".
    QVERIFY(InsertProduct(clinic, QStringLiteral("P01"), QStringLiteral("ปลอกคอกันเห็บ"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 99.75}}));
    if (!paper.isEmpty())
        QVERIFY(clinic.exec(QStringLiteral("update sevrsys set paper = :paper"),
                            {{QStringLiteral("paper"), paper.toInt()}}));
    // Window A shows the sale at 1,250.50; window B then adds a line to it.
    auto a = OpenSaleWindow(clinic);
    auto b = OpenSaleWindow(clinic);
    const double stored =
        AddLineElsewhere(clinic, a.get(), b.get(), QStringLiteral("CLN01000001"),
                         QStringLiteral("1,250.50"), QStringLiteral("P01"), QStringLiteral("2"));
    // The stored total is 1,250.50 + 2 × 99.75 = 1,450.00, the sum of the sale after window B's
    // line.
    QCOMPARE(stored, 1450.0);
    // The expected text uses the receipt amount mask, the same one the printed receipts and the
    // cash page are compared with.
    const QString total = FormatMask(stored, kReceiptAmountMask);
    if (paper.isEmpty()) {
        QVERIFY(ClickButton(a.get(), QStringLiteral("payButton")));
        // Window A still showed 1,250.50, yet the cash page takes the stored 1,450.00.
        QCOMPARE(Text(a.get(), "amountDueEdit"), total);
    } else {
        QStringList present = {total};
        if (lines)
            present << QStringLiteral("ปลอกคอกันเห็บ");
        // The till slips print no amount in words.
        if (paper != QLatin1String("4") && paper != QLatin1String("5"))
            present << AmountInWordsLine(stored);
        // The 1,250.50 that window A showed before the other save is passed along with the texts
        // that must be printed.
        VerifyPrinted(PrintedTexts(a.get()), present, QStringLiteral("1,250.50"));
    }
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

// QTEST_MAIN builds the application object the widgets need, runs every private slot and returns
// the count of failures.
QTEST_MAIN(TestSaleWindowPages)
#include "test_sale_window_pages.moc"
