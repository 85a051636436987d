// The bills of purchase receipts: the month's bills by billing key, the
// supplier's name, the receipts a bill covers and their status.
#include "accounts/bill_status.h"
#include "accounts/payables.h"
#include "bill_fixture.h"
#include "common/number_mask.h"
#include "support/table_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QStringList BillTexts(const QList<SupplierBill>& bills) {
    QStringList out;
    for (const SupplierBill& b : bills)
        out << b.billKey + u'|' + b.supplierCode + u'|' + b.supplierName + u'|' +
                   FormatMask(b.amount, QStringLiteral("0.00"));
    return out;
}

// Flattens each receipt to "invoice number|status" for comparing whole lists.
QStringList ReceiptTexts(const QList<BillReceipt>& receipts) {
    QStringList out;
    for (const BillReceipt& r : receipts)
        out << QStringLiteral("%1|%2").arg(r.invNo).arg(r.status);
    return out;
}

// Reads fg_ok of the order0 row whose inv_no is `invNo`, as an int.
int Flag(TempClinic& clinic, const QString& invNo) {
    return Column(clinic, QStringLiteral("order0"), invNo, QStringLiteral("fg_ok"),
                  QStringLiteral("inv_no"))
        .toInt();
}

// Each key comes from the due date's year and month digits, the fifth character of the number, and
// the supplier. ST013000001 due 15/01/2556 gives 5601, 3 and S01, so 56013S01. ST024000007 gives
// type 4 (56014S01), ST013000005 gives 57013S01, and ST013000006 gives 55123S01.
void SeedPurchases(TempClinic& clinic) {
    QVERIFY(InsertSupplier(clinic, QStringLiteral("S01"), QStringLiteral("บริษัท ยาดี จำกัด")));
    QVERIFY(InsertSupplier(clinic, QStringLiteral("S02"), QStringLiteral("ห้างอาหารสัตว์")));
    // S01 on credit: two receipts due in January 2556, one received in
    // December and due in January, so it belongs to January's bill.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000001"), QStringLiteral("S01"),
                           QStringLiteral("16/12/2555"), QStringLiteral("15/01/2556"), 1200.50, 0));
    // Due 01/02/2556, this receipt would get 56023S01, but p_bill sets 56013S01, so it counts in
    // January's bill.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000002"), QStringLiteral("S01"),
                           QStringLiteral("02/01/2556"), QStringLiteral("01/02/2556"), 300, 0,
                           {{QStringLiteral("p_bill"), QStringLiteral("56013S01")}}));
    // Its due date says February, its key says January: the key decides.
    // S02 pays cash: listed all the same, with its flag 1.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000003"), QStringLiteral("S02"),
                           QStringLiteral("20/01/2556"), QStringLiteral("20/01/2556"), 99.995, 1));
    // A supplier removed from the register since.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000004"), QStringLiteral("S09"),
                           QStringLiteral("21/01/2556"), QStringLiteral("21/01/2556"), 10, 1));
    // January 2557 and December 2555 start with other keys.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000005"), QStringLiteral("S01"),
                           QStringLiteral("05/01/2557"), QStringLiteral("05/01/2557"), 40, 0));
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000006"), QStringLiteral("S01"),
                           QStringLiteral("05/12/2555"), QStringLiteral("31/12/2555"), 50, 0));
    // A value added tax receipt of the same month.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST024000007"), QStringLiteral("S01"),
                           QStringLiteral("03/01/2556"), QStringLiteral("10/01/2556"), 107, 0));
    // Billed elsewhere: never among a bill's receipts.
    QVERIFY(InsertPurchase(clinic, QStringLiteral("ST013000008"), QStringLiteral("S01"),
                           QStringLiteral("04/01/2556"), QStringLiteral("14/01/2556"), 5, 0,
                           {{QStringLiteral("fg_bill"), 1}}));
}

} // namespace

class TestPayables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthKeyIsYearDigitsAndMonth_data();
    void monthKeyIsYearDigitsAndMonth();
    void yearsRunToTheCurrentYear();
    void billsOfAMonthAndType_data();
    void billsOfAMonthAndType();
    void billsReadTheMonthIndex();
    void billCoversItsReceiptsWhateverTheirDueDate();
    void statusIsSavedForEveryReceiptOfTheBill();
    void failedStatusSaveWritesNothing();
};

// The month key is the last two digits of the year followed by the month: 2556 with 01 gives 5601.
void TestPayables::monthKeyIsYearDigitsAndMonth_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("key");
    QTest::newRow("2556 January") << "2556"
                                  << "01"
                                  << "5601";
    QTest::newRow("2567 December") << "2567"
                                   << "12"
                                   << "6712";
}

void TestPayables::monthKeyIsYearDigitsAndMonth() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, key);
    QCOMPARE(PayablesMonthKey(year, month), key);
}

// The year list starts at 2539 and runs to the year given, inclusive: 2539 to 2568 is 30 entries.
// When the given year is earlier, the list still ends at 2555.
void TestPayables::yearsRunToTheCurrentYear() {
    const QStringList years = PayablesYears(2568);
    QCOMPARE(years.first(), QStringLiteral("2539"));
    QCOMPARE(years.last(), QStringLiteral("2568"));
    QCOMPARE(years.size(), 30);
    // A clock set in the past still offers the list as it always was.
    QCOMPARE(PayablesYears(2500).last(), QStringLiteral("2555"));
}

// S01's January delivery-note bill is 1200.50 + 300 + 5 = 1505.50. The fg_bill receipt of 5 counts
// in the sum even though it is never one of the bill's receipts. S02's 99.995 shows as 100.00.
// Type 4 picks only the tax invoice, the 2557 receipt stays out of 2556, and March has no keys.
void TestPayables::billsOfAMonthAndType_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("typeDigit");
    QTest::addColumn<QStringList>("bills");
    QTest::newRow("2556 January, delivery notes")
        << "2556"
        << "01"
        << "3"
        << QStringList{"56013S01|S01|บริษัท ยาดี จำกัด|1505.50", "56013S02|S02|ห้างอาหารสัตว์|100.00",
                       "56013S09|S09||10.00"};
    QTest::newRow("2556 January, tax invoices")
        << "2556"
        << "01"
        << "4" << QStringList{"56014S01|S01|บริษัท ยาดี จำกัด|107.00"};
    QTest::newRow("2555 December") << "2555"
                                   << "12"
                                   << "3" << QStringList{"55123S01|S01|บริษัท ยาดี จำกัด|50.00"};
    QTest::newRow("a month without bills") << "2556"
                                           << "03"
                                           << "3" << QStringList{};
}

// Each row seeds a fresh clinic and reads the bills by the month key of its year and month and its
// type digit.
void TestPayables::billsOfAMonthAndType() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, typeDigit);
    QFETCH(QStringList, bills);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedPurchases(clinic);
    QList<SupplierBill> found;
    QString error;
    QVERIFY2(ReadSupplierBills(clinic.db, PayablesMonthKey(year, month), typeDigit, &found, &error),
             qPrintable(error));
    QCOMPARE(BillTexts(found), bills);
}

// Both bounds are 5601 here. The plan must use ix_order0_bill_month through a range on an
// expression (">? AND <?"), so the statement's month condition has to stay in a form SQLite can
// match to that index.
void TestPayables::billsReadTheMonthIndex() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString detail = QueryPlan(clinic, SupplierBillsStatement(),
                                     {{QStringLiteral("type_digit"), QStringLiteral("3")},
                                      {QStringLiteral("begin"), QStringLiteral("5601")},
                                      {QStringLiteral("end"), QStringLiteral("5601")}});
    QVERIFY2(detail.contains(QStringLiteral("INDEX ix_order0_bill_month")), qPrintable(detail));
    QVERIFY2(detail.contains(QStringLiteral("<expr>>? AND <expr><?")), qPrintable(detail));
}

// A bill lists its receipts by key alone: ST013000002 is due in February yet belongs to 56013S01.
// ST013000008 has the same key but fg_bill 1, so it is not listed. The stored dates come back
// unchanged.
void TestPayables::billCoversItsReceiptsWhateverTheirDueDate() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedPurchases(clinic);
    QList<BillReceipt> receipts;
    QString error;
    QVERIFY(ReadBillReceipts(clinic.db, QStringLiteral("56013S01"), &receipts, &error));
    QCOMPARE(ReceiptTexts(receipts), (QStringList{"ST013000001|0", "ST013000002|0"}));
    QCOMPARE(receipts.at(1).dueDate, QStringLiteral("01/02/2556"));
    QCOMPARE(receipts.at(0).invDate, QStringLiteral("16/12/2555"));
    QVERIFY(ReadBillReceipts(clinic.db, QStringLiteral("56013S02"), &receipts, &error));
    QCOMPARE(ReceiptTexts(receipts), QStringList{"ST013000003|1"});
}

// Only the listed invoice numbers get status 2. ST013000005 (another month's key) and ST013000008
// (billed elsewhere) keep 0.
void TestPayables::statusIsSavedForEveryReceiptOfTheBill() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedPurchases(clinic);
    QString message;
    QVERIFY(SaveReceiptsStatus(
        clinic.db, {QStringLiteral("ST013000001"), QStringLiteral("ST013000002")}, 2, &message));
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000001")), 2);
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000002")), 2);
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000005")), 0);
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000008")), 0);
}

// The trigger aborts the update of the second receipt. The save must report kBillStatusSaveFailed
// and leave the first receipt at 0 too, so the updates succeed or fail together.
void TestPayables::failedStatusSaveWritesNothing() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    SeedPurchases(clinic);
    QVERIFY(clinic.exec(QStringLiteral(
        "create trigger refuse before update on order0 when new.inv_no = 'ST013000002' "
        "begin select raise(abort, 'refused'); end")));
    QString message;
    QVERIFY(!SaveReceiptsStatus(
        clinic.db, {QStringLiteral("ST013000001"), QStringLiteral("ST013000002")}, 1, &message));
    QCOMPARE(message, kBillStatusSaveFailed);
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000001")), 0);
    QCOMPARE(Flag(clinic, QStringLiteral("ST013000002")), 0);
}

QTEST_GUILESS_MAIN(TestPayables)
#include "test_payables.moc"
