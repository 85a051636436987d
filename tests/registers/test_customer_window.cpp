#include "register_test_util.h"
#include "registers/ui/tref_cust_sql.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kCustomer = QStringLiteral("customer");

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

private:
    std::unique_ptr<TRef_Cust_Sql> open(TempClinic& clinic) {
        auto window = std::make_unique<TRef_Cust_Sql>(clinic.ctx);
        window->show();
        return window;
    }
    static QLineEdit* edit(QWidget* w, const char* name) {
        return w->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QComboBox* term(QWidget* w) {
        return w->findChild<QComboBox*>(QStringLiteral("comboTerm"));
    }
    static bool enabled(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }
};

void TestCustomerWindow::addSavesEveryBoxAndShowsTheNewRow() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("C003"), QStringLiteral("ร้านซี"))));
    auto w = open(clinic);
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("A001"));

    QVERIFY(ClickButton(w.get(), QStringLiteral("btnAdd")));
    QCOMPARE(w->model().modeName(), QStringLiteral("add"));
    QCOMPARE(edit(w.get(), "editCode")->text(), QString());
    QCOMPARE(term(w.get())->currentText(), QStringLiteral("สด"));
    QCOMPARE(edit(w.get(), "editDiscount")->text(), QStringLiteral("0"));
    QVERIFY(!enabled(w.get(), "btnAdd"));
    QVERIFY(!enabled(w.get(), "btnNext"));

    TypeText(edit(w.get(), "editCode"), QStringLiteral("B002"));
    TypeText(edit(w.get(), "editName"), QStringLiteral("คลินิกบี จำกัด"));
    TypeText(edit(w.get(), "editAddress1"), QStringLiteral("12 ถ.สุขุมวิท"));
    TypeText(edit(w.get(), "editAddress2"), QStringLiteral("แขวงคลองเตย"));
    TypeText(edit(w.get(), "editProvince"), QStringLiteral("กรุงเทพฯ"));
    TypeText(edit(w.get(), "editZip"), QStringLiteral("10110"));
    TypeText(edit(w.get(), "editTel"), QStringLiteral("02-123-4567"));
    TypeText(edit(w.get(), "editFax"), QStringLiteral("02-123-4568"));
    TypeText(term(w.get()), QStringLiteral("30 ว."));
    TypeText(edit(w.get(), "editGrade"), QStringLiteral("B"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));

    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 3);
    const QStringList columns = {"cust_name", "cust_add1", "cust_add2", "cust_add4", "cust_zip",
                                 "cust_tel",  "cust_fax",  "cust_cre",  "cust_group"};
    const QStringList expected = {"คลินิกบี จำกัด",  "12 ถ.สุขุมวิท",  "แขวงคลองเตย", "กรุงเทพฯ", "10110",
                                  "02-123-4567", "02-123-4568", "30 ว.",       "B"};
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(Column(clinic, kCustomer, QStringLiteral("B002"), columns.at(i)).toString(),
                 expected.at(i));
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("B002"), QStringLiteral("cust_disc")).toDouble(),
        0.0);
    // The window stands on the new row, back in normal mode.
    QCOMPARE(w->model().modeName(), QStringLiteral("normal"));
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("B002"));
    QVERIFY(edit(w.get(), "editName")->isReadOnly());
    QVERIFY(enabled(w.get(), "btnAdd"));
    QVERIFY(!enabled(w.get(), "btnSave"));
}

void TestCustomerWindow::editWithACodeChangeMovesTheRow() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnEdit")));
    QCOMPARE(w->model().modeName(), QStringLiteral("edit"));
    TypeText(edit(w.get(), "editCode"), QStringLiteral("Z009"));
    PressEnter(edit(w.get(), "editCode"));
    TypeText(edit(w.get(), "editName"), QStringLiteral("ร้านเอ (ย้ายรหัส)"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));

    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 2);
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("Z009"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ (ย้ายรหัส)"));
    // Columns the window does not change keep their values.
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("Z009"), QStringLiteral("cust_group")).toString(),
        QStringLiteral("A"));
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("Z009"));
}

void TestCustomerWindow::aLongCodeFromAnOlderDatabaseIsKeptWhole() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kCustomer,
                      Customer(QStringLiteral("OLD1234567"), QStringLiteral("เก่า"))));
    auto w = open(clinic);
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("OLD1234567"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnEdit")));
    TypeText(edit(w.get(), "editName"), QStringLiteral("ใหม่"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));
    QCOMPARE(Column(clinic, kCustomer, QStringLiteral("OLD1234567"), QStringLiteral("cust_name"))
                 .toString(),
             QStringLiteral("ใหม่"));
    // A new code is still held to five characters.
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnAdd")));
    TypeText(edit(w.get(), "editCode"), QStringLiteral("1234567"));
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("12345"));
}

void TestCustomerWindow::deleteDownToAnEmptyTable() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    clinic.dialogs.answerQuestions({false, true, true});

    QVERIFY(ClickButton(w.get(), QStringLiteral("btnDelete"))); // answered No
    QCOMPARE(RowCount(clinic, kCustomer), 2);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnDelete")));
    QCOMPARE(RowCount(clinic, kCustomer), 1);
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("B002"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnDelete")));
    QCOMPARE(RowCount(clinic, kCustomer), 0);

    QCOMPARE(clinic.dialogs.texts(), QStringList(3, QStringLiteral("ต้องการลบข้อมูลนี้ ?")));
    QCOMPARE(clinic.dialogs.unexpected, 0);
    QCOMPARE(edit(w.get(), "editCode")->text(), QString());
    QCOMPARE(edit(w.get(), "editName")->text(), QString());
    // Nothing left to edit, delete or print; adding still works.
    QVERIFY(!enabled(w.get(), "btnDelete"));
    QVERIFY(!enabled(w.get(), "btnEdit"));
    QVERIFY(!enabled(w.get(), "btnEnvelope"));
    QVERIFY(enabled(w.get(), "btnAdd"));
}

void TestCustomerWindow::cancelAfterAddLeavesTheTableUnchanged() {
    TempClinic clinic;
    for (const char* code : {"A001", "B002", "C003"})
        QVERIFY(InsertRow(clinic, kCustomer,
                          Customer(QString::fromLatin1(code), QStringLiteral("ร้าน"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnAdd")));
    TypeText(edit(w.get(), "editCode"), QStringLiteral("N001"));
    TypeText(edit(w.get(), "editName"), QStringLiteral("ไม่บันทึก"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnCancel")));

    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ข้อมูล ถูกยกเลิก... ")});
    QCOMPARE(RowCount(clinic, kCustomer), 3);
    QVERIFY(
        !Column(clinic, kCustomer, QStringLiteral("N001"), QStringLiteral("cust_no")).isValid());
    QCOMPARE(w->model().modeName(), QStringLiteral("normal"));
    QCOMPARE(edit(w.get(), "editCode")->text(), QStringLiteral("C003")); // the last row
    QVERIFY(edit(w.get(), "editCode")->isReadOnly());
    QVERIFY(!enabled(w.get(), "btnSave"));
}

void TestCustomerWindow::refusedSaves_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("termText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusBox");
    const QString noCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    const QString badTerm = QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง");
    QTest::newRow("empty code") << QString() << QStringLiteral("สด") << noCode << "editCode";
    QTest::newRow("blank code") << QStringLiteral("  ") << QStringLiteral("สด") << noCode
                                << "editCode";
    QTest::newRow("code checked before term")
        << QString() << QStringLiteral("xx") << noCode << "editCode";
    QTest::newRow("term without the blank")
        << QStringLiteral("N01") << QStringLiteral("30ว.") << badTerm << "comboTerm";
    QTest::newRow("term not in the list")
        << QStringLiteral("N01") << QStringLiteral("8 ว.") << badTerm << "comboTerm";
    QTest::newRow("empty term") << QStringLiteral("N01") << QString() << badTerm << "comboTerm";
    QTest::newRow("existing code") << QStringLiteral("A001") << QStringLiteral("สด")
                                   << QStringLiteral("รหัสข้อมูลซ้ำ ...") << "editCode";
}

void TestCustomerWindow::refusedSaves() {
    QFETCH(QString, code);
    QFETCH(QString, termText);
    QFETCH(QString, message);
    QFETCH(QString, focusBox);
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnAdd")));
    TypeText(edit(w.get(), "editCode"), code);
    TypeText(edit(w.get(), "editName"), QStringLiteral("ลูกค้าใหม่"));
    TypeText(term(w.get()), termText);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));

    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(RowCount(clinic, kCustomer), 1);
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ"));
    QCOMPARE(w->model().modeName(), QStringLiteral("add"));
    QVERIFY(enabled(w.get(), "btnCancel"));
    QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focusBox);
}

void TestCustomerWindow::duplicateCodeBlocksSaveUntilChanged_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codesAfter");
    QTest::newRow("add") << "btnAdd" << QStringList{"A001", "B002", "C003"};
    // Also in edit mode: two rows with one code would break every lookup by code.
    QTest::newRow("edit") << "btnEdit" << QStringList{"A001", "C003"};
}

void TestCustomerWindow::duplicateCodeBlocksSaveUntilChanged() {
    QFETCH(QString, button);
    QFETCH(QStringList, codesAfter);
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QVERIFY(InsertRow(clinic, kCustomer, Customer(QStringLiteral("B002"), QStringLiteral("ร้านบี"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnNext")));
    QVERIFY(ClickButton(w.get(), button));
    TypeText(edit(w.get(), "editCode"), QStringLiteral("A001"));
    PressEnter(edit(w.get(), "editCode"));

    const QStringList duplicate = {QStringLiteral("รหัสข้อมูลซ้ำ ...")};
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    QVERIFY(!enabled(w.get(), "btnSave"));
    QCOMPARE(w->focusWidget(), edit(w.get(), "editCode"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));
    QCOMPARE(Codes(clinic, kCustomer), (QStringList{"A001", "B002"}));
    QCOMPARE(
        Column(clinic, kCustomer, QStringLiteral("A001"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ร้านเอ"));

    TypeText(edit(w.get(), "editCode"), QStringLiteral("C003"));
    PressEnter(edit(w.get(), "editCode"));
    QVERIFY(enabled(w.get(), "btnSave"));
    QCOMPARE(w->focusWidget(), edit(w.get(), "editName"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("btnSave")));
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    QCOMPARE(Codes(clinic, kCustomer), codesAfter);
}

// Closing the frame takes the cursor out of the code box: that is no reason to
// check the code, and the dying boxes must not reach the dead model.
void TestCustomerWindow::closingWhileTypingChecksNothing() {
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kCustomer, Customer(QStringLiteral("A001"), QStringLiteral("ร้านเอ"))));
    QMdiArea area;
    auto* w = new TRef_Cust_Sql(clinic.ctx);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QVERIFY(ClickButton(w, QStringLiteral("btnAdd")));
    TypeText(edit(w, "editCode"), QStringLiteral("A001"));
    QCOMPARE(QApplication::focusWidget(), edit(w, "editCode"));

    const QPointer<QWidget> window(w);
    sub->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kCustomer), 1);
}

QTEST_MAIN(TestCustomerWindow)
#include "test_customer_window.moc"
