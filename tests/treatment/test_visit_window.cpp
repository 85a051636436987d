/*
 * Drives the visit window through QtTest against a throwaway clinic database. Each case builds its
 * own TempClinic, seeds rows with the support helpers, opens the window with OpenVisitWindow, and
 * then presses buttons and types into boxes found by object name. It then checks both the widgets
 * and the stored service, service1 and que rows. clinic.dialogs records the text of every message
 * shown and hands back the answers queued with answerInputs or answerQuestions in order, so queued
 * answers must match the order in which the window asks. Data-driven cases pair a _data method,
 * which adds named rows, with a body that fetches those columns with QFETCH.
 */
#include "common/thai_text.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/ticket_posting.h"
#include "tickets/ui/ticket_window.h"
#include "treatment/ui/visit_window.h"
#include "visit_test_util.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Kind value given to InsertTicket for a visit. The counter sales seeded below pass "2" instead
// and must not appear among the browsed visits.
const QString kVisit = QStringLiteral("1");

// Today's date in the same text form the window writes into dateEdit and serv_date. Comparisons
// against it hold only if the test does not run across midnight.
QString Today() {
    return DateToThaiText(QDate::currentDate());
}

} // namespace

// QtTest calls each private slot as one test case. A slot ending in _data runs first and supplies
// rows, and its partner slot then runs once per row.
class TestVisitWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensEmptyOnAClinicWithoutVisits();
    void opensOnTheLastVisitOfItsOwnSeries_data();
    void opensOnTheLastVisitOfItsOwnSeries();
    void addedVisitIsStoredAsTheHeaderSaveWritesIt();
    void refusedHeaders_data();
    void refusedHeaders();
    void cancelGoesBackToTheVisitShownBefore();
    void departedDoctorStaysTheVisitsOwn();
    void editKeepsTheNamesTheVisitWasIssuedTo_data();
    void editKeepsTheNamesTheVisitWasIssuedTo();
    void feeAndDrugLinesWithTheStockRule();
    void totalsInBothTaxSystems_data();
    void totalsInBothTaxSystems();
    void lineEditGivesItsOwnQuantityBackAndDeleteAsks();
    void unreadableLineNumbersSaveNothing_data();
    void unreadableLineNumbersSaveNothing();
    void visitWithLinesIsNotDeletedUntilTheyAreGone();
    void levelRule_data();
    void levelRule();
    void noLinesOnAVisitStillBeingAdded();
    void visitDeletedElsewhereGivesWayToTheLast();
    void longTextsShowTheirBeginning_data();
    void longTextsShowTheirBeginning();
};

// A seeded clinic with no service rows: the window must open in normal mode with blank boxes and
// only the add button usable.
void TestVisitWindow::opensEmptyOnAClinicWithoutVisits() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = OpenVisitWindow(clinic);
    QCOMPARE(w->objectName(), QStringLiteral("TRecieve_Rent"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" ตรวจ - รักษา "));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    // The money box shows "0.00" rather than blank, so each box is accepted if it is either empty
    // or zero.
    for (const char* box : {"voucherEdit", "animalCodeEdit", "animalNameEdit", "ownerEdit",
                            "damageEdit", "diseaseEdit", "sumEdit"})
        QVERIFY2(Child<QLineEdit>(w.get(), box)->text().isEmpty() ||
                     Child<QLineEdit>(w.get(), box)->text() == QStringLiteral("0.00"),
                 box);
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(!IsEnabled(w.get(), "editButton"));
    QVERIFY(!IsEnabled(w.get(), "deleteButton"));
    // Line buttons stay hidden because there is no visit to put lines on.
    QVERIFY(!Child<QWidget>(w.get(), "lineButtons")->isVisible());
    // The doctors in the register's order, the first chosen.
    auto* doctors = Child<QComboBox>(w.get(), "doctorCombo");
    // SeedVisitClinic registers two doctors. The combo keeps their order and preselects the first,
    // so a new visit gets a doctor without a choice being made.
    QCOMPARE(doctors->count(), 2);
    QCOMPARE(doctors->itemText(1), QStringLiteral("หมอสมศรี"));
    QCOMPARE(doctors->currentText(), QStringLiteral("หมอสมชาย"));
    // Without a visit shown its side pages and the voucher print stay off.
    for (const char* button :
         {"labButton", "appointmentButton", "cashButton", "voucherPrintButton", "drugLabelsButton"})
        QVERIFY2(!IsEnabled(w.get(), button), button);
    // The join is only there to show which messages appeared if the check fails.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

// Each tax system browses only the numbers of its own series. CLN01 belongs to flat-rate and CLV02
// to value added tax, so the other series and OLD01000009 never appear.
void TestVisitWindow::opensOnTheLastVisitOfItsOwnSeries_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QStringList>("browsed");
    QTest::newRow("flat-rate") << QStringLiteral("0")
                               << QStringList{"CLN01000001", "CLN01000002", "CLN01000004"};
    QTest::newRow("value added tax")
        << QStringLiteral("1") << QStringList{"CLV02000001", "CLV02000002"};
}

// Seeds visits of both series and a foreign number. The window must open on the newest visit of
// the configured series, with the browse list holding exactly that series in order.
void TestVisitWindow::opensOnTheLastVisitOfItsOwnSeries() {
    QFETCH(QString, taxSystem);
    QFETCH(QStringList, browsed);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    QVERIFY(SetTaxSystem(clinic, taxSystem));
    SeedVisits(clinic, {"CLN01000001", "CLN01000002", "CLN01000004", "CLV02000001", "CLV02000002",
                        "OLD01000009"});
    // A counter sale of the same series is not a visit.
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000003"), QStringLiteral("2"),
                         QStringLiteral("C01"), QStringLiteral("ร้านยา")));
    // CLN01000003 and CLV02000003 carry kind "2", so the flat-rate list jumps from 000002 to
    // 000004. In the VAT list, CLV02000003 never becomes the last entry even though its number is
    // highest.
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLV02000003"), QStringLiteral("2"),
                         QStringLiteral("C01"), QStringLiteral("ร้านยา")));
    auto w = OpenVisitWindow(clinic);
    QCOMPARE(ShownNumber(w.get()), browsed.last());
    // SeedVisits issues its visits to the animal named here, so the header shown is read from the
    // stored visit.
    QCOMPARE(Child<QLineEdit>(w.get(), "animalNameEdit")->text(), QStringLiteral("โบ้"));
    QVERIFY(IsEnabled(w.get(), "editButton"));
    QVERIFY(Child<QWidget>(w.get(), "lineButtons")->isVisible());
    QCOMPARE(Browsed(w.get()), browsed);
}

// Follows a full add: animal search, doctor, complaint, disease lookup and texts. A bill discount
// is refused first, then the first-number prompt runs, and every service column the header save
// writes is compared afterwards.
void TestVisitWindow::addedVisitIsStoredAsTheHeaderSaveWritesIt() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // Until saved, the visit carries the window's temporary number, not a number of the series.
    QCOMPARE(ShownNumber(w.get()), TicketWindow::kTempNumber);
    QCOMPARE(Child<QLineEdit>(w.get(), "dateEdit")->text(), Today());
    QCOMPARE(Child<QLineEdit>(w.get(), "billDiscountEdit")->text(), QStringLiteral("0.00"));
    QVERIFY(!Child<QWidget>(w.get(), "lineButtons")->isVisible());
    // Adding opens the animal search by name.
    QVERIFY(Child<QWidget>(w.get(), "animalSearchPage")->isVisible());
    QVERIFY(!Child<QWidget>(w.get(), "ticketButtons")->isVisible());
    auto* search = Child<QLineEdit>(w.get(), "animalSearchEdit");
    // Typing part of a name and pressing Enter completes it to the first matching animal, here
    // "มะลิ". animalOkButton then copies its register data into the header.
    TypeText(search, QStringLiteral("มะ"));
    PressEnter(search);
    QCOMPARE(search->text(), QStringLiteral("มะลิ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    QVERIFY(Child<QWidget>(w.get(), "mainPage")->isVisible());
    QCOMPARE(Child<QLineEdit>(w.get(), "animalCodeEdit")->text(), QStringLiteral("A002"));
    QCOMPARE(Child<QLineEdit>(w.get(), "ownerEdit")->text(), QStringLiteral("คุณสมหญิง"));
    QCOMPARE(Child<QLineEdit>(w.get(), "provinceEdit")->text(), QStringLiteral("เชียงใหม่"));
    // The age box shows years and months from the animal's birth date, while ageYears() gives
    // whole years only. Both are computed against today, so they are derived here and not written
    // as constants.
    QCOMPARE(Child<QLineEdit>(w.get(), "ageEdit")->text(),
             AgeYearsMonths(QDate::currentDate(), ThaiTextToDate(QStringLiteral("10/01/2560"))));
    QCOMPARE(w->ageYears(),
             AgeYears(QDate::currentDate(), ThaiTextToDate(QStringLiteral("10/01/2560"))));

    // Index 0 is the first doctor of the register, D01, whose code and 20 % share appear later in
    // maker_no and maker_perc.
    Child<QComboBox>(w.get(), "doctorCombo")->setCurrentIndex(0);
    TypeText(Child<QLineEdit>(w.get(), "damageEdit"), QStringLiteral("ซึม ไม่กินอาหาร"));
    // The disease page searches by text. Enter fills the disease from the first match, and the
    // expected rows below show it stores "ไข้หวัด" with sick_group "01".
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseButton")));
    auto* find = Child<QLineEdit>(w.get(), "diseaseFindEdit");
    TypeText(find, QStringLiteral("ไข้"));
    PressEnter(find);
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseBackButton")));
    TypeText(Child<QPlainTextEdit>(w.get(), "treatmentEdit"), QStringLiteral("ให้ยาลดไข้"));
    TypeText(Child<QPlainTextEdit>(w.get(), "diagnosisEdit"), QStringLiteral("ติดเชื้อไวรัส"));
    // A visit without lines has no sum to take a discount from: refused
    // before the first number is asked for.
    auto* discount = Child<QLineEdit>(w.get(), "billDiscountEdit");
    // A discount of 15 on a sum of 0.00 exceeds the sum. The save stops with kBillDiscountOverSum,
    // stays in add mode and puts focus back on the discount box so it can be corrected.
    TypeText(discount, QStringLiteral("15"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kBillDiscountOverSum});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->focusWidget(), discount);
    clinic.dialogs.clear();
    // Zero discount passes, so the next save reaches the first-number prompt.
    TypeText(discount, QStringLiteral("0"));

    // The queued input answers the six-digit first-number question. With no earlier CLN01 visit,
    // "000005" becomes the tail of the new number, giving CLN01000005.
    clinic.dialogs.answerInputs({QStringLiteral("000005")});
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(clinic.dialogs.texts(),
             QStringList{QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001")});
    // Fails if the window showed a dialog that had no queued answer.
    QCOMPARE(clinic.dialogs.unexpected, 0);
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000005"));

    const QString n = QStringLiteral("CLN01000005");
    const QString today = Today();
    // Each stored column with the value the save must write. Date-derived values are built from
    // today. For example, with today "15/06/2567", pbill becomes "67" + "06" + "1A002" =
    // "67061A002", the year's last two digits, then the month, then the literal tail.
    const QList<std::pair<const char*, QVariant>> expected = {
        {"pbill", today.mid(8, 2) + today.mid(3, 2) + QStringLiteral("1A002")},
        {"of_no", QStringLiteral("0")},
        {"serv_date", today},
        {"cust_no", QStringLiteral("A002")},
        {"cust_name", QStringLiteral("มะลิ")},
        {"cust_owner", QStringLiteral("คุณสมหญิง")},
        {"cust_card", QStringLiteral("คุณสมหญิง")},
        {"cust_cre", QStringLiteral("30 ว.")},
        {"due_date", PaymentDueDate(today, QStringLiteral("30 ว."))},
        {"discount", 0.0},
        {"sdisc", 0.0},
        {"tax", 0},
        {"stax", 0.0},
        {"damage", QStringLiteral("ซึม ไม่กินอาหาร")},
        {"sickness", QStringLiteral("ไข้หวัด")},
        {"sick_group", QStringLiteral("01")},
        {"recieve_no", QString()},
        {"eval_date", QString()},
        {"fini_date", QString()},
        {"recv_date", QString()},
        {"maker_no", QStringLiteral("D01")},
        {"maker_name", QStringLiteral("หมอสมชาย")},
        {"maker_perc", 20.0},
        {"for_maker", 0.0},
        {"sum", 0.0},
        {"total", 0.0},
        {"process", 2},
        {"rem", QStringLiteral("ติดเชื้อไวรัส")},
        {"rem2", QStringLiteral("ให้ยาลดไข้")},
        {"earnest", 0.0},
        {"service", 0.0},
        {"spart", 0.0},
        {"fp", QString()},
        {"f_ok", QString()},
        {"fg_ok", 0},
        {"warn_term", QString()},
        {"warn_date", QString()},
        {"spr_no", QStringLiteral("0")},
        {"type_business", QStringLiteral("1")},
    };
    // SameStoredValue tolerates the engine storing a number as text or as a number. When it
    // reports a difference, why names the mismatch, so the failure message shows column and
    // reason.
    for (const auto& [column, value] : expected) {
        const QVariant stored = TicketColumn(clinic, n, QString::fromLatin1(column));
        QString why;
        QVERIFY2(SameStoredValue(stored, value, &why),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(column), why)));
    }
    // The que table records the last number issued, so the next first-number prompt can continue
    // from it.
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), n);
    // The appointment columns are the appointment page's: never written here.
    QVERIFY(TicketColumn(clinic, n, QStringLiteral("app_date")).isNull());
}

// Each row is a header the save must refuse. Dates are typed as eight digits: day, month, then a
// Buddhist-era year.
void TestVisitWindow::refusedHeaders_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("noDoctor");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank date") << QString() << false << ticket_text::kDateWrong;
    QTest::newRow("31 February") << QStringLiteral("31022567") << false << ticket_text::kDateWrong;
    QTest::newRow("month 13") << QStringLiteral("01132567") << false << ticket_text::kDateWrong;
    // Day 00 has its own message rather than the general wrong-date text.
    QTest::newRow("day 00") << QStringLiteral("00032567") << false
                            << QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...");
    // 2024 is read as a Christian year. The message asks for the Buddhist year, which is 543
    // higher, 2567 in the example.
    QTest::newRow("Christian year")
        << QStringLiteral("15062024") << false
        << QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...");
    QTest::newRow("no doctor") << QStringLiteral("01032567") << true
                               << QStringLiteral(" ขาดข้อมูลแพทย์...");
}

// Opens a new visit, takes the preselected animal, types the row's date and optionally empties the
// doctor list. It then checks that the save stops before writing anything.
void TestVisitWindow::refusedHeaders() {
    QFETCH(QString, date);
    QFETCH(bool, noDoctor);
    QFETCH(QString, message);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    TypeText(Child<QLineEdit>(w.get(), "dateEdit"), date);
    if (noDoctor) {
        // Every doctor gone from the register, the list read again.
        QVERIFY(clinic.exec(QStringLiteral("delete from maker")));
        QVERIFY(ClickButton(w.get(), QStringLiteral("reloadDoctorsButton")));
        QCOMPARE(Child<QComboBox>(w.get(), "doctorCombo")->count(), 0);
    }
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // Refused before the first-number question, and nothing written.
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    // Neither a service row nor a que entry may exist, which proves the refusal comes before the
    // first-number prompt.
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), 0);
    QVERIFY(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString().isEmpty());
}

// Opens on CLN01000002, steps back to CLN01000001, edits and cancels. The typed complaint must be
// dropped and the earlier visit shown again read-only.
void TestVisitWindow::cancelGoesBackToTheVisitShownBefore() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000002"), kVisit, QStringLiteral("B001"),
                         QStringLiteral("ด่าง")));
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QVERIFY(!Child<QLineEdit>(w.get(), "damageEdit")->isReadOnly());
    // While editing, browsing is off, so cancel always has the visit it started from to go back
    // to.
    QVERIFY(!IsEnabled(w.get(), "nextButton"));
    TypeText(Child<QLineEdit>(w.get(), "damageEdit"), QStringLiteral("ไอ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));
    QVERIFY(Child<QLineEdit>(w.get(), "damageEdit")->text().isEmpty());
    QVERIFY(Child<QLineEdit>(w.get(), "damageEdit")->isReadOnly());
    QVERIFY(IsEnabled(w.get(), "nextButton"));
    // The stored complaint is still blank, so cancel wrote nothing.
    QCOMPARE(
        TicketColumn(clinic, QStringLiteral("CLN01000001"), QStringLiteral("damage")).toString(),
        QString());
}

// The visit names a doctor no longer in the register. The combo shows that name on opening and
// after a reload, and a save keeps the name without a code or share.
void TestVisitWindow::departedDoctorStaysTheVisitsOwn() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), kVisit, QStringLiteral("A001"),
                         QStringLiteral("โบ้"),
                         {{QStringLiteral("maker_name"), QStringLiteral("หมอลาออก")},
                          {QStringLiteral("maker_no"), QStringLiteral("D09")},
                          {QStringLiteral("maker_perc"), 15.0}}));
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLN01000001"), QStringLiteral("F01"), 1, 100));
    auto w = OpenVisitWindow(clinic);
    auto* doctors = Child<QComboBox>(w.get(), "doctorCombo");
    QCOMPARE(doctors->currentText(), QStringLiteral("หมอลาออก"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // Reloading the register while editing must not replace the visit's own doctor with the first
    // of the register.
    QVERIFY(ClickButton(w.get(), QStringLiteral("reloadDoctorsButton")));
    QCOMPARE(doctors->currentText(), QStringLiteral("หมอลาออก"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // Saved under the name with no code and no share.
    const QString n = QStringLiteral("CLN01000001");
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("maker_name")).toString(),
             QStringLiteral("หมอลาออก"));
    // Only the name survives the save: maker_no is cleared and for_maker is 0 even though the
    // visit has a line of 100 and was seeded with 15 %.
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("maker_no")).toString(), QString());
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("for_maker")).toDouble(), 0.0);
    // Another visit's list holds the register's doctors only.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(doctors->count(), 2);
    QCOMPARE(doctors->currentText(), QStringLiteral("หมอสมชาย"));
}

// Rows give the animal picked during the edit, or none, and the code, name and owner the save must
// leave in the header.
void TestVisitWindow::editKeepsTheNamesTheVisitWasIssuedTo_data() {
    QTest::addColumn<QString>("picked"); // the animal searched for while editing; none
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owner");
    QTest::newRow("header edited") << QString() << "A001"
                                   << "โบ้"
                                   << "คุณวิชัย";
    QTest::newRow("the same animal picked again") << "โบ้ใหญ่"
                                                  << "A001"
                                                  << "โบ้ใหญ่"
                                                  << "คุณวิชัย ใจดี";
    QTest::newRow("another animal picked") << "ด่าง"
                                           << "B001"
                                           << "ด่าง"
                                           << "คุณอำไพ";
}

// The register renames the animal and its owner after the visit is issued. An edit without a new
// pick keeps the names stored on the visit, while picking any animal takes that animal's current
// register names.
void TestVisitWindow::editKeepsTheNamesTheVisitWasIssuedTo() {
    QFETCH(QString, picked);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, owner);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    const QString n = QStringLiteral("CLN01000001");
    QVERIFY(InsertTicket(clinic, n, kVisit, QStringLiteral("A001"), QStringLiteral("โบ้"),
                         {{QStringLiteral("cust_owner"), QStringLiteral("คุณวิชัย")},
                          {QStringLiteral("cust_card"), QStringLiteral("คุณวิชัย")},
                          {QStringLiteral("maker_name"), QStringLiteral("หมอสมชาย")}}));
    // The register changed after the visit was issued.
    QVERIFY(clinic.exec(QStringLiteral("update cust_animal set cust_name = 'โบ้ใหญ่', "
                                       "cust_owner = 'คุณวิชัย ใจดี' where cust_no = 'A001'")));
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // An empty picked means the header is edited without opening the animal search.
    if (!picked.isEmpty()) {
        QVERIFY(ClickButton(w.get(), QStringLiteral("animalSearchButton")));
        auto* search = Child<QLineEdit>(w.get(), "animalSearchEdit");
        TypeText(search, picked);
        PressEnter(search);
        QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    }
    TypeText(Child<QLineEdit>(w.get(), "damageEdit"), QStringLiteral("ไอ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("damage")).toString(), QStringLiteral("ไอ"));
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_no")).toString(), code);
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_name")).toString(), name);
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_owner")).toString(), owner);
    // cust_card follows the owner in every row, matching what the add path writes.
    QCOMPARE(TicketColumn(clinic, n, QStringLiteral("cust_card")).toString(), owner);
}

// Adds a fee line that does not cut stock and a drug line limited to its lot's remaining quantity.
// It checks the refusal above stock, the grid, the totals and the stored line flags.
void TestVisitWindow::feeAndDrugLinesWithTheStockRule() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    // cut_stock "0" marks the fee, so AddLine succeeds without any receipt.
    QVERIFY(InsertProduct(clinic, QStringLiteral("F01"), QStringLiteral("ค่าตรวจ"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 200.0},
                           {QStringLiteral("pro_unit"), QStringLiteral("ครั้ง")}}));
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("lot_default"), QStringLiteral("L1")},
                           {QStringLiteral("pro_sprice"), 1250.5}}));
    // 5 received, 2 used on another visit: 3 left in lot L1.
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QStringLiteral("L1"), 5));
    // The OTHER line is posted (stk_post 1.0) against lot L1, so it counts against the 5 received.
    QVERIFY(InsertTicketLine(
        clinic, QStringLiteral("OTHER"), QStringLiteral("M01"), 2, 0,
        {{QStringLiteral("attrib"), QStringLiteral("L1")}, {QStringLiteral("stk_post"), 1.0}}));
    auto w = OpenVisitWindow(clinic);

    AddLine(w.get(), QStringLiteral("F01"), QStringLiteral("1"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());

    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    auto* search = Child<QLineEdit>(w.get(), "productSearchEdit");
    TypeText(search, QStringLiteral("M01"));
    PressEnter(search);
    // Finding the product fills its default lot and the lot's remaining stock: 5 - 2 = 3.
    QCOMPARE(Child<QLabel>(w.get(), "lotLabel")->text(), QStringLiteral("Lot No. : L1"));
    QCOMPARE(Child<QLineEdit>(w.get(), "availableEdit")->text(), QStringLiteral("3"));
    // While the panel is open nothing else moves the visit.
    QVERIFY(!IsEnabled(w.get(), "nextButton"));
    QVERIFY(!IsEnabled(w.get(), "addLineButton"));
    // 4 is above the 3 available, so the line is refused with kShort. The panel stays open with
    // focus on the quantity.
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("4"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kShort});
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "quantityEdit"));
    QVERIFY(Child<QWidget>(w.get(), "linePanel")->isVisible());
    // Two rows, the OTHER line and the fee line, so the refused drug line was not written.
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 2);

    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("3"));
    // 3 equals the stock left and is accepted without a new message, which is why the count stays
    // at 1.
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());

    // Column 0 holds the code, 3 the quantity, 5 the unit price and 7 the amount. For example, 3 ×
    // 1,250.50 = 3,751.50.
    QCOMPARE(GridColumn(w.get(), 0), (QStringList{"F01", "M01"}));
    QCOMPARE(GridColumn(w.get(), 3), (QStringList{"1.00", "3.00"}));
    QCOMPARE(GridColumn(w.get(), 5), (QStringList{"200.00", "1,250.50"}));
    QCOMPARE(GridColumn(w.get(), 7), (QStringList{"200.00", "3,751.50"}));
    // The total is the sum of the amounts: 200.00 + 3,751.50 = 3,951.50, and the same value is
    // written into the header's total column.
    QCOMPARE(Child<QLineEdit>(w.get(), "totalEdit")->text(), QStringLiteral("3,951.50"));
    // Numbers apart from texts: each engine writes 1.0 as its own text.
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select attrib || '/' || cut_stock "
                                        "from service1 where spr_no = 'M01' "
                                        "and serv_no = 'CLN01000001'"))
                 .toString(),
             QStringLiteral("L1/1"));
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select stk_post from service1 where spr_no = 'M01' "
                                        "and serv_no = 'CLN01000001'"))
                 .toDouble(),
             1.0);
    QCOMPARE(
        TicketColumn(clinic, QStringLiteral("CLN01000001"), QStringLiteral("total")).toDouble(),
        3951.5);
}

// Each row gives the tax system, the visit number of its series, the second product's price and
// tax rate, the texts shown, and six stored header values in the order listed.
void TestVisitWindow::totalsInBothTaxSystems_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("secondPrice");
    QTest::addColumn<double>("secondTaxRate");
    QTest::addColumn<QString>("shownSum");
    QTest::addColumn<QString>("shownVat");
    QTest::addColumn<QString>("shownTotal");
    QTest::addColumn<QList<double>>("stored"); // sum, sdisc, stax, total, for_maker, tax
    // Flat-rate: 100 + 50.25 = 150.25, less a bill discount of 10 = 140.25. The doctor's 20 % is
    // taken from the discounted total, 0.20 × 140.25 = 28.05, and no VAT is added.
    QTest::newRow("flat-rate: 100 + 50.25 less 10, 20 % share")
        << QStringLiteral("0") << QStringLiteral("CLN01000001") << 50.25 << 7.0
        << QStringLiteral("150.25") << QStringLiteral("0.00") << QStringLiteral("140.25")
        << QList<double>{150.25, 10, 0, 140.25, 28.05, 0};
    // VAT: 100 at 7 % adds 7.00 and 50 at 0 % adds nothing, so the total is 150 + 7 = 157. The
    // doctor's 20 % is taken from the sum before tax, 0.20 × 150 = 30.
    QTest::newRow("value added tax: 100 at 7 % + 50 at 0 %")
        << QStringLiteral("1") << QStringLiteral("CLV02000001") << 50.0 << 0.0
        << QStringLiteral("150.00") << QStringLiteral("7.00") << QStringLiteral("157.00")
        << QList<double>{150, 0, 7, 157, 30, 7};
}

// Adds two lines to a seeded visit, applies the bill discount under flat-rate, and checks the
// shown totals. A further header save must store the same figures computed from the stored lines.
void TestVisitWindow::totalsInBothTaxSystems() {
    QFETCH(QString, taxSystem);
    QFETCH(QString, number);
    QFETCH(double, secondPrice);
    QFETCH(double, secondTaxRate);
    QFETCH(QString, shownSum);
    QFETCH(QString, shownVat);
    QFETCH(QString, shownTotal);
    QFETCH(QList<double>, stored);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    QVERIFY(SetTaxSystem(clinic, taxSystem));
    QVERIFY(InsertTicket(clinic, number, kVisit, QStringLiteral("A001"), QStringLiteral("โบ้"),
                         {{QStringLiteral("maker_name"), QStringLiteral("หมอสมชาย")},
                          {QStringLiteral("maker_perc"), 20.0}}));
    for (const auto& [code, price, rate] :
         {std::tuple{QStringLiteral("F01"), 100.0, 7.0},
          std::tuple{QStringLiteral("F02"), secondPrice, secondTaxRate}})
        QVERIFY(InsertProduct(clinic, code, code,
                              {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                               {QStringLiteral("pro_sprice"), price},
                               {QStringLiteral("tax_rate"), rate}}));
    auto w = OpenVisitWindow(clinic);
    // The tax system decides which boxes exist: the bill discount under flat-rate, the VAT box and
    // its label under value added tax.
    const bool flat = taxSystem == QLatin1String("0");
    QCOMPARE(Child<QWidget>(w.get(), "billDiscountEdit")->isVisible(), flat);
    QCOMPARE(Child<QWidget>(w.get(), "vatEdit")->isVisible(), !flat);
    QCOMPARE(Child<QWidget>(w.get(), "vatLabel")->isVisible(), !flat);
    AddLine(w.get(), QStringLiteral("F01"), QStringLiteral("1"));
    AddLine(w.get(), QStringLiteral("F02"), QStringLiteral("1"));
    // Lines come first here, since the header save refuses a discount larger than the sum of the
    // lines.
    if (flat) {
        // The bill discount is the header's: typed while editing, saved with
        // it, once the lines give a sum to take it from.
        QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
        TypeText(Child<QLineEdit>(w.get(), "billDiscountEdit"), QStringLiteral("10"));
        QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    }
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(Child<QLineEdit>(w.get(), "sumEdit")->text(), shownSum);
    QCOMPARE(Child<QLineEdit>(w.get(), "vatEdit")->text(), shownVat);
    QCOMPARE(Child<QLineEdit>(w.get(), "totalEdit")->text(), shownTotal);

    // A header save afterwards computes the same from the stored lines.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    const QStringList columns = {"sum", "sdisc", "stax", "total", "for_maker", "tax"};
    for (int i = 0; i < columns.size(); ++i)
        QVERIFY2(qAbs(TicketColumn(clinic, number, columns.at(i)).toDouble() - stored.at(i)) < 1e-9,
                 qPrintable(columns.at(i)));
    QCOMPARE(Child<QLineEdit>(w.get(), "totalEdit")->text(), shownTotal);
}

// Covers editing a drug line, where the line's own quantity counts as available again, and
// deleting a line, which asks first and changes nothing when declined.
void TestVisitWindow::lineEditGivesItsOwnQuantityBackAndDeleteAsks() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    QVERIFY(InsertProduct(clinic, QStringLiteral("M01"), QStringLiteral("ยาลดไข้"),
                          {{QStringLiteral("pro_sprice"), 10.0}}));
    QVERIFY(InsertReceipt(clinic, QStringLiteral("M01"), QString(QLatin1String("")), 5));
    // 5 received less 2 posted elsewhere leaves 3, which the new line of 3 then uses up.
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("OTHER"), QStringLiteral("M01"), 2, 0,
                             {{QStringLiteral("stk_post"), 1.0}}));
    auto w = OpenVisitWindow(clinic);
    AddLine(w.get(), QStringLiteral("M01"), QStringLiteral("3"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));

    QVERIFY(ClickButton(w.get(), QStringLiteral("editLineButton")));
    // Shows 3, not 0: the 3 this line holds are given back while it is edited. A new quantity of 4
    // is refused and 2 is accepted.
    QCOMPARE(Child<QLineEdit>(w.get(), "availableEdit")->text(), QStringLiteral("3"));
    QCOMPARE(Child<QLineEdit>(w.get(), "quantityEdit")->text(), QStringLiteral("3"));
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("4"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kShort});
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("2"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    // Only this visit's line is read; its quantity is now 2, so the sum is 2 × 10.00 = 20.00.
    QCOMPARE(clinic.scalar(QStringLiteral("select qty from service1 where serv_no = 'CLN01000001'"))
                 .toDouble(),
             2.0);
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 2);
    QCOMPARE(Child<QLineEdit>(w.get(), "sumEdit")->text(), QStringLiteral("20.00"));

    clinic.dialogs.clear();
    // The first delete question is answered no and the second yes, so the first press keeps the
    // line and the second removes it.
    clinic.dialogs.answerQuestions({false, true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteLineButton")));
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 2);
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteLineButton")));
    QCOMPARE(clinic.dialogs.texts(),
             (QStringList{ticket_text::kDeleteQuestion, ticket_text::kDeleteQuestion}));
    // The remaining row is the OTHER visit's line; this visit's grid is empty and its stored sum
    // and shown total go back to zero.
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 1);
    QCOMPARE(Child<QTableWidget>(w.get(), "linesTable")->rowCount(), 0);
    QCOMPARE(TicketColumn(clinic, QStringLiteral("CLN01000001"), QStringLiteral("sum")).toDouble(),
             0.0);
    QCOMPARE(Child<QLineEdit>(w.get(), "totalEdit")->text(), QStringLiteral("0.00"));

    clinic.dialogs.clear();
    // With no line left, both line buttons refuse with their own message instead of opening the
    // panel or asking.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editLineButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteLineButton")));
    QCOMPARE(clinic.dialogs.texts(),
             (QStringList{ticket_text::kNoLineToEdit, ticket_text::kNoLineToDelete}));
}

// Each row types an unreadable value into one line box and gives the message the save must show.
// The exponent form counts as not a number, and discounts outside the accepted percentage range
// are refused.
void TestVisitWindow::unreadableLineNumbersSaveNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString notNumber = ticket_text::kBadNumber;
    const QString discount = ticket_text::kBadDiscountPercent;
    QTest::newRow("quantity in letters")
        << QStringLiteral("quantityEdit") << QStringLiteral("สอง") << notNumber;
    QTest::newRow("price with an exponent")
        << QStringLiteral("priceEdit") << QStringLiteral("1e5") << notNumber;
    QTest::newRow("empty price") << QStringLiteral("priceEdit") << QString() << notNumber;
    QTest::newRow("negative discount")
        << QStringLiteral("discountEdit") << QStringLiteral("-5") << discount;
    QTest::newRow("150 % typed for 15 %")
        << QStringLiteral("discountEdit") << QStringLiteral("150") << discount;
}

// Saves once with no product taken, expecting kNoProduct, then takes the fee product and types the
// bad value. Both refusals must leave service1 empty and the panel open until closed.
void TestVisitWindow::unreadableLineNumbersSaveNothing() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    QVERIFY(InsertProduct(clinic, QStringLiteral("F01"), QStringLiteral("ค่าตรวจ"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")}}));
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    // Nothing taken yet.
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    auto* search = Child<QLineEdit>(w.get(), "productSearchEdit");
    TypeText(search, QStringLiteral("F01"));
    PressEnter(search);
    // The row gives the box by object name, so the same body covers quantity, price and discount.
    TypeText(w->findChild<QLineEdit*>(box), text);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QCOMPARE(clinic.dialogs.texts(), (QStringList{ticket_text::kNoProduct, message}));
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 0);
    QVERIFY(Child<QWidget>(w.get(), "linePanel")->isVisible());
    QVERIFY(ClickButton(w.get(), QStringLiteral("closeLineButton")));
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());
    // Closing the panel gives the window its buttons back, so add is usable again.
    QVERIFY(IsEnabled(w.get(), "addButton"));
}

// A visit with a line and a lab row can only be deleted after its lines are removed. Deletion then
// asks, does nothing on no, and on yes removes the visit and its lab rows.
void TestVisitWindow::visitWithLinesIsNotDeletedUntilTheyAreGone() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000002"), kVisit, QStringLiteral("B001"),
                         QStringLiteral("ด่าง")));
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLN01000002"), QStringLiteral("F01"), 1, 100));
    QVERIFY(InsertRow(clinic, QStringLiteral("lap"),
                      {{QStringLiteral("serv_no"), QStringLiteral("CLN01000002")},
                       {QStringLiteral("lap_for"), QStringLiteral("CBC")}}));
    auto w = OpenVisitWindow(clinic);
    // The first press refuses at once with kHasLines; no question is asked while lines remain.
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kHasLines});

    // Answers in order: yes to deleting the line, no to the first visit deletion, yes to the
    // second.
    clinic.dialogs.answerQuestions({true, false, true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteLineButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), 2);
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(clinic.dialogs.texts(),
             (QStringList{ticket_text::kHasLines, ticket_text::kDeleteQuestion,
                          ticket_text::kDeleteQuestion, ticket_text::kNotDeleted,
                          ticket_text::kDeleteQuestion, ticket_text::kDeleted}));
    // Only the first visit is left. Its lap row went with it, and the window moves to the
    // remaining visit.
    QCOMPARE(Codes(clinic, QStringLiteral("service"), QStringLiteral("serv_no")),
             QStringList{QStringLiteral("CLN01000001")});
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), 0);
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));
}

// Levels 1 to 3 may change visits; 4 and 5 may not.
void TestVisitWindow::levelRule_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("mayChange");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level %d", level) << level << (level <= 3);
}

// The user level is set before the window opens. It decides whether edit is enabled and whether
// delete is shown, while add and the line buttons stay available at every level.
void TestVisitWindow::levelRule() {
    QFETCH(int, level);
    QFETCH(bool, mayChange);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    clinic.session.user_level = level;
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    QCOMPARE(IsEnabled(w.get(), "editButton"), mayChange);
    QCOMPARE(Child<QWidget>(w.get(), "deleteButton")->isVisible(), mayChange);
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(Child<QWidget>(w.get(), "lineButtons")->isVisible());
}

// Cancelling the animal search leaves the new visit unsaved under the temporary number. Lines need
// a stored visit, so the hidden add-line button still refuses when clicked directly.
void TestVisitWindow::noLinesOnAVisitStillBeingAdded() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalCancelButton")));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("TempX000000"));
    // The line buttons are hidden while adding; pressed anyway, they refuse.
    QVERIFY(!Child<QWidget>(w.get(), "lineButtons")->isVisible());
    // click() works on a hidden button, which is how the refusal inside the handler is reached.
    Child<QPushButton>(w.get(), "addLineButton")->click();
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kCannotAddLine});
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());
}

void TestVisitWindow::longTextsShowTheirBeginning_data() {
    // Covers both ways a header gets its owner and address: read from a stored visit, or copied
    // from the register when an animal is taken for a new visit.
    QTest::addColumn<bool>("taken"); // the animal taken for a new visit, or a visit shown
    QTest::newRow("visit shown") << false;
    QTest::newRow("animal taken for a new visit") << true;
}

// Both boxes must hold text wider than they are, with the cursor at position 0, so the start of
// the text is what shows.
void TestVisitWindow::longTextsShowTheirBeginning() {
    QFETCH(bool, taken);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    // Wider than their boxes: the owner's title and the house number are what
    // the desk reads first.
    const QString owner = QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณภูมิ ณ อยุธยา วงศ์ใหญ่");
    const QString address = QStringLiteral(
        "45/6 หมู่บ้านฤทัยรัตน์ ซอยลาดพร้าว 87 แยก 12 ถนนลาดพร้าว แขวงคลองเจ้าคุณสิงห์ เขตวังทองหลาง");
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A003"), QStringLiteral("ปุยฝ้าย"), owner,
                         {{QStringLiteral("cust_add1"), address}}));
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), kVisit, QStringLiteral("A003"),
                         QStringLiteral("ปุยฝ้าย")));
    auto w = OpenVisitWindow(clinic);
    const QStringList boxes{"ownerEdit", "address1Edit"};
    if (taken) {
        QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
        auto* search = Child<QLineEdit>(w.get(), "animalSearchEdit");
        TypeText(search, QStringLiteral("ปุย"));
        PressEnter(search);
        QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    }
    QCOMPARE(Child<QLineEdit>(w.get(), "ownerEdit")->text(), owner);
    for (const QString& name : boxes) {
        auto* box = Child<QLineEdit>(w.get(), qPrintable(name));
        // Proves the text really overflows; otherwise a cursor at 0 would show nothing about which
        // part is visible.
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(),
                 qPrintable(name));
        QVERIFY2(box->cursorPosition() == 0, qPrintable(name));
    }
}

// Deletes rows behind the window. Browsing onto a gone visit shows kTicketGoneMessage, falls back
// to the last visit and rebuilds the browse list, and a save of a gone visit writes nothing.
void TestVisitWindow::visitDeletedElsewhereGivesWayToTheLast() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {"CLN01000001", "CLN01000002", "CLN01000003"});
    auto w = OpenVisitWindow(clinic);
    // The window opened on CLN01000003, so this moves to CLN01000002; the next press targets the
    // row just deleted.
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QVERIFY(clinic.exec(QStringLiteral("delete from service where serv_no = 'CLN01000001'")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{TicketWindow::kTicketGoneMessage});
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000003"));
    QCOMPARE(Browsed(w.get()), (QStringList{"CLN01000002", "CLN01000003"}));

    // Deleted while being edited: the save says so and writes nothing.
    clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // A change is made so the save has something to write when it finds its visit gone.
    Child<QComboBox>(w.get(), "doctorCombo")->setCurrentIndex(1);
    QVERIFY(clinic.exec(QStringLiteral("delete from service where serv_no = 'CLN01000003'")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kTicketGone});
    // Only CLN01000002 remains, and no row was written back for CLN01000003.
    QCOMPARE(RowCount(clinic, QStringLiteral("service")), 1);
}

// QTEST_MAIN supplies main() with the application object the widgets need. The .moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestVisitWindow)
#include "test_visit_window.moc"
