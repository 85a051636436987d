// The purchase and sales tax reports and the income-against-purchases figures
// without their windows: which vouchers a month selects, the exact sums and
// their masks, the printed reference list, and the date-key indexes.
#include "accounts/bill_fixture.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/profit_report.h"
#include "reports/tax_report.h"
#include "support/table_rows.h"
#include "tax_rows.h"
#include "tickets/receipt_settings.h"
#include "visit_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Keeps the result's order, so a comparison checks the sort as well as the set.
QStringList Numbers(const TaxResult& r) {
    QStringList out;
    for (const TaxLine& l : r.lines)
        out << l.number;
    return out;
}

// Receipts of both tax systems around March 2567, and one of March 2566.
void SeedReceipts(TempClinic& clinic) {
    // Inserted out of number order, so the March list proves the result is sorted by number.
    QVERIFY(InsertTaxReceipt(clinic, "OI0140003", "31/03/2567", 300, 21));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140001", "01/03/2567", 100, 7));
    QVERIFY(InsertTaxReceipt(clinic, "OI0130002", "15/03/2567", 200, 0)); // flat rate
    QVERIFY(InsertTaxReceipt(clinic, "OI0140004", "01/04/2567", 400, 28));
    // 2567 is 2024, a leap year, so 29 February is a real date.
    QVERIFY(InsertTaxReceipt(clinic, "OI0140005", "29/02/2567", 500, 35));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140006", "15/03/2566", 600, 42));
}

// Sets the clinic's tax system the way the working settings store it.
void SetTaxSystem(TempClinic& clinic, const QString& system) {
    // A non-zero system stores 7 in f_per1, "0" stores 0; the session is set too, so the stored
    // setting and the session agree.
    QVERIFY(clinic.exec(QStringLiteral(R"(update sevrsys set f_per1 = :f_per1)"),
                        {{QStringLiteral("f_per1"), system.toInt() ? 7 : 0}}));
    clinic.session.tax_system = system;
}

// Whether the ticket date index still leads with the ticket kind, which a
// statement over every kind cannot use.
TaxResult TaxSample(TaxReportKind kind, int lines) {
    TaxResult r;
    for (int i = 1; i <= lines; ++i) {
        TaxLine l;
        l.date = QStringLiteral("%1/03/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        l.number = (kind == TaxReportKind::Purchase ? QStringLiteral("OI014%1")
                                                    : QStringLiteral("VM012%1"))
                       .arg(i, 6, 10, QLatin1Char('0'));
        l.name = kind == TaxReportKind::Purchase ? QStringLiteral("บริษัท เวชภัณฑ์สัตว์ไทย จำกัด")
                                                 : QStringLiteral("ข้าวปั้น %1").arg(i);
        l.value = 1234.5 * i;
        // Tax is 7% of value: 1234.5 × 0.07 = 86.415, scaled by the line number.
        l.tax = 86.415 * i;
        (void)r.valueSum.add(*Money4::fromDouble(l.value));
        (void)r.taxSum.add(*Money4::fromDouble(l.tax));
        // The sums are added through Money4 from the same doubles the lines carry, so the footer
        // sums agree with the detail lines.
        r.lines.append(l);
    }
    return r;
}

ReceiptClinic SampleClinic() {
    ReceiptClinic c;
    c.name = QStringLiteral("คลินิกรักษาสัตว์ใจดี");
    c.taxId = QStringLiteral("0105551234567");
    return c;
}

} // namespace

class TestTaxReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void purchaseTaxTakesTheMonthsVatReceipts_data();
    void purchaseTaxTakesTheMonthsVatReceipts();
    void monthKeyMatchesYearAndMonthPieces();
    void salesTaxValueIsTotalLessTax();
    void sumsAreExactAndKeepTwoIntegerDigits_data();
    void sumsAreExactAndKeepTwoIntegerDigits();
    void reportHeadsWithClinicAndNote();
    void emptyMonthPrintsZeroSums();
    void yearsRunToThisBuddhistYear();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void profitTakesIncomeFromTickets();
    void statementsUseDateIndexes_data();
    void statementsUseDateIndexes();
};

void TestTaxReports::purchaseTaxTakesTheMonthsVatReceipts_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("numbers");
    // Each case runs under both tax systems with the same expected list, so the choice of system
    // must not change which receipts a month selects.
    for (const char* system : {"0", "1"}) {
        const QString tag = QStringLiteral(" (tax system %1)").arg(QLatin1String(system));
        QTest::newRow(qPrintable("march: vat only, by number" + tag))
            << system << "03"
            << "2567" << QStringList{"OI0140001", "OI0140003"};
        QTest::newRow(qPrintable("leap february" + tag)) << system << "02"
                                                         << "2567" << QStringList{"OI0140005"};
    }
    // Same month a year earlier: only OI0140006 matches, so the year is part of the match.
    QTest::newRow("another year's march") << "1"
                                          << "03"
                                          << "2566" << QStringList{"OI0140006"};
    QTest::newRow("a year no voucher carries") << "1"
                                               << "03"
                                               << "9999" << QStringList{};
    // An incomplete or non-numeric year selects nothing and must still return no error.
    QTest::newRow("a half-typed year") << "1"
                                       << "03"
                                       << "256" << QStringList{};
    QTest::newRow("a year typed as text") << "1"
                                          << "03"
                                          << "พ.ศ." << QStringList{};
}

void TestTaxReports::purchaseTaxTakesTheMonthsVatReceipts() {
    QFETCH(QString, taxSystem);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    SeedReceipts(clinic);
    SetTaxSystem(clinic, taxSystem);
    const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Purchase, month, year);
    // An error text would mean the statement failed, even where the list is expected to be empty.
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r), numbers);
}

// The key range yyyymm00..yyyymm31 must select what comparing the year and the
// month pieces selects, at every month edge and on the day-00 dates of older files.
void TestTaxReports::monthKeyMatchesYearAndMonthPieces() {
    TempClinic clinic;
    int n = 0;
    // Dates sit on month edges, across a year end, and on day 00, which only a range from day 00
    // to day 31 includes.
    for (const char* date :
         {"01/01/2567", "31/01/2567", "29/02/2567", "01/03/2567", "30/04/2567", "31/12/2566",
          "01/12/2567", "10/10/2560", "01/01/2560", "00/03/2567", "00/01/2560"})
        QVERIFY(InsertTaxReceipt(clinic, QStringLiteral("OI014%1").arg(++n, 4, 10, QChar('0')),
                                 QString::fromLatin1(date), 10, 0.7));
    for (const QString year : {"2560", "2566", "2567"}) {
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            // The reference query splits dd/mm/yyyy text: characters 7-10 are the year and 4-5 the
            // month, so "29/02/2567" gives 2567 and 02.
            Query q(clinic.db, QStringLiteral(R"(
                select inv_no from order0
                where substr(inv_date, 7, 4) = :year and substr(inv_date, 4, 2) = :month
                order by inv_no)"));
            q.bind(QStringLiteral("year"), year).bind(QStringLiteral("month"), month);
            QVERIFY2(q.exec(), qPrintable(q.errorWithSql()));
            QStringList want;
            while (q.next())
                want << q.text(QStringLiteral("inv_no"));
            const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Purchase, month, year);
            QCOMPARE(Numbers(r), want);
        }
    }
}

void TestTaxReports::salesTaxValueIsTotalLessTax() {
    TempClinic clinic;
    QVERIFY(InsertTaxTicket(clinic, "VM0121", "05/03/2567", 107, 7));
    QVERIFY(InsertTaxTicket(clinic, "VM0122", "06/03/2567", 53.5, 3.5, "2")); // counter sale
    QVERIFY(InsertTaxTicket(clinic, "VM0113", "06/03/2567", 500, 0));         // flat rate
    QVERIFY(InsertTaxTicket(clinic, "VM0124", "06/04/2567", 214, 14));
    // VM0113 is dropped for its zero tax and VM0124 for falling in April.
    const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Sales, "03", "2567");
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r), (QStringList{"VM0121", "VM0122"}));
    QCOMPARE(r.lines[0].value, 100.0);
    QCOMPARE(r.lines[0].tax, 7.0);
    QCOMPARE(r.lines[1].date, QStringLiteral("06/03/2567"));
    // The name is fixed text followed by the voucher number.
    QCOMPARE(r.lines[1].name, QStringLiteral("ลูกค้า VM0122"));
    QCOMPARE(TaxSumText(r.valueSum), QStringLiteral("150.00"));
    QCOMPARE(TaxSumText(r.taxSum), QStringLiteral("10.50"));
    // The grand total is value sum plus tax sum: 150 + 10.50.
    QCOMPARE(TaxSumText(r.grandTotal()), QStringLiteral("160.50"));
}

// Each row inserts the same receipt several times and expects exact decimal sums, with sums below
// ten padded to two integer digits and thousands separated by commas.
void TestTaxReports::sumsAreExactAndKeepTwoIntegerDigits_data() {
    QTest::addColumn<int>("receipts");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("tax");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("taxText");
    QTest::addColumn<QString>("grandText");
    QTest::addColumn<QString>("lineText");
    QTest::newRow("7.5 keeps a leading zero") << 1 << 7.5 << 0.5 << "07.50"
                                              << "00.50"
                                              << "08.00"
                                              << "7.50";
    // Thirty receipts of 0.10 must add to exactly 3.00; thirty binary doubles of 0.1 do not, so
    // the sums must not come from adding doubles. Tax 30 × 0.007 = 0.21.
    QTest::newRow("thirty tenths are three") << 30 << 0.10 << 0.007 << "03.00"
                                             << "00.21"
                                             << "03.21"
                                             << "0.10";
    // 2 × 1234567.891 = 2469135.782, shown as 2,469,135.78; the line value keeps separators but no
    // padding.
    QTest::newRow("thousands") << 2 << 1234567.891 << 0.0 << "2,469,135.78"
                               << "00.00"
                               << "2,469,135.78"
                               << "1,234,567.89";
}

void TestTaxReports::sumsAreExactAndKeepTwoIntegerDigits() {
    QFETCH(int, receipts);
    QFETCH(double, total);
    QFETCH(double, tax);
    QFETCH(QString, valueText);
    QFETCH(QString, taxText);
    QFETCH(QString, grandText);
    QFETCH(QString, lineText);
    TempClinic clinic;
    for (int i = 0; i < receipts; ++i)
        QVERIFY(InsertTaxReceipt(clinic, QStringLiteral("OI014%1").arg(i, 4, 10, QChar('0')),
                                 "10/03/2567", total, tax));
    const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Purchase, "03", "2567");
    QCOMPARE(r.lines.size(), receipts);
    QCOMPARE(TaxSumText(r.valueSum), valueText);
    QCOMPARE(TaxSumText(r.taxSum), taxText);
    QCOMPARE(TaxSumText(r.grandTotal()), grandText);
    const ReportDocument d = TaxReportDocument(TaxReportKind::Purchase, r, SampleClinic());
    QVERIFY(d.isValid());
    // The footer of page 0 reads label, value sum, tax sum, then the grand total sentence.
    const QStringList footer = BandTexts(d, 0, BandKind::PageFooter);
    QCOMPARE(footer,
             (QStringList{QStringLiteral("รวม"), valueText, taxText,
                          QStringLiteral("ยอดรวมทั้งสิ้น : ") + grandText + QStringLiteral(" บาท")}));
    // The detail band prints the line value unpadded, as in the grid.
    QVERIFY(BandTexts(d, 0, BandKind::Detail).contains(lineText));
}

void TestTaxReports::reportHeadsWithClinicAndNote() {
    TempClinic clinic;
    // The name is stored with spaces around it; the header must contain it without them.
    QVERIFY(SetClinicProfile(clinic,
                             {{"of_name", "  คลินิกรักษาสัตว์ใจดี "}, {"of_taxid", "0105551234567"}}));
    QVERIFY(InsertTaxTicket(clinic, "VM0121", "05/03/2567", 107, 7));
    ReceiptClinic read;
    QString error;
    // The clinic is read from the database the same way the document gets it for real reports.
    QVERIFY2(ReadReceiptClinic(clinic.db, &read, &error), qPrintable(error));
    const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Sales, "03", "2567");
    const ReportDocument d = TaxReportDocument(TaxReportKind::Sales, r, read);
    QVERIFY(d.isValid());
    VELMORA_VERIFY_INSIDE_BOXES(d);
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    for (const char* text :
         {"เอกสารอ้างอิงบัญชีรายงานภาษีขาย", "ชื่อสถานประกอบการ", "คลินิกรักษาสัตว์ใจดี", "เลขประจำตัวผู้เสียภาษี",
          "0105551234567", "หน้า", "(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)", "วัน/เดือน/ปี",
          "เลขใบสำคัญ", "รายการ", "มูลค่าสินค้า/บริการ", "ภาษีมูลค่าเพิ่ม"})
        QVERIFY2(header.contains(QString::fromUtf8(text)), text);
    // Detail cells run date, number, name, value, tax; the value is already total less tax.
    QCOMPARE(BandTexts(d, 0, BandKind::Detail),
             (QStringList{"05/03/2567", "VM0121", "ลูกค้า VM0121", "100.00", "7.00"}));
}

void TestTaxReports::emptyMonthPrintsZeroSums() {
    TempClinic clinic;
    SeedReceipts(clinic);
    // July 2567 has no receipts in the seed.
    const TaxResult r = SelectTaxLines(clinic.db, TaxReportKind::Purchase, "07", "2567");
    QVERIFY(r.lines.isEmpty());
    const ReportDocument d = TaxReportDocument(TaxReportKind::Purchase, r, SampleClinic());
    QVERIFY(d.isValid());
    // An empty month still prints one page, with its header and padded zero sums.
    QCOMPARE(d.pageCount(), 1);
    QVERIFY(BandTexts(d, 0, BandKind::PageHeader).contains("เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ"));
    QCOMPARE(BandTexts(d, 0, BandKind::PageFooter),
             (QStringList{"รวม", "00.00", "00.00", "ยอดรวมทั้งสิ้น : 00.00 บาท"}));
}

void TestTaxReports::yearsRunToThisBuddhistYear() {
    // 1 January 2026 is in 2569 (2026 + 543), so the list runs 2539 to 2569: 31 years.
    const QStringList years = TaxYears(QDate(2026, 1, 1));
    QCOMPARE(years.first(), QStringLiteral("2539"));
    QCOMPARE(years.last(), QStringLiteral("2569"));
    QCOMPARE(years.size(), 2569 - 2539 + 1);
}

void TestTaxReports::documentsMatchGoldenFiles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("purchase") << int(TaxReportKind::Purchase) << "purchase_tax";
    QTest::newRow("sales") << int(TaxReportKind::Sales) << "sales_tax";
}

void TestTaxReports::documentsMatchGoldenFiles() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    const auto k = TaxReportKind(kind);
    // Forty lines are more than one page holds, so page breaks and repeated footers are exercised.
    const ReportDocument d = TaxReportDocument(k, TaxSample(k, 40), SampleClinic());
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    VELMORA_VERIFY_INSIDE_BOXES(d);
    // The sums stand on every page, not only the last.
    QCOMPARE(BandTexts(d, 0, BandKind::PageFooter),
             BandTexts(d, d.pageCount() - 1, BandKind::PageFooter));
    // The dump is compared with purchase_tax.txt or sales_tax.txt stored next to this source file.
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, name + QStringLiteral(".txt")));
}

void TestTaxReports::profitTakesIncomeFromTickets() {
    TempClinic clinic;
    QVERIFY(InsertTaxTicket(clinic, "VM0111", "01/12/2566", 107, 7));
    QVERIFY(InsertTaxTicket(clinic, "VM0122", "31/12/2566", 53.5, 3.5, "2"));
    QVERIFY(InsertTaxTicket(clinic, "VM0123", "01/01/2567", 999, 0));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140001", "15/12/2566", 200, 14));
    QVERIFY(InsertTaxReceipt(clinic, "OI0130002", "16/12/2566", 100.25, 0));
    QVERIFY(InsertTaxReceipt(clinic, "OI0140003", "30/11/2566", 500, 35));
    // Sale invoices are never written by this program; one here must not count.
    QVERIFY(InsertRow(clinic, "invoice",
                      {{"inv_no", "IV0001"}, {"inv_date", "10/12/2566"}, {"sum_total", 1000}}));
    // December 2566: income is ticket totals with tax, 107 + 53.5 = 160.50 (January's VM0123 is
    // outside); purchases 214 + 100.25 = 314.25 (November's OI0140003 is outside); difference
    // 160.50 - 314.25 = -153.75.
    const ProfitFigures f = SelectProfit(clinic.db, {"01/12/2566", "31/12/2566"});
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    QCOMPARE(ProfitText(f.income), QStringLiteral("160.50"));
    QCOMPARE(ProfitText(f.purchases), QStringLiteral("314.25"));
    QCOMPARE(ProfitText(f.difference), QStringLiteral("-153.75"));
    // A range whose start is after its end selects nothing, so every figure comes out 0.00, not an
    // error value.
    const ProfitFigures none = SelectProfit(clinic.db, {"31/12/2566", "01/12/2566"});
    QCOMPARE(ProfitText(none.income), QStringLiteral("0.00"));
    QCOMPARE(ProfitText(none.difference), QStringLiteral("0.00"));
}

void TestTaxReports::statementsUseDateIndexes_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QString>("index");
    // Date bounds are yyyymmdd keys in Buddhist years: 25670301 to 25670331 covers March 2567.
    const QVariantMap receipts{
        {"inv_date_from", "25670301"}, {"inv_date_to", "25670331"}, {"series", "4"}};
    const QVariantMap tickets{
        {"serv_date_from", "25670301"}, {"serv_date_to", "25670331"}, {"series", "2"}};
    QTest::newRow("purchase tax") << TaxStatement(TaxReportKind::Purchase) << receipts
                                  << "ix_order0_inv_date_key";
    QTest::newRow("profit purchases")
        << ProfitPurchasesStatement() << receipts << "ix_order0_inv_date_key";
    QTest::newRow("sales tax") << TaxStatement(TaxReportKind::Sales) << tickets
                               << "ix_service_serv_date_key";
    QTest::newRow("profit income")
        << ProfitIncomeStatement() << tickets << "ix_service_serv_date_key";
}

void TestTaxReports::statementsUseDateIndexes() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, index);
    TempClinic clinic;
    QVariantMap used;
    // Keeps only the values whose :name appears in the statement, so one map serves statements
    // that use different subsets of it.
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        if (sql.contains(u':' + it.key()))
            used.insert(it.key(), it.value());
    const QString plan = QueryPlan(clinic, sql, used);
    // The plan text must name the date-key index; on failure the whole plan is printed.
    QVERIFY2(plan.contains(index), qPrintable(plan));
}

QTEST_MAIN(TestTaxReports)
#include "test_tax_reports.moc"
