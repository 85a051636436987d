// The payables window driven as a user would: the month and year, the
// supplier bills, a bill's receipts and their status, and the month's report.
#include "accounts/ui/payables_window.h"
#include "bill_fixture.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The window opens on month 03 and year 2567, which is also the last entry of its year list.
const QDate kToday(2024, 3, 15); // 15/03/2567

// January 2556: S01 on credit (one receipt due in February carries
// January's key), S02 paying cash, S09 no longer in the register; a tax
// invoice of the month and a receipt of December 2555.
struct Desk {
    // A fresh database for each test, seeded by the constructor.
    TempClinic clinic;
    std::unique_ptr<PayablesWindow> window;
    // The documents the window hands to its preview, read by the report test instead of printing.
    QList<ReportDocument> printed;

    // Seeds the same January 2556 receipts as the payables tests, except ST013000005 and
    // ST013000008. Without the fg_bill receipt of 5, bill 56013S01 totals 1500.50 here, not
    // 1505.50.
    Desk() {
        QVERIFY(InsertSupplier(clinic, QStringLiteral("S01"), QStringLiteral("บริษัท ยาดี จำกัด")));
        QVERIFY(InsertSupplier(clinic, QStringLiteral("S02"), QStringLiteral("ห้างอาหารสัตว์")));
        const auto receipt = [this](const char* no, const char* code, const char* date,
                                    const char* due, double total, int flag,
                                    const QVariantMap& values = {}) {
            QVERIFY(InsertPurchase(clinic, QString::fromLatin1(no), QString::fromLatin1(code),
                                   QString::fromLatin1(date), QString::fromLatin1(due), total, flag,
                                   values));
        };
        receipt("ST013000001", "S01", "16/12/2555", "15/01/2556", 1200.50, 0);
        receipt("ST013000002", "S01", "02/01/2556", "01/02/2556", 300, 0,
                {{QStringLiteral("p_bill"), QStringLiteral("56013S01")}});
        receipt("ST013000003", "S02", "20/01/2556", "20/01/2556", 99.995, 1);
        receipt("ST013000004", "S09", "21/01/2556", "21/01/2556", 10, 1);
        receipt("ST024000007", "S01", "03/01/2556", "10/01/2556", 107, 0);
        receipt("ST013000006", "S01", "05/12/2555", "31/12/2555", 50, 0);
        window = std::make_unique<PayablesWindow>(clinic.ctx, kToday);
        // Replaces the preview so that a report ends up in `printed` rather than on screen.
        window->setPreview([this](const ReportDocument& d) { printed.append(d); });
        window->show();
    }
    QWidget* w() const { return window.get(); }
    QString text(const char* name) const { return Child<QLineEdit>(w(), name)->text(); }
    QComboBox* combo(const char* name) const { return Child<QComboBox>(w(), name); }
    // Chooses as the user does: the list's item, which signals "activated".
    void choose(const char* name, const QString& item) {
        QComboBox* c = combo(name);
        c->setCurrentIndex(c->findText(item));
        Q_EMIT c->activated(c->currentIndex());
    }
    // Sets the year text and the month without emitting activated, then lists through the process
    // button. Defaults to January 2556, the seeded month.
    void process(const QString& year = QStringLiteral("2556"),
                 const QString& month = QStringLiteral("01")) {
        combo("yearCombo")->setCurrentText(year);
        combo("monthCombo")->setCurrentIndex(combo("monthCombo")->findText(month));
        QVERIFY(ClickButton(w(), QStringLiteral("processButton")));
    }
    QStringList column(const char* table, int column) const {
        return GridColumn(w(), table, column);
    }
    int flag(const char* invNo) {
        return Column(clinic, QStringLiteral("order0"), QString::fromLatin1(invNo),
                      QStringLiteral("fg_ok"), QStringLiteral("inv_no"))
            .toInt();
    }
};

} // namespace

class TestPayablesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTodaysMonthWithNothingListed();
    void processingListsTheMonthsBills();
    void changesRunAtOnceOnlyAfterTheFirstProcessing();
    void typedYearIsTaken();
    void statusIsSavedForEveryReceiptOfTheBill();
    void onlyABillWithoutKeyIsNoBill();
    void reportListsTheMonthsBills();
};

// Before any processing the title names the delivery-note type, and the years run from 2539 to
// today's 2567. The report, edit, save and cancel buttons are all disabled, and the month total
// reads 0.00.
void TestPayablesWindow::opensOnTodaysMonthWithNothingListed() {
    Desk d;
    QCOMPARE(d.window->objectName(), QStringLiteral("TR_Bill2"));
    QCOMPARE(d.window->windowTitle(), QStringLiteral("การรับวางบิล / จ่ายเงิน  ประเภทใบส่งของ"));
    QCOMPARE(d.combo("monthCombo")->currentText(), QStringLiteral("03"));
    QCOMPARE(d.combo("yearCombo")->currentText(), QStringLiteral("2567"));
    QCOMPARE(d.combo("yearCombo")->itemText(0), QStringLiteral("2539"));
    QCOMPARE(d.combo("yearCombo")->itemText(d.combo("yearCombo")->count() - 1),
             QStringLiteral("2567"));
    QCOMPARE(d.combo("monthCombo")->count(), 12);
    for (const char* name : {"reportButton", "editButton", "saveButton", "cancelButton"})
        QVERIFY2(!IsEnabled(d.w(), name), name);
    QCOMPARE(d.text("monthTotalEdit"), QStringLiteral("0.00"));
}

// The bill amounts are 1200.50 + 300 = 1,500.50, then 100.00 and 10.00, and the month total is
// 1,610.50. The receipts grid shows the first bill's receipts with their due dates in column 2.
void TestPayablesWindow::processingListsTheMonthsBills() {
    Desk d;
    d.process();
    QCOMPARE(d.column("billsTable", 0), (QStringList{"56013S01", "56013S02", "56013S09"}));
    // The supplier's name from the register; none for a supplier gone since.
    QCOMPARE(d.column("billsTable", 1), (QStringList{"บริษัท ยาดี จำกัด", "ห้างอาหารสัตว์", ""}));
    QCOMPARE(d.column("billsTable", 2), (QStringList{"1,500.50", "100.00", "10.00"}));
    QCOMPARE(d.text("monthTotalEdit"), QStringLiteral("1,610.50"));
    // January's bill holds the receipt due in February.
    QCOMPARE(d.column("receiptsTable", 0), (QStringList{"ST013000001", "ST013000002"}));
    QCOMPARE(d.column("receiptsTable", 2), (QStringList{"15/01/2556", "01/02/2556"}));
    QVERIFY(IsEnabled(d.w(), "reportButton"));
    QVERIFY(IsEnabled(d.w(), "editButton"));
    // A cash purchase is listed, its status 1.
    Child<QTableWidget>(d.w(), "billsTable")->selectRow(1);
    QCOMPARE(d.column("receiptsTable", 4), QStringList{"1"});
    QVERIFY(Child<QRadioButton>(d.w(), "status1Radio")->isChecked());
}

// Before the first processing, choosing a month or type changes only the title and lists nothing.
// Afterwards, switching back to delivery notes relists the three bills at once. Choosing month 02
// empties the list, resets the total to 0.00 and disables the report.
void TestPayablesWindow::changesRunAtOnceOnlyAfterTheFirstProcessing() {
    Desk d;
    d.choose("monthCombo", QStringLiteral("01"));
    QTest::mouseClick(Child<QRadioButton>(d.w(), "taxInvoiceRadio"), Qt::LeftButton);
    QCOMPARE(d.window->windowTitle(), QStringLiteral("การรับวางบิล / จ่ายเงิน  ประเภทใบกำกับภาษี"));
    QCOMPARE(Child<QTableWidget>(d.w(), "billsTable")->rowCount(), 0);
    d.process();
    QCOMPARE(d.column("billsTable", 0), QStringList{"56014S01"});
    QTest::mouseClick(Child<QRadioButton>(d.w(), "deliveryNoteRadio"), Qt::LeftButton);
    QCOMPARE(d.column("billsTable", 0).size(), 3);
    d.choose("monthCombo", QStringLiteral("02"));
    QCOMPARE(d.column("billsTable", 0), QStringList{});
    QCOMPARE(d.text("monthTotalEdit"), QStringLiteral("0.00"));
    QVERIFY(!IsEnabled(d.w(), "reportButton"));
}

// A typed year takes effect either when a month is chosen or when Enter is pressed. 2555 with
// month 12 finds 55123S01, and 2601 finds nothing.
void TestPayablesWindow::typedYearIsTaken() {
    Desk d;
    d.process();
    // A year beyond the list's, typed and confirmed with Enter.
    QLineEdit* year = d.combo("yearCombo")->lineEdit();
    TypeText(year, QStringLiteral("2555"));
    d.choose("monthCombo", QStringLiteral("12"));
    QCOMPARE(d.column("billsTable", 0), QStringList{"55123S01"});
    TypeText(year, QStringLiteral("2556"));
    d.choose("monthCombo", QStringLiteral("01"));
    TypeText(year, QStringLiteral("2601"));
    PressEnter(year);
    QCOMPARE(d.column("billsTable", 0), QStringList{});
    // Only four digits make a year.
    TypeText(year, QStringLiteral("25x6"));
    QCOMPARE(year->text(), QStringLiteral("256"));
}

// Edit shows status 0 for bill 56013S01. Saving status 1 writes it to both of the bill's receipts
// only, leaving the tax invoice and December's receipt at 0. The grid then shows the new status,
// the bills list stays, and the buttons return to the non-editing state.
void TestPayablesWindow::statusIsSavedForEveryReceiptOfTheBill() {
    Desk d;
    d.process();
    QVERIFY(ClickButton(d.w(), QStringLiteral("editButton")));
    QVERIFY(Child<QRadioButton>(d.w(), "status0Radio")->isChecked());
    QTest::mouseClick(Child<QRadioButton>(d.w(), "status1Radio"), Qt::LeftButton);
    QVERIFY(ClickButton(d.w(), QStringLiteral("saveButton")));
    QCOMPARE(d.flag("ST013000001"), 1);
    QCOMPARE(d.flag("ST013000002"), 1);
    QCOMPARE(d.flag("ST024000007"), 0);
    QCOMPARE(d.flag("ST013000006"), 0);
    QCOMPARE(d.column("receiptsTable", 4), (QStringList{"1", "1"}));
    QCOMPARE(d.column("billsTable", 0).size(), 3);
    QVERIFY(IsEnabled(d.w(), "editButton") && !IsEnabled(d.w(), "saveButton"));
    // Cancel writes nothing.
    QVERIFY(ClickButton(d.w(), QStringLiteral("editButton")));
    QTest::mouseClick(Child<QRadioButton>(d.w(), "status2Radio"), Qt::LeftButton);
    QVERIFY(ClickButton(d.w(), QStringLiteral("cancelButton")));
    QCOMPARE(d.flag("ST013000001"), 1);
}

// The receipt is due in April 2556, but its key is set to empty after inserting. Processing April
// must then list nothing and show no dialog.
void TestPayablesWindow::onlyABillWithoutKeyIsNoBill() {
    Desk d;
    QVERIFY(InsertPurchase(d.clinic, QStringLiteral("ST013000009"), QStringLiteral("S01"),
                           QStringLiteral("01/04/2556"), QStringLiteral("01/04/2556"), 5, 0,
                           {{QStringLiteral("p_bill"), QStringLiteral("56043")}}));
    QVERIFY(d.clinic.exec(
        QStringLiteral("update order0 set p_bill = '' where inv_no = 'ST013000009'")));
    // An empty key is no month's: nothing listed, nothing said.
    d.process(QStringLiteral("2556"), QStringLiteral("04"));
    QCOMPARE(d.clinic.dialogs.shown.size(), 0);
    QCOMPARE(Child<QTableWidget>(d.w(), "billsTable")->rowCount(), 0);
}

// After processing, the report button hands exactly one document to the preview. It carries the
// report title, the January 2556 month line, the suppliers, and the month total of 1,610.50.
void TestPayablesWindow::reportListsTheMonthsBills() {
    Desk d;
    d.process();
    QVERIFY(ClickButton(d.w(), QStringLiteral("reportButton")));
    QCOMPARE(d.printed.size(), 1);
    const QStringList texts = d.printed.first().texts();
    QVERIFY(texts.contains(QStringLiteral("รายงานรับ วางบิล")));
    QVERIFY(texts.contains(QStringLiteral("เดือน มกราคม พ.ศ. 2556")));
    QVERIFY(texts.contains(QStringLiteral("ห้างอาหารสัตว์")));
    QVERIFY(texts.contains(QStringLiteral("1,610.50")));
}

QTEST_MAIN(TestPayablesWindow)
#include "test_payables_window.moc"
