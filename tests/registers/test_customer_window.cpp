/*
 * Drives CustomerWindow through its add, edit, delete, cancel and search flows against a
 * TempClinic database, then checks both the widgets and the stored customer rows. Each slot builds
 * its own clinic and window, so no state carries from one test to the next. Rows are seeded with
 * InsertRow and the Customer helper before the window opens, because the window reads the table
 * when it is built. Dialogs the window raises are caught by clinic.dialogs, whose texts let a test
 * assert on messages and whose scripted answers settle yes/no questions. Data-driven slots pair a
 * _data method with a body that QFETCHes its columns.
 */
#include "registers/ui/customer_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Table name shared by every InsertRow, RowCount, Column and Codes call in this file.
const QString kCustomer = QStringLiteral("customer");

// Builds one seeded row with the given code and name. The other columns get fixed values: an empty
// first address line, zero discount, group "A", and the term text that the add test later expects
// as the combo's default. The edit test relies on the fixed group to show that columns without a
// box survive a save.
QVariantMap Customer(const QString& code, const QString& name) {
    return {{QStringLiteral("cust_no"), code},
            {QStringLiteral("cust_name"), name},
            {QStringLiteral("cust_add1"), QString()},
            {QStringLiteral("cust_cre"), QStringLiteral("สด")},
            {QStringLiteral("cust_disc"), 0.0},
            {QStringLiteral("cust_group"), QStringLiteral("A")}};
}

} // namespace

class TestCustomerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addSavesEveryBoxAndShowsTheNewRow();
    void editWithACodeChangeMovesTheRow();
    void aLongCodeFromAnOlderDatabaseIsKeptWhole();
    void deleteDownToAnEmptyTable();
    void cancelAfterAddLeavesTheTableUnchanged();
    void refusedSaves_data();
    void refusedSaves();
    void duplicateCodeBlocksSaveUntilChanged_data();
    void duplicateCodeBlocksSaveUntilChanged();
    void closingWhileTypingChecksNothing();
    void searchBackGoesToThePickedRow();
    void searchByNameInThaiDictionaryOrder_data();
    void searchByNameInThaiDictionaryOrder();

private:
    // Each call makes a fresh window on the clinic's context and shows it. Showing matters because
    // focusWidget and isVisible checks give nothing useful for a hidden window.
    std::unique_ptr<CustomerWindow> open(TempClinic& clinic) {
        auto window = std::make_unique<CustomerWindow>(clinic.ctx);
        window->show();
        return window;
    }
    // Looks the term combo up by object name. findChild returns nullptr if no child has that name,
    // so a renamed combo crashes the test at its first use.
    static QComboBox* term(QWidget* w) {
        return w->findChild<QComboBox*>(QStringLiteral("termCombo"));
    }
};

// Seeds A001 and C003, so the window opens on A001 and B002 would sort between the two existing
// rows. The test checks the cleared add form, its defaults and the disabled navigation, fills
// every box, then reads each column back from the table.
void TestCustomerWindow::addSavesEveryBoxAndShowsTheNewRow() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("C003"), QStringLiteral("ร้านซี"))));
    auto w = open(clinic);
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("A001"));

    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(w->editor().modeName(), QStringLiteral("add"));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QString());
    QCOMPARE(term(w.get())->currentText(), QStringLiteral("สด"));
    QCOMPARE(Child<QLineEdit>(w.get(), "discountEdit")->text(), QStringLiteral("0"));
    QVERIFY(!IsEnabled(w.get(), "addButton"));
    QVERIFY(!IsEnabled(w.get(), "nextButton"));

    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("B002"));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("คลินิกบี จำกัด"));
    TypeText(Child<QLineEdit>(w.get(), "address1Edit"), QStringLiteral("12 ถ.สุขุมวิท"));
    TypeText(Child<QLineEdit>(w.get(), "address2Edit"), QStringLiteral("แขวงคลองเตย"));
    TypeText(Child<QLineEdit>(w.get(), "provinceEdit"), QStringLiteral("กรุงเทพฯ"));
    TypeText(Child<QLineEdit>(w.get(), "zipEdit"), QStringLiteral("10110"));
    TypeText(Child<QLineEdit>(w.get(), "telEdit"), QStringLiteral("02-123-4567"));
    TypeText(Child<QLineEdit>(w.get(), "faxEdit"), QStringLiteral("02-123-4568"));
    TypeText(term(w.get()), QStringLiteral("30 ว."));
    TypeText(Child<QLineEdit>(w.get(), "gradeEdit"), QStringLiteral("B"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    // QVERIFY2 prints the texts of any dialogs, joined by '|', so a refused save reports its own
    // message.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 3);
    // columns and expected are parallel lists, where index i of one belongs with index i of the
    // other. For example, the text typed into provinceEdit is expected in cust_add4.
    const QStringList columns = {"cust_name", "cust_add1", "cust_add2", "cust_add4", "cust_zip",
                                 "cust_tel",  "cust_fax",  "cust_cre",  "cust_group"};
    const QStringList expected = {"คลินิกบี จำกัด",  "12 ถ.สุขุมวิท",  "แขวงคลองเตย", "กรุงเทพฯ", "10110",
                                  "02-123-4567", "02-123-4568", "30 ว.",       "B"};
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(Column(clinic, kCustomer, QStringLiteral("B002"), columns.at(i)).toString(),
                 expected.at(i));
    // The discount box was left at its default "0", which is stored as the number 0.0. The
    // comparison is numeric, so it does not depend on how the value is formatted as text.
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("B002"), QStringLiteral("cust_disc")).toDouble(),
        0.0);
    // The window stands on the new row, back in normal mode.
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("B002"));
    QVERIFY(Child<QLineEdit>(w.get(), "nameEdit")->isReadOnly());
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
}

// Retyping the code in edit mode and pressing Enter renames the row rather than adding a new one.
// The row count stays at 2 and the old code no longer finds anything.
void TestCustomerWindow::editWithACodeChangeMovesTheRow() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QCOMPARE(w->editor().modeName(), QStringLiteral("edit"));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("Z009"));
    // Enter on the code box is the point at which the window checks a typed code. Here Z009 is
    // free, so no dialog is expected.
    PressEnter(Child<QLineEdit>(w.get(), "codeEdit"));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ร้านเอ (ย้ายรหัส)"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 2);
    // Column returns an invalid QVariant when no row has the code. Asking for cust_no is just a
    // way to test whether the row exists.
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("Z009"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ (ย้ายรหัส)"));
    // Columns the window does not change keep their values.
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("Z009"), QStringLiteral("cust_group")).toString(),
        QStringLiteral("A"));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("Z009"));
}

// Shows that the five-character limit applies only to typing. A ten-character code already in the
// table is displayed whole and saved back unchanged when only the name is edited.
void TestCustomerWindow::aLongCodeFromAnOlderDatabaseIsKeptWhole() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kCustomer,
                      Customer(QStringLiteral("OLD1234567"), QStringLiteral("เก่า"))));
    auto w = open(clinic);
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("OLD1234567"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ใหม่"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(Column(clinic, kCustomer, QStringLiteral("OLD1234567"), QStringLiteral("cust_name"))
                 .toString(),
             QStringLiteral("ใหม่"));
    // A new code is still held to five characters.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("1234567"));
    // The code box keeps only the first five characters typed, so "1234567" ends up as "12345".
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("12345"));
}

// Deletes both rows one at a time, with one refusal along the way. The test then checks that the
// buttons that need a current row switch off once the table is empty.
void TestCustomerWindow::deleteDownToAnEmptyTable() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    // These answers are used in order, one per confirmation. The first "No" keeps both rows, the
    // second "Yes" removes A001 and moves the window to B002, and the third "Yes" empties the
    // table.
    clinic.dialogs.answerQuestions({false, true, true});

    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton"))); // answered No
    QCOMPARE(RowCount(clinic, kCustomer), 2);
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(clinic, kCustomer), 1);
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("B002"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(clinic, kCustomer), 0);

    // All three delete clicks asked the same question, including the one that was refused. No
    // dialog was counted as unexpected.
    QCOMPARE(clinic.dialogs.texts(), QStringList(3, QStringLiteral("ต้องการลบข้อมูลนี้ ?")));
    QCOMPARE(clinic.dialogs.unexpected, 0);
    // With no rows left, the boxes are blank rather than still showing the deleted B002.
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QString());
    QCOMPARE(Child<QLineEdit>(w.get(), "nameEdit")->text(), QString());
    // Nothing left to edit, delete or print; adding still works.
    QVERIFY(!IsEnabled(w.get(), "deleteButton"));
    QVERIFY(!IsEnabled(w.get(), "editButton"));
    QVERIFY(!IsEnabled(w.get(), "envelopeButton"));
    QVERIFY(IsEnabled(w.get(), "addButton"));
}

// Seeds three rows so that landing on the last one after cancel is distinguishable from landing on
// the first.
void TestCustomerWindow::cancelAfterAddLeavesTheTableUnchanged() {
    TempClinic clinic;
    for (const char* code : {"A001", "B002", "C003"})
        QVERIFY(InsertRow(clinic, kCustomer,
                          Customer(QString::fromLatin1(code), QStringLiteral("ร้าน"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("N001"));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ไม่บันทึก"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));

    // Cancel raises exactly one dialog, the cancellation notice, and asks no confirmation
    // question.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ข้อมูล ถูกยกเลิก... ")});
    QCOMPARE(RowCount(clinic, kCustomer), 3);
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("N001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("C003")); // the last row
    QVERIFY(Child<QLineEdit>(w.get(), "codeEdit")->isReadOnly());
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
}

// Each row supplies the code and term to type, the single message expected, and the object name of
// the box that should hold focus after the refusal.
void TestCustomerWindow::refusedSaves_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("termText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusBox");
    const QString noCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    const QString badTerm = QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง");
    QTest::newRow("empty code") << QString() << QStringLiteral("สด") << noCode << "codeEdit";
    QTest::newRow("blank code") << QStringLiteral("  ") << QStringLiteral("สด") << noCode
                                << "codeEdit";
    // Both the code and the term are bad here, yet only the code message appears. This shows the
    // code is checked first and the save stops at the first failure.
    QTest::newRow("code checked before term")
        << QString() << QStringLiteral("xx") << noCode << "codeEdit";
    // This differs from the "30 ว." that the add test saves only by the missing blank. Term text
    // must therefore match a list entry exactly.
    QTest::newRow("term without the blank")
        << QStringLiteral("N01") << QStringLiteral("30ว.") << badTerm << "termCombo";
    QTest::newRow("term not in the list")
        << QStringLiteral("N01") << QStringLiteral("8 ว.") << badTerm << "termCombo";
    QTest::newRow("empty term") << QStringLiteral("N01") << QString() << badTerm << "termCombo";
    // A001 is seeded below, so this row reaches the duplicate check at save time rather than on
    // Enter.
    QTest::newRow("existing code") << QStringLiteral("A001") << QStringLiteral("สด")
                                   << QStringLiteral("รหัสข้อมูลซ้ำ ...") << "codeEdit";
}

// After a refused save, the window is still in add mode with cancel available, nothing has been
// written, and focus has moved to the box that caused the refusal.
void TestCustomerWindow::refusedSaves() {
    QFETCH(QString, code);
    QFETCH(QString, termText);
    QFETCH(QString, message);
    QFETCH(QString, focusBox);
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), code);
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ลูกค้าใหม่"));
    TypeText(term(w.get()), termText);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(RowCount(clinic, kCustomer), 1);
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ"));
    QCOMPARE(w->editor().modeName(), QStringLiteral("add"));
    QVERIFY(IsEnabled(w.get(), "cancelButton"));
    // focusWidget can be null. In that case an empty name is compared, and the check fails because
    // every data row names a box.
    QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focusBox);
}

// Runs the same duplicate scenario in add and in edit mode. In add mode the table gains C003; in
// edit mode B002 is renamed to C003, so B002 disappears.
void TestCustomerWindow::duplicateCodeBlocksSaveUntilChanged_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codesAfter");
    QTest::newRow("add") << "addButton" << QStringList{"A001", "B002", "C003"};
    // Also in edit mode: two rows with one code would break every lookup by code.
    QTest::newRow("edit") << "editButton" << QStringList{"A001", "C003"};
}

void TestCustomerWindow::duplicateCodeBlocksSaveUntilChanged() {
    QFETCH(QString, button);
    QFETCH(QStringList, codesAfter);
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    // Moves to B002 first, so that in edit mode the retyped code A001 collides with a different
    // row rather than with the row's own code.
    QVERIFY(ClickButton(w.get(), QStringLiteral("nextButton")));
    QVERIFY(ClickButton(w.get(), button));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("A001"));
    // Enter triggers the code check, which finds A001 taken: one message, focus stays in the code
    // box, and save is disabled.
    PressEnter(Child<QLineEdit>(w.get(), "codeEdit"));

    const QStringList duplicate = {QStringLiteral("รหัสข้อมูลซ้ำ ...")};
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w.get(), "codeEdit"));
    // The save cannot be clicked while the code is taken.
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
    // The test expects ClickButton to report false for the disabled button, and the table still
    // holds just the two seeded rows.
    QVERIFY(!ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(Codes(clinic, kCustomer), (QStringList{"A001", "B002"}));
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ"));

    // Entering a free code re-enables save and moves focus on to the name box. This is the normal
    // step after a code passes the check.
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("C003"));
    PressEnter(Child<QLineEdit>(w.get(), "codeEdit"));
    QVERIFY(IsEnabled(w.get(), "saveButton"));
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w.get(), "nameEdit"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // The dialog list still holds only the earlier duplicate message, so the save itself raised
    // nothing.
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    QCOMPARE(Codes(clinic, kCustomer), codesAfter);
}

// Closing the frame takes the cursor out of the code box: that is no reason to
// check the code, and the dying boxes must not reach the dead editor.
void TestCustomerWindow::closingWhileTypingChecksNothing() {
    // The window sits in an MDI sub-window, both with WA_DeleteOnClose. Closing the sub-window
    // therefore destroys the CustomerWindow while its code box still has focus.
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QMdiArea area;
    auto* w = new CustomerWindow(clinic.ctx);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    area.activateWindow();
    // The area must be the active window, otherwise focus never reaches the code box and the focus
    // check that follows fails.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QVERIFY(ClickButton(w, QStringLiteral("addButton")));
    // A001 duplicates the seeded row. Any code check run as focus leaves the box would therefore
    // raise the duplicate message, and the empty dialog list below shows that none ran.
    TypeText(Child<QLineEdit>(w, "codeEdit"), QStringLiteral("A001"));
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(w, "codeEdit"));

    // The QPointer becomes null once the window is destroyed. Deletion happens later in the event
    // loop, so QTRY_VERIFY keeps processing events until it does.
    const QPointer<QWidget> window(w);
    sub->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 1);
}

void TestCustomerWindow::searchBackGoesToThePickedRow() {
    TempClinic clinic;
    // Two branches under one name: only the row picked tells them apart.
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("C003"), QStringLiteral("ร้านเอ"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    // After this radio is clicked, the list is expected in name order, as spelled out by the
    // comment below.
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search1Radio"), Qt::LeftButton);
    auto* list = Child<QTableWidget>(w.get(), "searchTable");
    QTRY_VERIFY(list->isVisible());
    // By name: ร้านบี, ร้านเอ (A001), ร้านเอ (C003).
    QCOMPARE(list->item(2, 0)->text(), QStringLiteral("C003"));
    // Clicks the name cell of the C003 row. The search box then shows a name shared by A001 and
    // C003, so only the row picked can tell search-back where to go.
    const QRect cell = list->visualItemRect(list->item(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Child<QLineEdit>(w.get(), "searchEdit")->text(), QStringLiteral("ร้านเอ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchBackButton")));
    // currentKey is the code of the editor's current row, which must be the picked C003 and not
    // the first row with that name.
    QCOMPARE(w->editor().currentKey(), QStringLiteral("C003"));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("C003"));
}

// Each data row lists names in the order the search list is expected to show them.
void TestCustomerWindow::searchByNameInThaiDictionaryOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a leading vowel after its consonant")
        << QStringList{QStringLiteral("บ"), QStringLiteral("โบ้"), QStringLiteral("ป")};
    QTest::newRow("shops by the consonant after the vowel")
        << QStringList{QStringLiteral("ร้านกา"), QStringLiteral("ร้านเก"), QStringLiteral("ร้านไก"),
                       QStringLiteral("ร้านขา")};
}

// The search page's list by name, with the names saved in reverse order.
void TestCustomerWindow::searchByNameInThaiDictionaryOrder() {
    QFETCH(QStringList, names);
    TempClinic clinic;
    // Inserts the names in reverse with codes C1 upward. For three names, C1 gets the last name
    // and C3 gets the first, so neither insertion order nor code order can produce the expected
    // list.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        QVERIFY(InsertRow(clinic, kCustomer,
                          Customer(QStringLiteral("C%1").arg(names.size() - i), names.at(i))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    QTest::mouseClick(Child<QRadioButton>(w.get(), "search1Radio"), Qt::LeftButton);
    auto* list = Child<QTableWidget>(w.get(), "searchTable");
    QTRY_VERIFY(list->isVisible());
    QStringList shown;
    // Column 1 of the search table holds the name. Column 0 holds the code, as the search-back
    // test reads it.
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->item(row, 1)->text();
    QCOMPARE(shown, names);
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCustomerWindow)
#include "test_customer_window.moc"
