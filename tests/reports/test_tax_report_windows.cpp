// The purchase and sales tax windows and the income-against-purchases window
// as a user works them: the month and year boxes, the processed mark, the sums
// under the grid, the report reaching the preview, and the three figures.
#include "accounts/bill_fixture.h"
#include "reports/ui/profit_window.h"
#include "reports/ui/tax_report_window.h"
#include "support/widget_input.h"
#include "tax_rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The windows are given today's date rather than reading the clock, so month and year defaults
// stay fixed; the Buddhist year shown is the Gregorian year plus 543 (2023 gives 2566).
const QDate kToday(2023, 12, 20); // December 2566

// Owns a TaxReportWindow whose previews are collected instead of shown, so a test can read what
// the report button sent, in order.
struct TaxWindow {
    TaxWindow(TempClinic& clinic, TaxReportKind kind, const QDate& today = kToday)
        : window(clinic.ctx, kind, today) {
        // The lambda captures this, so a TaxWindow must stay where it was built; a copy would
        // still append to the original's list.
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        // Shown so focus and key clicks reach the combo boxes as they would for a user.
        window.show();
    }
    QString text(const char* name) { return Child<QLineEdit>(&window, name)->text(); }
    QComboBox* combo(const char* name) { return Child<QComboBox>(&window, name); }
    // Column 1 of the grid holds the voucher numbers, in the order the window lists them.
    QStringList numbers() { return GridColumn(&window, "rowsTable", 1); }
    TaxReportWindow window;
    QList<ReportDocument> previews;
};

// Chooses the next or the previous entry as the arrow keys do.
void Step(QComboBox* combo, Qt::Key key) {
    combo->setFocus();
    QTest::keyClick(combo, key);
}

// Two December 2566 receipts (one with zero tax), one in November and one in January 2567, so
// month and year changes each select something different.
void SeedReceipts(TempClinic& clinic) {
    QVERIFY(InsertTaxReceipt(clinic, "OI0140001", "05/12/2566", 7.5, 0.5));
    QVERIFY(InsertTaxReceipt(clinic, "OI0130002", "06/12/2566", 100, 0)); // flat rate
    QVERIFY(InsertTaxReceipt(clinic, "OI0140003", "30/11/2566", 200, 14));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140004", "02/01/2567", 300, 21));
}

} // namespace

class TestTaxReportWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnThisMonthUnprocessed_data();
    void opensOnThisMonthUnprocessed();
    void monthChangeListsOnlyOnceProcessed();
    void typedYearIsSelected();
    void purchaseSumsKeepTwoIntegerDigits();
    void salesSumsAddUpToTheTickets();
    void profitShowsIncomePurchasesAndDifference();
};

// Two dates check the default month keeps its leading zero and the year is converted: March 2026
// gives "03" and 2026 + 543 = 2569.
void TestTaxReportWindows::opensOnThisMonthUnprocessed_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("december 2566") << kToday << "12"
                                   << "2566";
    QTest::newRow("march 2569") << QDate(2026, 3, 2) << "03"
                                << "2569";
}

void TestTaxReportWindows::opensOnThisMonthUnprocessed() {
    QFETCH(QDate, today);
    QFETCH(QString, month);
    QFETCH(QString, year);
    TempClinic clinic;
    // Both kinds are checked against the same empty clinic, so the defaults cannot depend on data.
    for (const TaxReportKind kind : {TaxReportKind::Purchase, TaxReportKind::Sales}) {
        TaxWindow w(clinic, kind, today);
        QCOMPARE(w.window.objectName(), kind == TaxReportKind::Purchase ? QStringLiteral("TbTax")
                                                                        : QStringLiteral("TsTax"));
        QCOMPARE(w.combo("monthCombo")->currentText(), month);
        QCOMPARE(w.combo("monthCombo")->count(), 12);
        QCOMPARE(w.combo("monthCombo")->itemText(0), QStringLiteral("01"));
        QCOMPARE(w.combo("yearCombo")->currentText(), year);
        // The year list always starts at 2539 and ends at today's Buddhist year.
        QCOMPARE(w.combo("yearCombo")->itemText(0), QStringLiteral("2539"));
        QCOMPARE(w.combo("yearCombo")->itemText(w.combo("yearCombo")->count() - 1), year);
        // The report button stays disabled until the month has been processed.
        QVERIFY(!IsEnabled(&w.window, "reportButton"));
        // Before processing the total shows "0.00", not the two-integer-digit form ("00.00")
        // processed sums use.
        QCOMPARE(w.text("grandTotalEdit"), QStringLiteral("0.00"));
    }
}

void TestTaxReportWindows::monthChangeListsOnlyOnceProcessed() {
    TempClinic clinic;
    SeedReceipts(clinic);
    TaxWindow w(clinic, TaxReportKind::Purchase);
    // Before "ประมวลผล" a new month lists nothing.
    Step(w.combo("monthCombo"), Qt::Key_Up);
    QCOMPARE(w.combo("monthCombo")->currentText(), QStringLiteral("11"));
    // Changing the month before processing clears nothing in and fills nothing into the grid.
    QCOMPARE(w.numbers(), QStringList{});
    QVERIFY(ClickButton(&w.window, "processButton"));
    QVERIFY(IsEnabled(&w.window, "reportButton"));
    QCOMPARE(w.numbers(), QStringList{"OI0140003"});
    // 200 + 14 = 214.00; with three integer digits no leading zero is added.
    QCOMPARE(w.text("grandTotalEdit"), QStringLiteral("214.00"));
    // Afterwards every change lists again at once.
    Step(w.combo("monthCombo"), Qt::Key_Down);
    // Back on December only OI0140001 is listed; the zero-tax receipt OI0130002 of the same month
    // is left out.
    QCOMPARE(w.numbers(), QStringList{"OI0140001"});
    // 7.5 + 0.5 = 8, padded to two integer digits as "08.00".
    QCOMPARE(w.text("grandTotalEdit"), QStringLiteral("08.00"));
    Step(w.combo("monthCombo"), Qt::Key_Down); // no month 13: stays on December
    QCOMPARE(w.numbers(), QStringList{"OI0140001"});
    // The report is built from the December list now shown, so only that month's voucher reaches
    // the preview.
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QCOMPARE(w.previews.size(), 1);
    QVERIFY(w.previews[0].texts().contains(QStringLiteral("OI0140001")));
    QVERIFY(!w.previews[0].texts().contains(QStringLiteral("OI0130002")));
}

void TestTaxReportWindows::typedYearIsSelected() {
    TempClinic clinic;
    SeedReceipts(clinic);
    TaxWindow w(clinic, TaxReportKind::Purchase);
    QVERIFY(ClickButton(&w.window, "processButton"));
    // Key_Home chooses the first month, "01"; January 2566 has no receipts.
    Step(w.combo("monthCombo"), Qt::Key_Home);
    QCOMPARE(w.numbers(), QStringList{});
    // 2567 is past this year, so it is not offered; typed, it selects.
    QCOMPARE(w.combo("yearCombo")->findText(QStringLiteral("2567")), -1);
    QLineEdit* year = w.combo("yearCombo")->lineEdit();
    year->setFocus();
    TypeText(year, QStringLiteral("2567"));
    // Enter commits the typed year in the editable combo, and since processing has run, January
    // 2567 is listed at once.
    PressEnter(year);
    QCOMPARE(w.numbers(), QStringList{"OI0140004"});
    // 300 has three integer digits, so no padding is added.
    QCOMPARE(w.text("valueSumEdit"), QStringLiteral("300.00"));
}

void TestTaxReportWindows::purchaseSumsKeepTwoIntegerDigits() {
    TempClinic clinic;
    SeedReceipts(clinic);
    // The profile's name and tax id must appear in the preview's header.
    QVERIFY(
        SetClinicProfile(clinic, {{"of_name", "คลินิกรักษาสัตว์ใจดี"}, {"of_taxid", "0105551234567"}}));
    TaxWindow w(clinic, TaxReportKind::Purchase);
    QVERIFY(ClickButton(&w.window, "processButton"));
    // Grid cells are not padded: the single line shows 7.50 and 0.50, while the sums below show
    // 07.50 and 00.50.
    QCOMPARE(GridColumn(&w.window, "rowsTable", 3), QStringList{"7.50"});
    QCOMPARE(GridColumn(&w.window, "rowsTable", 4), QStringList{"0.50"});
    QCOMPARE(w.text("valueSumEdit"), QStringLiteral("07.50"));
    QCOMPARE(w.text("taxSumEdit"), QStringLiteral("00.50"));
    QCOMPARE(w.text("grandTotalEdit"), QStringLiteral("08.00"));
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QCOMPARE(w.previews.size(), 1);
    const QStringList texts = w.previews[0].texts();
    QVERIFY(texts.contains(QStringLiteral("คลินิกรักษาสัตว์ใจดี")));
    QVERIFY(texts.contains(QStringLiteral("0105551234567")));
    QVERIFY(texts.contains(QStringLiteral("07.50")));
    // The preview holds both forms: the padded sum and the unpadded line value.
    QVERIFY(texts.contains(QStringLiteral("7.50")));
    QVERIFY(texts.contains(QStringLiteral("ยอดรวมทั้งสิ้น : 08.00 บาท")));
}

void TestTaxReportWindows::salesSumsAddUpToTheTickets() {
    TempClinic clinic;
    // Ticket amounts include tax, so this ticket's value is 107 - 7 = 100.
    QVERIFY(InsertTaxTicket(clinic, "VM0121", "05/12/2566", 107, 7));
    QVERIFY(InsertTaxTicket(clinic, "VM0122", "06/12/2566", 53.5, 3.5, "2"));
    // A ticket with zero tax is never listed.
    QVERIFY(InsertTaxTicket(clinic, "VM0113", "06/12/2566", 80, 0));
    TaxWindow w(clinic, TaxReportKind::Sales);
    auto* grid = Child<QTableWidget>(&w.window, "rowsTable");
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("วีนที่"));
    QVERIFY(ClickButton(&w.window, "processButton"));
    // VM0113 is missing because its tax is zero; the rest appear in number order.
    QCOMPARE(w.numbers(), (QStringList{"VM0121", "VM0122"}));
    // Value is total less tax: 107 - 7 = 100.00 and 53.5 - 3.5 = 50.00.
    QCOMPARE(GridColumn(&w.window, "rowsTable", 3), (QStringList{"100.00", "50.00"}));
    QCOMPARE(w.text("valueSumEdit"), QStringLiteral("150.00"));
    QCOMPARE(w.text("taxSumEdit"), QStringLiteral("10.50"));
    // 150.00 + 10.50 = 160.50.
    QCOMPARE(w.text("grandTotalEdit"), QStringLiteral("160.50"));
}

void TestTaxReportWindows::profitShowsIncomePurchasesAndDifference() {
    TempClinic clinic;
    QVERIFY(InsertTaxTicket(clinic, "VM0111", "20/12/2566", 500, 0));
    QVERIFY(InsertTaxTicket(clinic, "VM0122", "31/12/2566", 53.5, 3.5, "2"));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140001", "20/12/2566", 200, 14));
    QVERIFY(InsertTaxReceipt(clinic, "OI0130002", "21/12/2566", 100.25, 0));
    // Both date edits start on kToday, written day/month/Buddhist year.
    ProfitWindow w(clinic.ctx, kToday);
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("Tprofit"));
    auto* from = Child<QLineEdit>(&w, "fromDateEdit");
    auto* to = Child<QLineEdit>(&w, "toDateEdit");
    QCOMPARE(from->text(), QStringLiteral("20/12/2566"));
    QCOMPARE(to->text(), QStringLiteral("20/12/2566"));
    // With the single day 20/12/2566: income 500 from VM0111, purchases 200 + 14 = 214 from
    // OI0140001, difference 500 - 214 = 286.
    QVERIFY(ClickButton(&w, "processButton"));
    QCOMPARE(Child<QLineEdit>(&w, "incomeEdit")->text(), QStringLiteral("500.00"));
    QCOMPARE(Child<QLineEdit>(&w, "purchasesEdit")->text(), QStringLiteral("214.00"));
    QCOMPARE(Child<QLineEdit>(&w, "differenceEdit")->text(), QStringLiteral("286.00"));
    // Picking the start moves the end to its month's last day.
    from->setText(QStringLiteral("01/12/2566"));
    QTest::mouseDClick(from, Qt::LeftButton);
    QCOMPARE(to->text(), QStringLiteral("31/12/2566"));
    QVERIFY(ClickButton(&w, "processButton"));
    // Over all December: income adds ticket totals with tax, 500 + 53.5 = 553.50; purchases count
    // the zero-tax receipt too, 214 + 100.25 = 314.25; difference 553.50 - 314.25 = 239.25.
    QCOMPARE(Child<QLineEdit>(&w, "incomeEdit")->text(), QStringLiteral("553.50"));
    QCOMPARE(Child<QLineEdit>(&w, "purchasesEdit")->text(), QStringLiteral("314.25"));
    QCOMPARE(Child<QLineEdit>(&w, "differenceEdit")->text(), QStringLiteral("239.25"));
}

QTEST_MAIN(TestTaxReportWindows)
#include "test_tax_report_windows.moc"
