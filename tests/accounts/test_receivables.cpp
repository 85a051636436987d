// The bills of credit counter sales: which sales a processing gathers, what a
// bill covers, and the status written to all of a bill's sales at once.
#include "accounts/bill_status.h"
#include "accounts/receivables.h"
#include "bill_fixture.h"
#include "common/number_mask.h"
#include "support/ticket_fixture.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Turns two day-first date texts into their due-date keys, so each range is written as a user
// types it and compared the way the queries compare it.
DueRange Range(const QString& from, const QString& to) {
    return {DueDateKey(from), DueDateKey(to)};
}

// Flattens each group to "billKey|name|amount", with the amount shown through the "0.00" mask. The
// list keeps the order the read returned, so each expected list also fixes the order of the
// groups.
QStringList GroupTexts(const QList<BillGroup>& groups) {
    QStringList out;
    for (const BillGroup& g : groups)
        out << g.billKey + u'|' + g.name + u'|' + FormatMask(g.amount, QStringLiteral("0.00"));
    return out;
}

// Keeps the order of the sales as read, so comparisons also check their order.
QStringList SaleNumbers(const QList<BilledSale>& sales) {
    QStringList out;
    for (const BilledSale& s : sales)
        out << s.servNo;
    return out;
}

// Reads fg_ok back from the stored row, so a test sees what was written to the database.
int Flag(TempClinic& clinic, const QString& servNo) {
    return TicketColumn(clinic, servNo, QStringLiteral("fg_ok")).toInt();
}

// Two credit customers and a cash buyer around the turn of 2566 to 2567;
// flat-rate sales ("1") and one value added tax sale ("2").
void SeedSales(TempClinic& clinic) {
    // Arguments are sale number, customer code, name, sale date, due date, total and the fg_ok
    // flag. The flag follows the status texts: 0 not yet handled, 1 money received, 2 waiting for
    // the money. All six sales of C01 and C03 carry keys of the sale month, so a sale due in a
    // later month still shares its bill key.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL011000001"), QStringLiteral("C01"),
                       QStringLiteral("ร้านเพ็ทช็อป"), QStringLiteral("05/12/2566"),
                       QStringLiteral("04/01/2567"), 1000.10, 0));
    // Already waiting (flag 2); 250.205 must show as 250.21, rounding the half away from zero.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL011000002"), QStringLiteral("C01"),
                       QStringLiteral("ร้านเพ็ทช็อป"), QStringLiteral("20/12/2566"),
                       QStringLiteral("19/01/2567"), 250.205, 2));
    // Falls due a day before it was sold; 99.995 shows as 100.00.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL011000003"), QStringLiteral("C02"),
                       QStringLiteral("ฟาร์มสุนัขดาว"), QStringLiteral("28/12/2566"),
                       QStringLiteral("27/12/2566"), 99.995, 0));
    // The cash buyer, flagged 1, so it can only turn up when status 1 is asked for.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL011000004"), QStringLiteral("C03"),
                       QStringLiteral("คุณสมชาย"), QStringLiteral("30/12/2566"),
                       QStringLiteral("30/12/2566"), 80, 1));
    // SL012 is the value added tax series: its bill key carries type digit 2 instead of 1.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL012000005"), QStringLiteral("C01"),
                       QStringLiteral("ร้านเพ็ทช็อป"), QStringLiteral("06/12/2566"),
                       QStringLiteral("05/01/2567"), 535, 0));
    // Due in February: outside every range below that ends in January.
    QVERIFY(InsertSale(clinic, QStringLiteral("SL011000006"), QStringLiteral("C01"),
                       QStringLiteral("ร้านเพ็ทช็อป"), QStringLiteral("30/12/2566"),
                       QStringLiteral("01/02/2567"), 70, 0));
    // A visit with a due date in range is never billed here.
    QVERIFY(InsertTicket(clinic, QStringLiteral("VS011000007"), QStringLiteral("1"),
                         QStringLiteral("A01"), QStringLiteral("โบ้"),
                         {{QStringLiteral("due_date"), QStringLiteral("10/01/2567")},
                          {QStringLiteral("pbill"), QStringLiteral("67011A01")},
                          {QStringLiteral("total"), 300.0},
                          {QStringLiteral("fg_ok"), 0}}));
}

} // namespace

// Every test that touches the database builds its own TempClinic, so no rows or triggers carry
// over from one test to the next.
class TestReceivables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueDateKeyIsYearMonthDay_data();
    void dueDateKeyIsYearMonthDay();
    void groupsFollowTypeStatusAndRange_data();
    void groupsFollowTypeStatusAndRange();
    void groupsReadTheDueDateIndex();
    void billSalesReadTheBillingKeyIndex();
    void billCoversEverySaleOfItsKeyInTheRange();
    void statusIsSavedForEverySaleOfTheBill();
    void failedStatusSaveWritesNothing();
    void billTotalAddsRoundedAmounts_data();
    void billTotalAddsRoundedAmounts();
    void monthCaptionOfABillingKey_data();
    void monthCaptionOfABillingKey();
    void statusTexts();
};

// Day-first dd/mm/yyyy text is reordered to yyyymmdd, so a plain text comparison of keys follows
// calendar order.
void TestReceivables::dueDateKeyIsYearMonthDay_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("key");
    QTest::newRow("day first") << "04/01/2567"
                               << "25670104";
    QTest::newRow("end of year") << "31/12/2566"
                                 << "25661231";
}

void TestReceivables::dueDateKeyIsYearMonthDay() {
    QFETCH(QString, date);
    QFETCH(QString, key);
    QCOMPARE(DueDateKey(date), key);
}

// Each row gives the range, the type digit, the fg_ok status and the expected groups in order.
// Only sales matching all three are summed: in the first row C01 keeps just 000001 (1000.10),
// because 000002 is flagged 2, 000005 is type 2 and 000006 falls due in February; C02 adds its
// 99.995, shown as 100.00.
void TestReceivables::groupsFollowTypeStatusAndRange_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("typeDigit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("groups");
    // 27/12/2566 to 19/01/2567 compares as text of yyyymmdd: the turn of the
    // year falls inside, where day-first texts would not order.
    QTest::newRow("over the turn of the year, not yet handled")
        << "27/12/2566"
        << "31/01/2567"
        << "1" << 0 << QStringList{"66121C01|ร้านเพ็ทช็อป|1000.10", "66121C02|ฟาร์มสุนัขดาว|100.00"};
    // Status 1 picks out only the cash buyer's 80.
    QTest::newRow("cash sale under received only")
        << "01/12/2566"
        << "31/01/2567"
        << "1" << 1 << QStringList{"66121C03|คุณสมชาย|80.00"};
    // Status 2 leaves C01 only 000002, so 250.205 shows alone as 250.21.
    QTest::newRow("waiting for the money") << "01/01/2567"
                                           << "31/01/2567"
                                           << "1" << 2 << QStringList{"66121C01|ร้านเพ็ทช็อป|250.21"};
    // Type digit 2 finds only SL012000005, so the key reads 66122C01 with its 535 unchanged.
    QTest::newRow("value added tax series") << "01/01/2567"
                                            << "31/01/2567"
                                            << "2" << 0 << QStringList{"66122C01|ร้านเพ็ทช็อป|535.00"};
    // C02's only sale falls due in December, before this range starts.
    QTest::newRow("range in January leaves December out")
        << "01/01/2567"
        << "31/01/2567"
        << "1" << 0 << QStringList{"66121C01|ร้านเพ็ทช็อป|1000.10"};
    // A reversed range is not an error: the read still succeeds, it just finds nothing.
    QTest::newRow("a range that ends before it starts") << "31/01/2567"
                                                        << "01/01/2567"
                                                        << "1" << 0 << QStringList{};
    // A range of a single day still finds the sale due that day, so both ends of a range count.
    QTest::newRow("one day") << "27/12/2566"
                             << "27/12/2566"
                             << "1" << 0 << QStringList{"66121C02|ฟาร์มสุนัขดาว|100.00"};
}

void TestReceivables::groupsFollowTypeStatusAndRange() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, typeDigit);
    QFETCH(int, status);
    QFETCH(QStringList, groups);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedSales(clinic);
    QList<BillGroup> found;
    QString error;
    // The error text is printed only when the read fails.
    QVERIFY2(ReadReceivableGroups(clinic.db, Range(from, to), typeDigit, status, &found, &error),
             qPrintable(error));
    QCOMPARE(GroupTexts(found), groups);
}

// No sales are seeded: only the chosen plan matters. It must look the bill up by equality on pbill
// and type_business in ix_service_pbill.
void TestReceivables::billSalesReadTheBillingKeyIndex() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // Ten years of sales of one type: a scan of the browsing index for the
    // order of the numbers would read them all.
    const QString detail = QueryPlan(clinic, GroupSalesStatement(),
                                     {{QStringLiteral("pbill"), QStringLiteral("67011C01")},
                                      {QStringLiteral("begin"), QStringLiteral("25670101")},
                                      {QStringLiteral("end"), QStringLiteral("25670131")}});
    QVERIFY2(
        detail.contains(QStringLiteral("INDEX ix_service_pbill (pbill=? AND type_business=?)")),
        qPrintable(detail));
}

// The groups statement binds the flag, the type digit and two yyyymmdd keys; its plan must run a
// range over the expression index ix_service_due_key, bounded on both sides.
void TestReceivables::groupsReadTheDueDateIndex() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString detail = QueryPlan(clinic, ReceivableGroupsStatement(),
                                     {{QStringLiteral("fg_ok"), 0},
                                      {QStringLiteral("type_digit"), QStringLiteral("1")},
                                      {QStringLiteral("begin"), QStringLiteral("25670101")},
                                      {QStringLiteral("end"), QStringLiteral("25670131")}});
    QVERIFY2(detail.contains(QStringLiteral("INDEX ix_service_due_key")), qPrintable(detail));
    QVERIFY2(detail.contains(QStringLiteral("<expr>>? AND <expr><?")), qPrintable(detail));
}

// ReadGroupSales takes only a bill key and a range, with no status or type.
void TestReceivables::billCoversEverySaleOfItsKeyInTheRange() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedSales(clinic);
    QList<BilledSale> sales;
    QString error;
    // Neither the flag nor the type narrows a bill: 000002 waits for its
    // money while the bill was found among the sales not yet handled.
    QVERIFY(ReadGroupSales(clinic.db, QStringLiteral("66121C01"),
                           Range(QStringLiteral("01/01/2567"), QStringLiteral("31/01/2567")),
                           &sales, &error));
    QCOMPARE(SaleNumbers(sales), (QStringList{"SL011000001", "SL011000002"}));
    // Each sale carries its own status, customer code and due date text as stored.
    QCOMPARE(sales.at(1).status, 2);
    QCOMPARE(sales.at(0).custNo, QStringLiteral("C01"));
    QCOMPARE(sales.at(0).dueDate, QStringLiteral("04/01/2567"));
    QCOMPARE(BillAmount(sales), 1250.31); // 1000.10 + 250.21, each rounded first
    // The range still binds it: February's sale of the same key is another bill.
    QVERIFY(ReadGroupSales(clinic.db, QStringLiteral("66121C01"),
                           Range(QStringLiteral("01/02/2567"), QStringLiteral("29/02/2567")),
                           &sales, &error));
    // The second read replaces the list rather than appending to it: only the February sale is
    // left.
    QCOMPARE(SaleNumbers(sales), QStringList{"SL011000006"});
}

// SaveSalesStatus writes one flag to every listed sale number; an empty message means success.
void TestReceivables::statusIsSavedForEverySaleOfTheBill() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedSales(clinic);
    QString message;
    QVERIFY(SaveSalesStatus(
        clinic.db, {QStringLiteral("SL011000001"), QStringLiteral("SL011000002")}, 1, &message));
    QVERIFY(message.isEmpty());
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000001")), 1);
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000002")), 1);
    // Sales of other bills keep theirs.
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000003")), 0);
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000006")), 0);
    QCOMPARE(Flag(clinic, QStringLiteral("SL012000005")), 0);
}

// The trigger lets the first update through and aborts the second, which shows whether the earlier
// write is undone.
void TestReceivables::failedStatusSaveWritesNothing() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedSales(clinic);
    // The second sale of the bill cannot be written.
    QVERIFY(clinic.exec(QStringLiteral(
        "create trigger refuse before update on service when new.serv_no = 'SL011000002' "
        "begin select raise(abort, 'refused'); end")));
    QString message, detail;
    QVERIFY(!SaveSalesStatus(clinic.db,
                             {QStringLiteral("SL011000001"), QStringLiteral("SL011000002")}, 1,
                             &message, &detail));
    // The user message is compared exactly, its trailing space included; the database's own words
    // go to detail.
    QCOMPARE(message, QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "));
    QVERIFY2(detail.contains(QStringLiteral("refused")), qPrintable(detail));
    // 000001 keeps its 0 although its update ran before the refusal, so the sales are written all
    // together or not at all.
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000001")), 0);
    QCOMPARE(Flag(clinic, QStringLiteral("SL011000002")), 2);
    // The connection is left outside any transaction after the failure, so later writes on it
    // start afresh.
    QVERIFY(!clinic.db.inTransaction());
}

// A unit is 0.0001. Three 0.005 each round to 0.01, giving 0.03 or 300 units; thirty 0.10 give
// 3.00 or 30000; 2.675 rounds to 2.68 or 26800; 100 less 25.56 (25.555 rounded away from zero) is
// 74.44 or 744400.
void TestReceivables::billTotalAddsRoundedAmounts_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<qint64>("units");
    // Each amount is rounded as its mask shows it before it is added.
    QTest::newRow("halves away from zero") << QList<double>{0.005, 0.005, 0.005} << qint64(300);
    QTest::newRow("thirty times ten satang") << QList<double>(30, 0.10) << qint64(30000);
    QTest::newRow("binary 2.675 is read as written") << QList<double>{2.675} << qint64(26800);
    QTest::newRow("a credit note subtracts") << QList<double>{100, -25.555} << qint64(744400);
    QTest::newRow("nothing") << QList<double>{} << qint64(0);
}

void TestReceivables::billTotalAddsRoundedAmounts() {
    QFETCH(QList<double>, amounts);
    QFETCH(qint64, units);
    BillTotal total;
    for (double a : amounts)
        QVERIFY(total.add(a));
    QCOMPARE(total.value().units(), units);
    // A NaN and an amount too large to hold are each refused with false, and the total stays at
    // zero.
    BillTotal broken;
    QVERIFY(!broken.add(qQNaN()));
    QVERIFY(!broken.add(1e18));
    QCOMPARE(broken.value().units(), qint64(0));
}

// A key reads as two-digit year, two-digit month, type digit and customer code; the caption spells
// the month and prefixes the year with 25.
void TestReceivables::monthCaptionOfABillingKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    const QStringList months = {"มกราคม",  "กุมภาพันธ์", "มีนาคม",  "เมษายน", "พฤษภาคม",  "มิถุนายน",
                                "กรกฎาคม", "สิงหาคม",  "กันยายน", "ตุลาคม",  "พฤศจิกายน", "ธันวาคม"};
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        QTest::addRow("month %s", qPrintable(mm)) << "67" + mm + "1C01"
                                                  << "เดือน " + months.at(m - 1) + " พ.ศ. 2567";
    }
    // With no month to read the caption falls back to December, and the year is 25 followed by
    // whatever of the first two characters exist, here 256.
    QTest::newRow("a key too short for a month") << "6"
                                                 << "เดือน ธันวาคม พ.ศ. 256";
    // Any month beyond 12 also falls back to December; the year still comes from the first two
    // digits.
    QTest::newRow("month 13 reads as December") << "56134S01"
                                                << "เดือน ธันวาคม พ.ศ. 2556";
}

void TestReceivables::monthCaptionOfABillingKey() {
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QCOMPARE(BillMonthCaption(key), caption);
}

// The filter texts sit at the index of their flag value; the choice texts add an &-prefixed digit,
// so that digit key picks the status.
void TestReceivables::statusTexts() {
    QCOMPARE(BillStatusFilterTexts(), (QStringList{"ยังไม่ดำเนินการ", "ได้รับเงินแล้ว", "รอเรียกเก็บ"}));
    QCOMPARE(BillStatusChoiceTexts(),
             (QStringList{"&0 : ยังไม่ดำเนินการ", "&1 : ได้รับเงินแล้ว", "&2 : รอเรียกเก็บ"}));
}

// Nothing here needs widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReceivables)
#include "test_receivables.moc"
