// The counter sale window: what it saves and shows, and how it shares the
// voucher series with the treatment visit.

#include "common/number_mask.h"
#include "common/thai_text.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/ticket_window_input.h"
#include "support/widget_input.h"
#include "test_sale_window_util.h"
#include "tickets/ticket_posting.h"
#include "treatment/visit_test_util.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The expected date box text, in the form 16/03/2567 (day/month/Buddhist year), which the pbill
// check slices by position.
QString Today() {
    return DateToThaiText(QDate::currentDate());
}

// Fees that never count against stock, at these prices and VAT rates.
void SeedFees(TempClinic& clinic, const QList<std::tuple<QString, double, double>>& fees) {
    for (const auto& [code, price, rate] : fees)
        QVERIFY(InsertProduct(clinic, code, QStringLiteral("สินค้า ") + code,
                              {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                               {QStringLiteral("pro_sprice"), price},
                               {QStringLiteral("tax_rate"), rate}}));
}

// The counter of the flat-rate series as after the 41st ticket.
void StartSeries(TempClinic& clinic) {
    // With the counter already past 41, the next flat-rate voucher is CLN01000042 and no starting
    // number has to be asked, which is why the tests using this expect no dialogs.
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000041'")));
}

} // namespace

// Each slot builds its own TempClinic, so counters, customers and dialogs never carry over between
// slots. Dialogs are answered through clinic.dialogs, queued before the action that raises them.
class TestSaleWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visitAndSaleShareTheSeriesButNotTheWindows_data();
    void visitAndSaleShareTheSeriesButNotTheWindows();
    void addedSaleIsStoredAsTheHeaderSaveWritesIt();
    void paidFlagFollowsTheCustomersTerm_data();
    void paidFlagFollowsTheCustomersTerm();
    void commissionIsTheEmployeesShareOfTheNet_data();
    void commissionIsTheEmployeesShareOfTheNet();
    void issuedNameAndIdentityNumberAreKept_data();
    void issuedNameAndIdentityNumberAreKept();
    void linesListInTheOrderTheyWereEntered();
    void missingEmployeeIsRefused();
    void levelRule_data();
    void levelRule();
};

// Rows cover both orders under flat rate and one VAT case. The tax system chooses the voucher
// head, CLN01 or CLV02.
void TestSaleWindow::visitAndSaleShareTheSeriesButNotTheWindows_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QString>("head");
    QTest::addColumn<bool>("visitFirst");
    QTest::newRow("flat-rate, visit then sale") << "0"
                                                << "CLN01" << true;
    QTest::newRow("flat-rate, sale then visit") << "0"
                                                << "CLN01" << false;
    QTest::newRow("value added tax, visit then sale") << "1"
                                                      << "CLV02" << true;
}

// Both windows are open on the same clinic, so they draw from one counter. The first save starts
// it at 000007 and the second takes 000008 without asking. type_business tells the kinds apart: 1
// for the visit, 2 for the sale.
void TestSaleWindow::visitAndSaleShareTheSeriesButNotTheWindows() {
    QFETCH(QString, taxSystem);
    QFETCH(QString, head);
    QFETCH(bool, visitFirst);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    SeedVisitClinic(clinic);
    QVERIFY(SetTaxSystem(clinic, taxSystem));
    auto visits = OpenVisitWindow(clinic);
    auto sales = OpenSaleWindow(clinic);

    // QVERIFY inside the lambda returns from the lambda only, so a failed click still lets the
    // later checks run and report.
    auto saveVisit = [&] {
        QVERIFY(ClickButton(visits.get(), QStringLiteral("addButton")));
        QVERIFY(ClickButton(visits.get(), QStringLiteral("animalOkButton")));
        QVERIFY(ClickButton(visits.get(), QStringLiteral("saveButton")));
    };
    // The first of the two starts the series: its number is asked once.
    clinic.dialogs.answerInputs({QStringLiteral("000007")});
    if (visitFirst) {
        saveVisit();
        AddSale(sales.get(), QStringLiteral("C001"));
    } else {
        AddSale(sales.get(), QStringLiteral("C001"));
        saveVisit();
    }
    QCOMPARE(clinic.dialogs.unexpected, 0);
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    // For example, under flat rate the first save becomes CLN01000007 and the second CLN01000008.
    const QString first = head + QStringLiteral("000007");
    const QString second = head + QStringLiteral("000008");
    const QString visit = visitFirst ? first : second;
    const QString sale = visitFirst ? second : first;
    QCOMPARE(TicketColumn(clinic, visit, QStringLiteral("type_business")).toString(),
             QStringLiteral("1"));
    QCOMPARE(TicketColumn(clinic, sale, QStringLiteral("type_business")).toString(),
             QStringLiteral("2"));
    QCOMPARE(TicketColumn(clinic, sale, QStringLiteral("cust_no")).toString(),
             QStringLiteral("C001"));
    // Each window, its set read again, browses its own kind only.
    for (QWidget* w : {static_cast<QWidget*>(visits.get()), static_cast<QWidget*>(sales.get())})
        QVERIFY(ClickButton(w, QStringLiteral("refreshButton")));
    QCOMPARE(Browsed(visits.get()), QStringList{visit});
    QCOMPARE(Browsed(sales.get()), QStringList{sale});
}

// Walks the whole add path: add mode, the temporary number, today's date, the customer search, the
// boxes filled from the register, then the save.
void TestSaleWindow::addedSaleIsStoredAsTheHeaderSaveWritesIt() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    StartSeries(clinic);
    auto w = OpenSaleWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // Until the save, the window shows the temporary number in place of a voucher number.
    QCOMPARE(ShownNumber(w.get()), TicketWindow::kTempNumber);
    QCOMPARE(Child<QLineEdit>(w.get(), "dateEdit")->text(), Today());
    QVERIFY(Child<QWidget>(w.get(), "customerSearchPage")->isVisible());
    auto* search = Child<QLineEdit>(w.get(), "customerSearchEdit");
    // A partial name plus Enter fills the search box with the full name of the matching customer.
    TypeText(search, QStringLiteral("ร้าน"));
    PressEnter(search);
    QCOMPARE(search->text(), QStringLiteral("ร้านเพ็ทช็อป"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("customerOkButton")));
    QVERIFY(Child<QWidget>(w.get(), "mainPage")->isVisible());
    // Once a customer is taken, focus moves to the employee box, the next thing required.
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "employeeCombo"));
    const QList<std::pair<const char*, QString>> boxes = {
        {"customerCodeEdit", QStringLiteral("C001")},
        {"customerNameEdit", QStringLiteral("ร้านเพ็ทช็อป")},
        {"address1Edit", QStringLiteral("12 ถ.นิมมาน")},
        {"address2Edit", QStringLiteral("ต.สุเทพ")},
        {"provinceEdit", QStringLiteral("เชียงใหม่")},
        {"telEdit", QStringLiteral("053-222333")},
        {"creditEdit", QStringLiteral("30 ว.")},
        {"dueDateEdit", PaymentDueDate(Today(), QStringLiteral("30 ว."))},
    };
    for (const auto& [box, text] : boxes)
        QVERIFY2(Child<QLineEdit>(w.get(), box)->text() == text, box);
    // Index 1 is the employee stored as E02, มานี.
    Child<QComboBox>(w.get(), "employeeCombo")->setCurrentIndex(1);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    const QString n = QStringLiteral("CLN01000042");
    // The counter stood at 41, so this sale is 42.
    QCOMPARE(ShownNumber(w.get()), n);

    const QString today = Today();
    // pbill joins today's year and month with "1" and the customer code: for 16/03/2567, mid(8, 2)
    // is "67" and mid(3, 2) is "03", giving "67031C001". Fields the counter sale does not use are
    // stored empty.
    const QList<std::pair<const char*, QVariant>> expected = {
        {"type_business", QStringLiteral("2")},
        {"pbill", today.mid(8, 2) + today.mid(3, 2) + QStringLiteral("1C001")},
        {"serv_date", today},
        {"cust_no", QStringLiteral("C001")},
        {"cust_name", QStringLiteral("ร้านเพ็ทช็อป")},
        {"cust_owner", kCard1},
        {"cust_card", kCard1},
        {"cust_cre", QStringLiteral("30 ว.")},
        {"due_date", PaymentDueDate(today, QStringLiteral("30 ว."))},
        {"maker_no", QStringLiteral("E02")},
        {"maker_name", QStringLiteral("มานี")},
        {"maker_perc", 0.0},
        {"fg_ok", 0},
        {"tax", 0},
        {"process", 2},
        {"damage", QString()},
        {"sickness", QString()},
        {"sick_group", QString()},
        {"rem", QString()},
        {"rem2", QString()},
    };
    // Values match as text, or, when the expected value is not a string, as numbers, so a stored
    // 0.0 still equals an expected 0.
    for (const auto& [column, value] : expected) {
        const QVariant stored = TicketColumn(clinic, n, QString::fromLatin1(column));
        QVERIFY2(stored.isValid(), column);
        QVERIFY2(stored.toString() == value.toString() || (value.typeId() != QMetaType::QString &&
                                                           stored.toDouble() == value.toDouble()),
                 qPrintable(
                     QStringLiteral("%1: %2").arg(QString::fromLatin1(column), stored.toString())));
    }
    // The saved number is now the counter's value, so the next voucher follows it.
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), n);
    // The details the customer register holds are shown with the sale.
    QCOMPARE(Child<QLineEdit>(w.get(), "allergyEdit")->text(), QStringLiteral("แอสไพริน"));
    // The age is counted from the register's birth date, 15/08/2530 in Thai text, to today.
    QCOMPARE(Child<QLineEdit>(w.get(), "ageEdit")->text(),
             AgeYearsMonths(QDate::currentDate(), ThaiTextToDate(QStringLiteral("15/08/2530"))));
}

// Only the exact term "สด" gives a paid flag of 1. The row with a trailing blank shows the term is
// not trimmed first.
void TestSaleWindow::paidFlagFollowsTheCustomersTerm_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("paid");
    QTest::newRow("cash") << QStringLiteral("สด") << 1;
    QTest::newRow("30 days") << QStringLiteral("30 ว.") << 0;
    QTest::newRow("one month") << QStringLiteral("1 ด.") << 0;
    QTest::newRow("cash with a blank") << QStringLiteral("สด ") << 0;
}

void TestSaleWindow::paidFlagFollowsTheCustomersTerm() {
    QFETCH(QString, term);
    QFETCH(int, paid);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    StartSeries(clinic);
    // Every customer row gets the term, so whichever customer AddSale takes carries it.
    QVERIFY(clinic.exec(QStringLiteral("update customer set cust_cre = :cust_cre"),
                        {{QStringLiteral("cust_cre"), term}}));
    auto w = OpenSaleWindow(clinic);
    AddSale(w.get(), QStringLiteral("C002"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    const QString n = QStringLiteral("CLN01000042");
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_cre")).toString(), term);
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("fg_ok")).toInt(), paid);
}

// Each row gives a net of 200, and 5 % of that is 10.
void TestSaleWindow::commissionIsTheEmployeesShareOfTheNet_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("secondPrice");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("total");
    // Net 200 each time: 5 % of it is 10.
    QTest::newRow("flat-rate, 120 + 80") << "0"
                                         << "CLN01000001" << 80.0 << 0.0 << 200.0;
    QTest::newRow("flat-rate, 120 + 130 less 50") << "0"
                                                  << "CLN01000001" << 130.0 << 50.0 << 200.0;
    // Under VAT the total is 200 + 14 = 214, while commission is still worked from the 200 before
    // VAT.
    QTest::newRow("value added tax, VAT left out") << "1"
                                                   << "CLV02000001" << 80.0 << 0.0 << 214.0;
}

void TestSaleWindow::commissionIsTheEmployeesShareOfTheNet() {
    QFETCH(QString, taxSystem);
    QFETCH(QString, number);
    QFETCH(double, secondPrice);
    QFETCH(double, discount);
    QFETCH(double, total);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    QVERIFY(SetTaxSystem(clinic, taxSystem));
    // The sale exists with only maker_name stored. Editing and saving without touching the
    // employee must fill in maker_no E01 and its 5 %.
    QVERIFY(InsertTicket(clinic, number, QStringLiteral("2"), QStringLiteral("C002"),
                         QStringLiteral("คุณสมศักดิ์"),
                         {{QStringLiteral("maker_name"), QStringLiteral("สมใจ")}}));
    SeedFees(clinic,
             {{QStringLiteral("P01"), 120.0, 7.0}, {QStringLiteral("P02"), secondPrice, 7.0}});
    auto w = OpenSaleWindow(clinic);
    // The header save takes the employee's commission.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("maker_no")).toString(),
             QStringLiteral("E01"));
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("maker_perc")).toDouble(), 5.0);
    // Each line save rewrites the share from the saved commission.
    AddLine(w.get(), QStringLiteral("P01"), QStringLiteral("1"));
    AddLine(w.get(), QStringLiteral("P02"), QStringLiteral("1"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // Before any discount the share comes from the line sums: 200 × 5 / 100 = 10 in the 80 row,
    // 250 × 5 / 100 = 12.5 in the 130 row.
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("for_maker")).toDouble(),
             (120.0 + secondPrice) * 5 / 100);
    // And a header save afterwards, with the discount the lines now allow.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // The discount only applies in the row that has one, where 250 less 50 brings the net back to
    // 200.
    if (discount > 0)
        TypeText(Child<QLineEdit>(w.get(), "billDiscountEdit"), QString::number(discount));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // The header save works the share out again from the discounted net: 200 × 5 / 100 = 10 in
    // every row.
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("for_maker")).toDouble(), 10.0);
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("total")).toDouble(), total);
    // The total box uses the same mask as the stored total, so 214 shows as "214.00".
    QCOMPARE(Child<QLineEdit>(w.get(), "totalEdit")->text(),
             FormatMask(total, QStringLiteral("##,###,##0.00")));
}

void TestSaleWindow::issuedNameAndIdentityNumberAreKept_data() {
    QTest::addColumn<QString>("storedOwner"); // as an older version left the sale
    QTest::addColumn<QString>("storedCard");
    QTest::addColumn<QString>("chosen"); // the customer taken while editing; none keeps it
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    const QString issued = QStringLiteral("คุณสมศักดิ์");
    // With no customer taken again, the stored owner and card stay as they were, even though the
    // register has changed since.
    QTest::newRow("kept") << kCard2 << kCard2 << QString() << kCard2 << kCard2 << issued;
    QTest::newRow("kept though they differ") << QStringLiteral("คุณสมศักดิ์") << kCard2 << QString()
                                             << QStringLiteral("คุณสมศักดิ์") << kCard2 << issued;
    QTest::newRow("the same customer taken again")
        << kCard2 << kCard2 << "C002" << kCard2 << kCard2 << QStringLiteral("คุณสมศักดิ์ ใจดี");
    QTest::newRow("another customer")
        << kCard2 << kCard2 << "C001" << kCard1 << kCard1 << QStringLiteral("ร้านเพ็ทช็อป");
}

void TestSaleWindow::issuedNameAndIdentityNumberAreKept() {
    QFETCH(QString, storedOwner);
    QFETCH(QString, storedCard);
    QFETCH(QString, chosen);
    QFETCH(QString, owner);
    QFETCH(QString, card);
    QFETCH(QString, name);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    const QString n = QStringLiteral("CLN01000001");
    QVERIFY(InsertTicket(
        clinic, n, QStringLiteral("2"), QStringLiteral("C002"), QStringLiteral("คุณสมศักดิ์"),
        {{QStringLiteral("cust_owner"), storedOwner}, {QStringLiteral("cust_card"), storedCard}}));
    // The register's name and number changed since the sale; a customer taken
    // anew brings the register's.
    const QString renumbered = QStringLiteral("1100400555999");
    // Taking C002 again brings the register's new number into both owner and card, so the expected
    // values are replaced before the register is updated below.
    if (chosen == QLatin1String("C002"))
        owner = card = renumbered;
    QVERIFY(clinic.exec(QStringLiteral("update customer set cust_card = :cust_card, "
                                       "cust_name = 'คุณสมศักดิ์ ใจดี' where cust_no = 'C002'"),
                        {{QStringLiteral("cust_card"), renumbered}}));
    auto w = OpenSaleWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // Editing an existing sale puts focus on the customer code box.
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "customerCodeEdit"));
    if (!chosen.isEmpty()) {
        // The by-code option makes the typed code find the customer by code rather than by name.
        QVERIFY(ClickButton(w.get(), QStringLiteral("customerSearchButton")));
        Child<QRadioButton>(w.get(), "customerByCodeRadio")->click();
        auto* search = Child<QLineEdit>(w.get(), "customerSearchEdit");
        TypeText(search, chosen);
        PressEnter(search);
        QVERIFY(ClickButton(w.get(), QStringLiteral("customerOkButton")));
    }
    // Every row also changes the employee to มานี, so the header save really writes.
    Child<QComboBox>(w.get(), "employeeCombo")->setCurrentIndex(1);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("maker_name")).toString(),
             QStringLiteral("มานี"));
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_owner")).toString(), owner);
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_card")).toString(), card);
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_name")).toString(), name);
}

// Codes are entered out of alphabetical order, so a grid sorted by code would come out as A01,
// B02, C03 and fail.
void TestSaleWindow::linesListInTheOrderTheyWereEntered() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    SeedSales(clinic, {QStringLiteral("CLN01000001")});
    SeedFees(clinic, {{QStringLiteral("B02"), 20.0, 0.0},
                      {QStringLiteral("A01"), 10.0, 0.0},
                      {QStringLiteral("C03"), 30.0, 0.0}});
    auto w = OpenSaleWindow(clinic);
    // Each line is one unit at the price SeedFees gave it.
    for (const char* code : {"B02", "A01", "C03"})
        AddLine(w.get(), QString::fromLatin1(code), QStringLiteral("1"));
    // Changing the first line leaves it first.
    Child<QTableWidget>(w.get(), "linesTable")->setCurrentCell(0, 0);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editLineButton")));
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("4"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // Editing the first line and saving it does not move it to the end.
    QCOMPARE(GridColumn(w.get(), 0), (QStringList{"B02", "A01", "C03"}));
    // No group column: code, name, quantity, unit, price, discount, sum.
    auto* grid = Child<QTableWidget>(w.get(), "linesTable");
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("ชื่อยา - เวชภัณฑ์"));
    QCOMPARE(GridColumn(w.get(), 2), (QStringList{"4.00", "1.00", "1.00"}));
    // The edited line is 4 × 20 = 80.00; the others keep 1 × their price.
    QCOMPARE(GridColumn(w.get(), 6), (QStringList{"80.00", "10.00", "30.00"}));
    // Read afresh, in the same order.
    QVERIFY(ClickButton(w.get(), QStringLiteral("refreshButton")));
    QCOMPARE(GridColumn(w.get(), 0), (QStringList{"B02", "A01", "C03"}));
}

void TestSaleWindow::missingEmployeeIsRefused() {
    TempClinic clinic;
    SeedSaleClinic(clinic);
    StartSeries(clinic);
    // Emptying the sale table leaves the employee box with no entries.
    QVERIFY(clinic.exec(QStringLiteral("delete from sale")));
    auto w = OpenSaleWindow(clinic);
    QCOMPARE(Child<QComboBox>(w.get(), "employeeCombo")->count(), 0);
    AddSale(w.get(), QStringLiteral("C001"));
    // Refused before anything is written; the sale is still being added.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral(" ขาดข้อมูลพนักงาน...")});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // Nothing reaches the service table, and the counter stays at 41, so the number is not used
    // up.
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), 0);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("CLN01000041"));
}

// Level 3 may still edit and delete; levels 4 and 5 may not.
void TestSaleWindow::levelRule_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("mayChange");
    QTest::newRow("level 3, the last that may") << 3 << true;
    QTest::newRow("level 4") << 4 << false;
    QTest::newRow("level 5") << 5 << false;
}

void TestSaleWindow::levelRule() {
    QFETCH(int, level);
    QFETCH(bool, mayChange);
    TempClinic clinic;
    SeedSaleClinic(clinic);
    // The level is set before the window opens, since the window sets its buttons as it opens.
    clinic.session.user_level = level;
    SeedSales(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenSaleWindow(clinic);
    QCOMPARE(IsEnabled(w.get(), "editButton"), mayChange);
    // For the levels that may not, delete is hidden rather than just greyed.
    QCOMPARE(Child<QWidget>(w.get(), "deleteButton")->isVisible(), mayChange);
    // Every level sells: a new sale, its lines and its payment.
    for (const char* open : {"addButton", "addLineButton", "payButton"})
        QVERIFY2(IsEnabled(w.get(), open), open);
    // What the buttons refuse is not done by other ways either.
    Child<QPushButton>(w.get(), "editButton")->click();
    QCOMPARE(w->modeText(), mayChange ? QStringLiteral("edit") : QStringLiteral("normal"));
    if (mayChange)
        QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    // The confirmation is answered yes. For levels 4 and 5 the row must still be there, since the
    // window itself has to refuse.
    clinic.dialogs.answerQuestions({true});
    Child<QPushButton>(w.get(), "deleteButton")->click();
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), mayChange ? 0 : 1);
}

QTEST_MAIN(TestSaleWindow)
#include "test_sale_window.moc"
