/*
 * Drives the visit window through its child widgets, found by object name, and checks what a user
 * sees: which page is shown, labels, box texts, focus, the current table row, the dialogs the
 * clinic records, and in one case a stored visit column. Each test seeds a TempClinic with
 * SeedVisitClinic and, where a stored visit is needed, SeedVisits, then opens the window and
 * types, presses Enter or clicks as a user would. Sub-pages are left through their own back, OK or
 * cancel buttons, after which the main page is shown again.
 */
#include "common/thai_text.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/ticket_posting.h"
#include "treatment/ui/visit_window.h"
#include "visit_test_util.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads the given column on the row of the view's current index, which is how the tests see where
// a search moved the cursor; with no current index the row is -1, the model index is invalid and
// the result is an empty string.
QString CurrentText(QWidget* window, const char* table, int column) {
    auto* view = Child<QTableView>(window, table);
    const QModelIndex at = view->currentIndex();
    return view->model()->index(at.row(), column).data().toString();
}

// Visibility, not the page widget's existence, is what tells which page the window is on.
bool Shown(QWidget* window, const char* page) {
    return Child<QWidget>(window, page)->isVisible();
}

// The visit window adding a visit, its animal search open; null when the
// add button could not be clicked.
std::unique_ptr<VisitWindow> AddingWithAnimals(TempClinic& clinic) {
    auto w = OpenVisitWindow(clinic);
    // Returning null instead of the window lets each caller fail on QVERIFY(w) before using it.
    if (!ClickButton(w.get(), QStringLiteral("addButton")))
        return nullptr;
    return w;
}

} // namespace

class TestVisitPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void animalSearchKinds_data();
    void animalSearchKinds();
    void partOfNameTakesPercentAndUnderscoreLiterally_data();
    void partOfNameTakesPercentAndUnderscoreLiterally();
    void animalSearchCancelClearsTheAge();
    void dueDateFollowsTheDateAndTheTerm();
    void enterWalksTheHeaderToTheDiseases();
    void diseasePageFindsOrSaysNotFound();
    void fullPageEditorsCopyTheTextBack();
    void searchPageMovesTheSetToItsOwnVisitsOnly();
    void voucherNumberPageMovesTheSetAsTyped();
};

// radio names the choice to click and label the caption it must show; typed is entered before
// Enter. The code row finds B001 from lowercase "b0". In the last row nothing begins with "zz", so
// the box is emptied and OK takes B001, the row current since the search opened.
void TestVisitPages::animalSearchKinds_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");   // after Enter
    QTest::addColumn<QString>("taken"); // the animal "&ตกลง" takes
    QTest::newRow("code") << QStringLiteral("animalByCodeRadio") << QStringLiteral("รหัส")
                          << QStringLiteral("b0") << QStringLiteral("B001")
                          << QStringLiteral("B001");
    QTest::newRow("name") << QStringLiteral("animalByNameRadio") << QStringLiteral("ชื่อ")
                          << QStringLiteral("มะ") << QStringLiteral("มะลิ")
                          << QStringLiteral("A002");
    // The fourth choice searches the owners and puts the animal's name in the box.
    QTest::newRow("owner") << QStringLiteral("animalByOwnerRadio") << QStringLiteral("***ชื่อเจ้าของ")
                           << QStringLiteral("คุณอำ") << QStringLiteral("ด่าง")
                           << QStringLiteral("B001");
    QTest::newRow("nothing begins so")
        << QStringLiteral("animalByNameRadio") << QStringLiteral("ชื่อ") << QStringLiteral("zz")
        << QString() << QStringLiteral("B001");
}

void TestVisitPages::animalSearchKinds() {
    QFETCH(QString, radio);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, taken);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = AddingWithAnimals(clinic);
    QVERIFY(w);
    // Clicking add opens the animal search at once, before any header field is filled.
    QVERIFY(Shown(w.get(), "animalSearchPage"));
    // Opened by name: ordered by name.
    QCOMPARE(Child<QLabel>(w.get(), "animalSearchLabel")->text(), QStringLiteral("ชื่อ"));
    QCOMPARE(CurrentText(w.get(), "animalsTable", 0), QStringLiteral("B001")); // ด่าง
    w->findChild<QRadioButton*>(radio)->click();
    QCOMPARE(Child<QLabel>(w.get(), "animalSearchLabel")->text(), label);
    auto* edit = Child<QLineEdit>(w.get(), "animalSearchEdit");
    TypeText(edit, typed);
    PressEnter(edit);
    QCOMPARE(edit->text(), box);
    // OK returns to the main page with the current animal's code filled in and focus on the doctor
    // choice.
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(Child<QLineEdit>(w.get(), "animalCodeEdit")->text(), taken);
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "doctorCombo"));
    // No dialog may appear on any row, including the one where nothing matched.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

// "%" and "_" are SQL LIKE wildcards, so these rows check that a typed one matches only the name
// holding that very character; a plain part matches anywhere in the name, and a part no name holds
// leaves the list empty.
void TestVisitPages::partOfNameTakesPercentAndUnderscoreLiterally_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("percent") << QStringLiteral("%") << QStringList{QStringLiteral("ส้ม%โอ")};
    QTest::newRow("underscore") << QStringLiteral("_") << QStringList{QStringLiteral("ส้ม_โอ")};
    QTest::newRow("anywhere in the name")
        << QStringLiteral("โอ")
        << QStringList{QStringLiteral("ส้ม%โอ"), QStringLiteral("ส้ม_โอ"), QStringLiteral("ส้มโอ")};
    QTest::newRow("no such part") << QStringLiteral("xyz") << QStringList();
}

void TestVisitPages::partOfNameTakesPercentAndUnderscoreLiterally() {
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    TempClinic clinic;
    SeedVisitClinic(clinic);
    // The three names differ only by a % or _ between the same two parts, so a typed wildcard
    // taken as such would match every name.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("C001"), QStringLiteral("ส้มโอ"),
                         QStringLiteral("คุณก")));
    QVERIFY(InsertAnimal(clinic, QStringLiteral("C002"), QStringLiteral("ส้ม%โอ"),
                         QStringLiteral("คุณข")));
    QVERIFY(InsertAnimal(clinic, QStringLiteral("C003"), QStringLiteral("ส้ม_โอ"),
                         QStringLiteral("คุณค")));
    auto w = AddingWithAnimals(clinic);
    QVERIFY(w);
    // The second list appears only once the part-of-name choice is made.
    QVERIFY(!Child<QWidget>(w.get(), "namesList")->isVisible());
    Child<QRadioButton>(w.get(), "animalByPartRadio")->click();
    QCOMPARE(Child<QLabel>(w.get(), "animalSearchLabel")->text(), QStringLiteral("ส่วนหนึ่งชื่อ-สกุล"));
    auto* list = Child<QListWidget>(w.get(), "namesList");
    QVERIFY(list->isVisible());
    auto* edit = Child<QLineEdit>(w.get(), "animalSearchEdit");
    TypeText(edit, typed);
    PressEnter(edit);
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    QCOMPARE(listed, names);
    if (names.isEmpty()) {
        QVERIFY(edit->text().isEmpty());
        return;
    }
    // Enter in the second list takes its name and moves the animals to it.
    list->setCurrentRow(int(names.size()) - 1);
    PressEnter(list);
    QCOMPARE(edit->text(), names.last());
    // Column 1 of the animals table holds the name, so the current row has moved to the chosen
    // animal.
    QCOMPARE(CurrentText(w.get(), "animalsTable", 1), names.last());
}

void TestVisitPages::animalSearchCancelClearsTheAge() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = AddingWithAnimals(clinic);
    QVERIFY(w);
    auto* edit = Child<QLineEdit>(w.get(), "animalSearchEdit");
    TypeText(edit, QStringLiteral("มะลิ"));
    PressEnter(edit);
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    // Taking A002 fills the age box from that animal; cancelling a second search then empties
    // birth, age and sex while the code stays.
    QVERIFY(!Child<QLineEdit>(w.get(), "ageEdit")->text().isEmpty());
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalSearchButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalCancelButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    for (const char* box : {"birthEdit", "ageEdit", "sexEdit"})
        QVERIFY2(Child<QLineEdit>(w.get(), box)->text().isEmpty(), box);
    // The animal itself stays.
    QCOMPARE(Child<QLineEdit>(w.get(), "animalCodeEdit")->text(), QStringLiteral("A002"));
}

void TestVisitPages::dueDateFollowsTheDateAndTheTerm() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = AddingWithAnimals(clinic);
    QVERIFY(w);
    auto* edit = Child<QLineEdit>(w.get(), "animalSearchEdit");
    TypeText(edit, QStringLiteral("มะลิ")); // 30 days' credit
    PressEnter(edit);
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    auto* due = Child<QLineEdit>(w.get(), "dueDateEdit");
    QVERIFY(!due->isVisible());
    // The hidden due date still holds text: PaymentDueDate of today's date and the animal's "30
    // ว." term.
    QCOMPARE(due->text(),
             PaymentDueDate(DateToThaiText(QDate::currentDate()), QStringLiteral("30 ว.")));
    // The digits go into the date box as day, month and year; the due date recomputes with the
    // same term, thirty days on landing in the next month.
    TypeText(Child<QLineEdit>(w.get(), "dateEdit"), QStringLiteral("15012567"));
    QCOMPARE(due->text(), QStringLiteral("14/02/2567"));
    // An impossible date leaves the due date as it was.
    TypeText(Child<QLineEdit>(w.get(), "dateEdit"), QStringLiteral("31022567"));
    QCOMPARE(due->text(), QStringLiteral("14/02/2567"));
}

// Enter moves focus along the header in a fixed order: date, doctor, damage, then the disease
// button, where Enter opens the disease page instead of moving on. Coming back from that page puts
// focus on the treatment text.
void TestVisitPages::enterWalksTheHeaderToTheDiseases() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    auto w = AddingWithAnimals(clinic);
    QVERIFY(w);
    // OK with nothing typed takes the current animal, so the main page comes back with an animal
    // taken.
    QVERIFY(ClickButton(w.get(), QStringLiteral("animalOkButton")));
    PressEnter(Child<QWidget>(w.get(), "dateEdit"));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "doctorCombo"));
    PressEnter(Child<QWidget>(w.get(), "doctorCombo"));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "damageEdit"));
    PressEnter(Child<QWidget>(w.get(), "damageEdit"));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "diseaseButton"));
    PressEnter(Child<QWidget>(w.get(), "diseaseButton"));
    QVERIFY(Shown(w.get(), "diseasePage"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseBackButton")));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "treatmentEdit"));
    // The bill discount leads to save.
    PressEnter(Child<QWidget>(w.get(), "billDiscountEdit"));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "saveButton"));
}

void TestVisitPages::diseasePageFindsOrSaysNotFound() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    // While a stored visit is only being browsed the disease button is disabled; edit mode enables
    // it.
    QVERIFY(!IsEnabled(w.get(), "diseaseButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseButton")));
    QVERIFY(Shown(w.get(), "diseasePage"));
    auto* find = Child<QLineEdit>(w.get(), "diseaseFindEdit");
    TypeText(find, QStringLiteral("มะเร็ง"));
    PressEnter(find);
    // Enter with no disease beginning so shows just the not-found dialog, recorded by the clinic.
    QCOMPARE(clinic.dialogs.texts(), QStringList{ticket_text::kNotFound});
    TypeText(find, QStringLiteral("ท้อง"));
    // The find button completes the typed beginning to the full name, fills its group, then moves
    // focus to the disease table.
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseFindButton")));
    QCOMPARE(find->text(), QStringLiteral("ท้องเสีย"));
    QCOMPARE(Child<QLineEdit>(w.get(), "diseaseFindGroupEdit")->text(), QStringLiteral("02"));
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "diseasesTable"));
    // Back copies name and group to the main page, and saving writes the group into the visit's
    // sick_group column.
    QVERIFY(ClickButton(w.get(), QStringLiteral("diseaseBackButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(Child<QLineEdit>(w.get(), "diseaseEdit")->text(), QStringLiteral("ท้องเสีย"));
    QCOMPARE(Child<QLineEdit>(w.get(), "diseaseGroupEdit")->text(), QStringLiteral("02"));
    Child<QComboBox>(w.get(), "doctorCombo")->setCurrentIndex(0);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(TicketColumn(clinic, QStringLiteral("CLN01000001"), QStringLiteral("sick_group"))
                 .toString(),
             QStringLiteral("02"));
}

void TestVisitPages::fullPageEditorsCopyTheTextBack() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("diagnosisPageButton")));
    // Each full-page editor hides the ticket buttons while open and shows a title and a subject
    // label; its back button copies the text into the matching box on the main page.
    QVERIFY(Shown(w.get(), "diagnosisTextPage"));
    QVERIFY(!Child<QWidget>(w.get(), "ticketButtons")->isVisible());
    QCOMPARE(Child<QLabel>(w.get(), "diagnosisTextTitleLabel")->text(),
             QStringLiteral("การวินิจฉัยโรค"));
    QCOMPARE(Child<QLabel>(w.get(), "diagnosisTextSubjectLabel")->text(), QStringLiteral("โบ้"));
    TypeText(Child<QPlainTextEdit>(w.get(), "diagnosisTextEdit"), QStringLiteral("ผิวหนังอักเสบ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("diagnosisTextBackButton")));
    QVERIFY(Child<QWidget>(w.get(), "ticketButtons")->isVisible());
    QCOMPARE(Child<QPlainTextEdit>(w.get(), "diagnosisEdit")->toPlainText(),
             QStringLiteral("ผิวหนังอักเสบ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("treatmentPageButton")));
    QCOMPARE(Child<QLabel>(w.get(), "treatmentTextTitleLabel")->text(),
             QStringLiteral("อาการ - การรักษา"));
    // The column's width holds: typing past it is taken back.
    TypeText(Child<QPlainTextEdit>(w.get(), "treatmentTextEdit"), QString(160, u'ก'));
    QVERIFY(ClickButton(w.get(), QStringLiteral("treatmentTextBackButton")));
    // Of the 160 characters typed, 150 come back.
    QCOMPARE(Child<QPlainTextEdit>(w.get(), "treatmentEdit")->toPlainText().size(), 150);
}

void TestVisitPages::searchPageMovesTheSetToItsOwnVisitsOnly() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001"), QStringLiteral("CLN01000002")});
    // OLD01000001 has an earlier prefix, and CLN01000003 with type "2" is the sale left out, so 3
    // of the 4 stored visits are listed.
    QVERIFY(InsertTicket(clinic, QStringLiteral("OLD01000001"), QStringLiteral("1"),
                         QStringLiteral("B001"), QStringLiteral("ด่าง"),
                         {{QStringLiteral("cust_owner"), QStringLiteral("คุณอำไพ")}}));
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000003"), QStringLiteral("2"),
                         QStringLiteral("C01"), QStringLiteral("ร้านยา")));
    // The first visit gets an owner of its own so typing its beginning lands on that visit.
    QVERIFY(clinic.exec(QStringLiteral("update service set cust_owner = 'คุณเก่ง' "
                                       "where serv_no = 'CLN01000001'")));
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    QVERIFY(Shown(w.get(), "searchPage"));
    QVERIFY(!Child<QWidget>(w.get(), "ticketButtons")->isVisible());
    // Every visit of any prefix, no sale.
    QCOMPARE(Child<QTableView>(w.get(), "searchTable")->model()->rowCount(), 3);
    // Typing moves the current row to the first match at once; Enter then completes the box to the
    // full owner, and back shows the chosen visit on the main page.
    Child<QRadioButton>(w.get(), "search4Radio")->click();
    auto* box = Child<QLineEdit>(w.get(), "searchEdit");
    TypeText(box, QStringLiteral("คุณเ"));
    QCOMPARE(CurrentText(w.get(), "searchTable", 0), QStringLiteral("CLN01000001"));
    PressEnter(box);
    QCOMPARE(box->text(), QStringLiteral("คุณเก่ง"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchBackButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));

    // A visit of an earlier prefix is listed but not browsed: the window stays.
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    // Reopening the search page starts with an empty box.
    QVERIFY(Child<QLineEdit>(w.get(), "searchEdit")->text().isEmpty());
    Child<QRadioButton>(w.get(), "search1Radio")->click();
    TypeText(Child<QLineEdit>(w.get(), "searchEdit"), QStringLiteral("OLD"));
    QCOMPARE(CurrentText(w.get(), "searchTable", 0), QStringLiteral("OLD01000001"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchBackButton")));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));
}

void TestVisitPages::voucherNumberPageMovesTheSetAsTyped() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {"CLN01000001", "CLN01000002", "CLN01000010", "CLN01000011"});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("voucherSearchButton")));
    QVERIFY(Shown(w.get(), "voucherNumberPage"));
    auto* box = Child<QLineEdit>(w.get(), "voucherNumberEdit");
    // The voucher page opens with the series' start, CLN01, in its box and all four numbers
    // listed.
    QCOMPARE(box->text(), QStringLiteral("CLN01"));
    QCOMPARE(Child<QTableView>(w.get(), "voucherNumbersTable")->model()->rowCount(), 4);
    // The series' start alone leaves the window on its visit.
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000011"));
    // With false the typed digits follow the CLN01 already in the box, making CLN01000001, and the
    // window moves to that visit.
    TypeText(box, QStringLiteral("000001"), false);
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000001"));
    // Typed whole, "CLN0100001" is a beginning shared by CLN01000010 and CLN01000011; the window
    // moves to the first of them.
    TypeText(box, QStringLiteral("CLN0100001"));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000010"));
    // No number begins so: the window stays.
    TypeText(box, QStringLiteral("9"), false);
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000010"));
    // Enter returns to the main page, keeping the last visit a typed beginning matched.
    PressEnter(box);
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000010"));
}

QTEST_MAIN(TestVisitPages)
#include "test_visit_pages.moc"
