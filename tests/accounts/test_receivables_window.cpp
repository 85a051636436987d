// The receivables window driven as a user would: the range, the filters that
// run at once, a bill's sales and its status, and the three prints.
#include "accounts/bill_status.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/receivables_window.h"
#include "app/ui/main_window.h"
#include "bill_fixture.h"
#include "data/failure_report.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// QDate is Gregorian; the window shows years in the Buddhist era, 543 higher, so 2024 is shown as
// 2567. Passing this date fixes the month the window opens on.
const QDate kToday(2024, 1, 15); // 15/01/2567

// Sales of the turn of 2566 to 2567: C01 on credit (one sale already
// billed and waiting), C02 on credit, C03 paying cash; one tax invoice.
struct Desk {
    // Declared before window, so the window is destroyed first while the clinic's database still
    // exists.
    TempClinic clinic;
    std::unique_ptr<ReceivablesWindow> window;
    // Every document the window would preview, in the order it was sent.
    QList<ReportDocument> printed;

    // Seeds the same sales as the other receivables tests, then adds the address of C01 and builds
    // the window. A QVERIFY inside the lambda returns only from the lambda, so a failed insert is
    // recorded and construction carries on.
    Desk() {
        const auto sale = [this](const char* no, const char* code, const char* name,
                                 const char* date, const char* due, double total, int flag) {
            QVERIFY(InsertSale(clinic, QString::fromLatin1(no), QString::fromLatin1(code),
                               QString::fromUtf8(name), QString::fromLatin1(date),
                               QString::fromLatin1(due), total, flag));
        };
        sale("SL011000001", "C01", "ร้านเพ็ทช็อป", "05/12/2566", "04/01/2567", 1000.10, 0);
        sale("SL011000002", "C01", "ร้านเพ็ทช็อป", "20/12/2566", "19/01/2567", 250.205, 2);
        sale("SL011000003", "C02", "ฟาร์มสุนัขดาว", "28/12/2566", "27/12/2566", 99.995, 0);
        sale("SL011000004", "C03", "คุณสมชาย", "30/12/2566", "30/12/2566", 80, 1);
        sale("SL012000005", "C01", "ร้านเพ็ทช็อป", "06/12/2566", "05/01/2567", 535, 0);
        sale("SL011000006", "C01", "ร้านเพ็ทช็อป", "30/12/2566", "01/02/2567", 70, 0);
        QVERIFY(InsertCustomer(clinic, QStringLiteral("C01"), QStringLiteral("ร้านเพ็ทช็อป"),
                               {{QStringLiteral("cust_add1"), QStringLiteral("5 ซ.2")},
                                {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")}}));
        window = std::make_unique<ReceivablesWindow>(clinic.ctx, kToday);
        // Collects documents in place of a preview dialog, so the prints can be checked as text.
        window->setPreview([this](const ReportDocument& d) { printed.append(d); });
        window->show();
    }
    // The lookup helpers take a plain widget pointer.
    QWidget* w() const { return window.get(); }
    QString text(const char* name) const { return Child<QLineEdit>(w(), name)->text(); }
    // Only types into both edits; no processing button is clicked, though picking a filter later
    // reads with this range.
    void range(const QString& from, const QString& to) {
        TypeText(Child<QLineEdit>(w(), "fromDateEdit"), from);
        TypeText(Child<QLineEdit>(w(), "toDateEdit"), to);
    }
    // The default range takes in the bills of C01 and C02 and leaves out the February sale.
    void process(const QString& from = QStringLiteral("27/12/2566"),
                 const QString& to = QStringLiteral("31/01/2567")) {
        range(from, to);
        QVERIFY(ClickButton(w(), QStringLiteral("processButton")));
    }
    QStringList column(const char* table, int column) const {
        return GridColumn(w(), table, column);
    }
    void pick(const char* radio) {
        QTest::mouseClick(Child<QRadioButton>(w(), radio), Qt::LeftButton);
    }
    // Selecting a group row loads that bill's sales and amount.
    void selectGroup(int row) { Child<QTableWidget>(w(), "groupsTable")->selectRow(row); }
    // Reads the stored flag, not the grid, so a failed save can't hide behind the displayed value.
    int flag(const char* servNo) {
        return TicketColumn(clinic, QString::fromLatin1(servNo), QStringLiteral("fg_ok")).toInt();
    }
};

} // namespace

// Each test builds its own Desk, so the database, window and collected prints start over every
// time.
class TestReceivablesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheCurrentMonthWithNothingListed();
    void pickingTheStartSetsTheEndOfItsMonth();
    void processingListsBillsAndTheFirstBillsSales();
    void filtersRunAtOnce_data();
    void filtersRunAtOnce();
    void statusIsSavedForTheWholeBillAndTheBillsStay();
    void cancelWritesNothing();
    void failedSaveWritesNothingAndSaysSo();
    void onlyAGroupWithoutKeyIsNoBill();
    void printsCarryTheSelectedBill();
    void menuEntriesOpenBothWindows();
};

// TP_Bill2 is also the name the menu test looks for. Every action button stays disabled until a
// processing has listed bills.
void TestReceivablesWindow::opensOnTheCurrentMonthWithNothingListed() {
    Desk d;
    QCOMPARE(d.window->objectName(), QStringLiteral("TP_Bill2"));
    QCOMPARE(d.window->windowTitle(), QStringLiteral("การวางบิล / เก็บเงิน  ประเภทใบส่งของ"));
    QCOMPARE(d.text("fromDateEdit"), QStringLiteral("01/01/2567"));
    QCOMPARE(d.text("toDateEdit"), QStringLiteral("31/01/2567"));
    for (const char* name : {"billingNoteButton", "receiptButton", "reportButton", "editButton",
                             "saveButton", "cancelButton"})
        QVERIFY2(!IsEnabled(d.w(), name), name);
    QVERIFY(!Child<QWidget>(d.w(), "statusChoice")->isEnabled());
    QVERIFY(Child<QRadioButton>(d.w(), "deliveryNoteRadio")->isChecked());
    QVERIFY(Child<QRadioButton>(d.w(), "pendingRadio")->isChecked());
    QCOMPARE(d.text("billAmountEdit"), QStringLiteral("0.00"));
    QCOMPARE(d.text("groupTotalEdit"), QStringLiteral("0.00"));
    QCOMPARE(Child<QTableWidget>(d.w(), "groupsTable")->rowCount(), 0);
}

// Typing a start leaves the end alone; a double click sets the end to the last day of the start's
// month. 2567 is Gregorian 2024, a leap year, so February ends on the 29th.
void TestReceivablesWindow::pickingTheStartSetsTheEndOfItsMonth() {
    Desk d;
    TypeText(Child<QLineEdit>(d.w(), "fromDateEdit"), QStringLiteral("10/02/2567"));
    // Typing alone leaves the end as it was.
    QCOMPARE(d.text("toDateEdit"), QStringLiteral("31/01/2567"));
    QTest::mouseDClick(Child<QLineEdit>(d.w(), "fromDateEdit"), Qt::LeftButton);
    QCOMPARE(d.text("toDateEdit"), QStringLiteral("29/02/2567"));
    // The calendar: a day picked closes it and moves the end along.
    QTest::mouseClick(d.w()->findChild<QWidget*>(QStringLiteral("fromDateButton")), Qt::LeftButton);
    auto* calendar = d.w()->findChild<QCalendarWidget*>(QStringLiteral("fromDateCalendar"));
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 10));
    calendar->setSelectedDate(QDate(2023, 11, 3));
    // Return goes to the widget focused inside the calendar when there is one, which is where the
    // calendar takes its keys.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    QTRY_COMPARE(d.text("fromDateEdit"), QStringLiteral("03/11/2566"));
    QCOMPARE(d.text("toDateEdit"), QStringLiteral("30/11/2566"));
}

// Processing lists the groups in key order, with amounts shown using thousands separators:
// 1,000.10 and 100.00 make the total 1,100.10. The first group is selected by itself, so its sales
// show without a click.
void TestReceivablesWindow::processingListsBillsAndTheFirstBillsSales() {
    Desk d;
    d.process();
    QCOMPARE(d.column("groupsTable", 0), (QStringList{"66121C01", "66121C02"}));
    QCOMPARE(d.column("groupsTable", 2), (QStringList{"1,000.10", "100.00"}));
    QCOMPARE(d.text("groupTotalEdit"), QStringLiteral("1,100.10"));
    // The first bill's sales, whatever their status; February's is another bill.
    QCOMPARE(d.column("salesTable", 0), (QStringList{"SL011000001", "SL011000002"}));
    // Column 4 holds the flag; the listed sales include 000002, which is flagged 2.
    QCOMPARE(d.column("salesTable", 4), (QStringList{"0", "2"}));
    QCOMPARE(d.text("billAmountEdit"), QStringLiteral("1,250.31"));
    for (const char* name : {"billingNoteButton", "receiptButton", "reportButton", "editButton"})
        QVERIFY2(IsEnabled(d.w(), name), name);
    d.selectGroup(1);
    QCOMPARE(d.column("salesTable", 0), QStringList{"SL011000003"});
    QCOMPARE(d.text("billAmountEdit"), QStringLiteral("100.00"));
    // The title depends only on the type filter, not on the selected bill.
    QCOMPARE(d.window->windowTitle(), QStringLiteral("การวางบิล / เก็บเงิน  ประเภทใบส่งของ"));
}

// Each row gives the radio to click, the expected keys and the expected title; the type radios
// change the title.
void TestReceivablesWindow::filtersRunAtOnce_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("title");
    const QString delivery = "การวางบิล / เก็บเงิน  ประเภทใบส่งของ";
    // The cash sale shows under money received, never under not yet handled.
    QTest::newRow("money received") << "receivedRadio" << QStringList{"66121C03"} << delivery;
    QTest::newRow("waiting") << "waitingRadio" << QStringList{"66121C01"} << delivery;
    QTest::newRow("tax invoices") << "taxInvoiceRadio" << QStringList{"66122C01"}
                                  << "การวางบิล / เก็บเงิน  ประเภทใบกำกับภาษี";
}

// The range is only typed: clicking a radio is what runs the read, with the typed range. Going
// back to pending must drop the cash buyer again.
void TestReceivablesWindow::filtersRunAtOnce() {
    QFETCH(QString, radio);
    QFETCH(QStringList, groups);
    QFETCH(QString, title);
    Desk d;
    d.range(QStringLiteral("01/12/2566"), QStringLiteral("31/01/2567"));
    d.pick(qPrintable(radio));
    QCOMPARE(d.column("groupsTable", 0), groups);
    QCOMPARE(d.window->windowTitle(), title);
    d.pick("pendingRadio");
    QVERIFY(!d.column("groupsTable", 0).contains(QStringLiteral("66121C03")));
}

// Row 1 is 000002, flagged 2, so editing opens on status 2.
void TestReceivablesWindow::statusIsSavedForTheWholeBillAndTheBillsStay() {
    Desk d;
    d.process();
    auto* sales = Child<QTableWidget>(d.w(), "salesTable");
    sales->selectRow(1);
    QVERIFY(ClickButton(d.w(), QStringLiteral("editButton")));
    // Preset to the selected sale's status.
    QVERIFY(Child<QRadioButton>(d.w(), "status2Radio")->isChecked());
    QVERIFY(Child<QWidget>(d.w(), "statusChoice")->isEnabled());
    QVERIFY(!IsEnabled(d.w(), "editButton"));
    QVERIFY(IsEnabled(d.w(), "saveButton") && IsEnabled(d.w(), "cancelButton"));
    QTest::mouseClick(Child<QRadioButton>(d.w(), "status1Radio"), Qt::LeftButton);
    QVERIFY(ClickButton(d.w(), QStringLiteral("saveButton")));
    QCOMPARE(d.clinic.dialogs.shown.size(), 0);
    // Both sales of the bill, the one outside the filter too; nothing else.
    QCOMPARE(d.flag("SL011000001"), 1);
    QCOMPARE(d.flag("SL011000002"), 1);
    // 000006 shares the key but lies outside the range, so it is not part of this bill.
    QCOMPARE(d.flag("SL011000006"), 0);
    QCOMPARE(d.flag("SL012000005"), 0);
    QCOMPARE(d.flag("SL011000003"), 0);
    // The sales grid is read again and shows the flags just written.
    QCOMPARE(d.column("salesTable", 4), (QStringList{"1", "1"}));
    // The bills stay as processed until the next processing.
    QCOMPARE(d.column("groupsTable", 0), (QStringList{"66121C01", "66121C02"}));
    QVERIFY(IsEnabled(d.w(), "editButton"));
    QVERIFY(!IsEnabled(d.w(), "saveButton") && !IsEnabled(d.w(), "cancelButton"));
    QVERIFY(!Child<QWidget>(d.w(), "statusChoice")->isEnabled());
    // After the save both of C01's listed sales are flagged 1, so a new pending processing keeps
    // only C02.
    QVERIFY(ClickButton(d.w(), QStringLiteral("processButton")));
    QCOMPARE(d.column("groupsTable", 0), QStringList{"66121C02"});
}

// With no sale selected explicitly, editing opens on status 0, the flag of the first listed sale,
// 000001.
void TestReceivablesWindow::cancelWritesNothing() {
    Desk d;
    d.process();
    QVERIFY(ClickButton(d.w(), QStringLiteral("editButton")));
    QVERIFY(Child<QRadioButton>(d.w(), "status0Radio")->isChecked());
    QTest::mouseClick(Child<QRadioButton>(d.w(), "status2Radio"), Qt::LeftButton);
    QVERIFY(ClickButton(d.w(), QStringLiteral("cancelButton")));
    QCOMPARE(d.flag("SL011000001"), 0);
    QCOMPARE(d.flag("SL011000002"), 2);
    QVERIFY(IsEnabled(d.w(), "editButton"));
    QVERIFY(!IsEnabled(d.w(), "saveButton"));
}

// The trigger is created after processing, so the listing works and only the save meets the
// refusal.
void TestReceivablesWindow::failedSaveWritesNothingAndSaysSo() {
    Desk d;
    d.process();
    QVERIFY(d.clinic.exec(QStringLiteral(
        "create trigger refuse before update on service when new.serv_no = 'SL011000002' "
        "begin select raise(abort, 'refused'); end")));
    QVERIFY(ClickButton(d.w(), QStringLiteral("editButton")));
    QTest::mouseClick(Child<QRadioButton>(d.w(), "status1Radio"), Qt::LeftButton);
    QVERIFY(ClickButton(d.w(), QStringLiteral("saveButton")));
    // A refusing database is no lock: said so, its words in the details.
    QCOMPARE(d.clinic.dialogs.texts(),
             QStringList{FailureText(FailureKind::Other, kBillStatusSaveFailed)});
    QVERIFY(d.clinic.dialogs.shown.first().details.contains(QStringLiteral("refused")));
    QCOMPARE(d.flag("SL011000001"), 0);
    QCOMPARE(d.flag("SL011000002"), 2);
    // Still editing: the user may try again or cancel.
    QVERIFY(IsEnabled(d.w(), "saveButton"));
}

// A sale stored with an empty pbill is the only one in March.
void TestReceivablesWindow::onlyAGroupWithoutKeyIsNoBill() {
    Desk d;
    QVERIFY(InsertSale(d.clinic, QStringLiteral("SL011000009"), QStringLiteral("C04"),
                       QStringLiteral("ลูกค้าเก่า"), QStringLiteral("01/03/2567"),
                       QStringLiteral("01/03/2567"), 10, 0,
                       {{QStringLiteral("pbill"), QString()}}));
    // A group turns up but has no key, so the window shows its not-found message and lists
    // nothing.
    d.process(QStringLiteral("01/03/2567"), QStringLiteral("31/03/2567"));
    QCOMPARE(d.clinic.dialogs.texts(), QStringList{"ไม่พบข้อมูลการวางบิลนี้.."});
    QCOMPARE(Child<QTableWidget>(d.w(), "groupsTable")->rowCount(), 0);
    QCOMPARE(Child<QTableWidget>(d.w(), "salesTable")->rowCount(), 0);
    QVERIFY(!IsEnabled(d.w(), "billingNoteButton"));
    QVERIFY(!IsEnabled(d.w(), "editButton"));
    // A month without sales lists nothing and says nothing.
    d.clinic.dialogs.clear();
    // A month with no sales lists nothing and shows no dialog, in contrast to the keyless group
    // above.
    d.process(QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567"));
    QCOMPARE(d.clinic.dialogs.shown.size(), 0);
    QCOMPARE(d.text("groupTotalEdit"), QStringLiteral("0.00"));
}

// The note and the receipt print the first selected bill; the report is printed after selecting
// the second group yet covers every group of the processing.
void TestReceivablesWindow::printsCarryTheSelectedBill() {
    Desk d;
    d.process();
    QVERIFY(ClickButton(d.w(), QStringLiteral("billingNoteButton")));
    QVERIFY(ClickButton(d.w(), QStringLiteral("receiptButton")));
    d.selectGroup(1);
    QVERIFY(ClickButton(d.w(), QStringLiteral("reportButton")));
    QCOMPARE(d.printed.size(), 3);
    const QStringList note = d.printed.at(0).texts();
    QVERIFY(note.contains(QStringLiteral("ใบวางบิล")));
    QVERIFY(note.contains(QStringLiteral("66121C01")));
    // The note lists 000002 although it is flagged 2, and gives the bill amount 1,250.31.
    QVERIFY(note.contains(QStringLiteral("SL011000002")));
    QVERIFY(note.contains(QStringLiteral("1,250.31")));
    const QStringList receipt = d.printed.at(1).texts();
    QVERIFY(receipt.contains(QStringLiteral("ใบเสร็จรับเงิน")));
    QVERIFY(receipt.contains(QStringLiteral("5 ซ.2 เชียงใหม่")));
    const QStringList report = d.printed.at(2).texts();
    QVERIFY(report.contains(QStringLiteral("รายงานการ วางบิล")));
    // The month caption comes from the key 66121C01: month 12 of 2566.
    QVERIFY(report.contains(QStringLiteral("เดือน ธันวาคม พ.ศ. 2566")));
    QVERIFY(report.contains(QStringLiteral("66121C01")) &&
            report.contains(QStringLiteral("66121C02")));
    QVERIFY(report.contains(QStringLiteral("1,100.10")));
}

// AddAccountsWindows registers both windows; user level 1 followed by applyMenuRights is what
// enables the two actions.
void TestReceivablesWindow::menuEntriesOpenBothWindows() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    WindowRegistry registry;
    AddAccountsWindows(registry);
    MainWindow main(clinic.ctx, registry);
    main.setExitBackupEnabled(false);
    clinic.session.user_level = 1;
    clinic.ctx.applyMenuRights();
    for (const auto& [entry, name] :
         {std::pair{"receivablesAction", "TP_Bill2"}, std::pair{"payablesAction", "TR_Bill2"}}) {
        QAction* action = main.action(QString::fromLatin1(entry));
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget()->objectName(),
                 QString::fromLatin1(name));
    }
    // Triggering each action adds its own subwindow: two distinct windows open.
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
}

// Needs a full GUI application, since widgets are shown and clicked.
QTEST_MAIN(TestReceivablesWindow)
#include "test_receivables_window.moc"
