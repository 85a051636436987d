// What a receipt header writes: its number, the row with billing key, paid
// flag and totals, the checks that refuse it, and the delete that rebuilds
// the voucher counters.

#include "stock/receipt_store.h"
#include "stock_desk.h"

using namespace velmora;
using namespace velmora::test;

// Exercises receipt header posting against a fresh StockDesk fixture in every slot, so no database
// state carries from one slot to the next. Each slot drives ReceiptPosting through saveHeader,
// checkHeader, hasLines or deleteReceipt, then reads the order0 row and the que counter columns
// back with SQL to see what was really stored. The slots ending in _data feed rows to the slot of
// the same name through QTest columns. Voucher numbers here have a four-character prefix, a
// one-character receipt type at index 4 and a six-digit sequence.
class TestReceiptPosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newReceiptRowHoldsEveryColumn();
    void nextNumbers_data();
    void nextNumbers();
    void firstNumberOfASeries();
    void paidFlagAndBillingKey_data();
    void paidFlagAndBillingKey();
    void editRecomputesPaidFlagAndKeepsTheRest();
    void editKeepsPaidFlagUnlessTheTermChanges_data();
    void editKeepsPaidFlagUnlessTheTermChanges();
    void headerRefusals_data();
    void headerRefusals();
    void totalsInBothModes_data();
    void totalsInBothModes();
    void deleteRefusedWithLinesThenCountersRebuilt();
    void counterRebuildFailureHasItsOwnMessage();
    void editingAReceiptDeletedElsewhere();
    void displayHelpers();
};

// Saves one new receipt from the default fixture header, with no lines, and compares every stored
// column against an expected value.
void TestReceiptPosting::newReceiptRowHoldsEveryColumn() {
    StockDesk desk;
    QVERIFY2(desk.clinic.isValid(), qPrintable(desk.clinic.error()));
    // The explicit QTime is passed so that inv_time can be compared exactly; it is stored as
    // "09:05:03", zero-padded.
    const ReceiptResult r =
        desk.posting().saveHeader(true, StockDesk::header(), QString(), QTime(9, 5, 3));
    QVERIFY2(r.ok, qPrintable(r.messages.join(u'|') + r.error));
    // The fixture counter starts at AB013000000, so the first saved receipt takes sequence 000001,
    // and the counter in que is moved onto that number.
    QCOMPARE(r.invNo, QStringLiteral("AB013000001"));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), r.invNo);
    // The totals are all zero because no lines exist yet, and fg_ok is 0 because the fixture term
    // is the 30-day credit term. The due date 19/01/2556 is 30 days after 20/12/2555, and p_bill
    // is built from that due date, not from the receipt date.
    const QList<QPair<QString, QVariant>> expected = {
        {"of_no", "07"},
        {"inv_type", "3"},
        {"inv_date", "20/12/2555"},
        {"inv_time", "09:05:03"},
        {"cust_no", "S01"},
        {"cust_name", "บริษัท ยาดี จำกัด"},
        {"cust_card", "0105512345678"},
        {"cust_birth", "01/01/2540"},
        {"sale_no", "E1"},
        {"sale_name", "พนักงานนิด"},
        {"ref_order", "INV-778"},
        {"cust_cre", "30 ว."},
        {"due_date", "19/01/2556"},
        {"cust_disc", 0.0},
        {"tax_rate", 0.0},
        {"total", 0.0},
        {"discount", 0.0},
        {"tax", 0.0},
        {"sum_total", 0.0},
        {"p_bill", "56013S01"},
        {"fg_ok", 0},
        {"fg_bill", 0},
        {"get_bill", ""},
        {"get_money", ""},
        {"money_ok", ""},
        {"ret_no", ""},
        {"ref_bill", ""},
        {"warn_date", ""},
        {"ret_date", ""},
        {"fp", ""},
        {"fg_end", ""},
        {"fg_bye", ""},
        {"fg_money", 0},
        {"earn", 0.0},
    };
    // SameStoredValue fills why with the reason for a mismatch, and the column name is prefixed so
    // a failure names the column at fault.
    for (const auto& [column, value] : expected) {
        QString why;
        QVERIFY2(SameStoredValue(desk.headerValue(r.invNo, column), value, &why),
                 qPrintable(column + QStringLiteral(": ") + why));
    }
}

// Each row seeds the counter with a stored number and expects the number that comes after it. The
// tax setting decides which counter column is advanced.
void TestReceiptPosting::nextNumbers_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("flat-rate") << "0"
                               << "AB013000041"
                               << "AB013000042";
    QTest::newRow("carry into the thousands") << "0"
                                              << "AB013000999"
                                              << "AB013001000";
    QTest::newRow("value added tax") << "1"
                                     << "XY014000007"
                                     << "XY014000008";
    // Another setting value keeps the flat-rate mode.
    QTest::newRow("unknown setting") << "7"
                                     << "AB013000041"
                                     << "AB013000042";
}

// Stores a number under the current prefix, checks that the series needs no first number, then
// adds a receipt and checks both the counter and the row.
void TestReceiptPosting::nextNumbers() {
    QFETCH(QString, taxSetting);
    QFETCH(QString, stored);
    QFETCH(QString, next);
    StockDesk desk(taxSetting);
    // The order counters are seeded and que_srv_n is set as well, so that the final check can show
    // that the visit counter is left alone.
    QVERIFY(desk.clinic.exec(
        QStringLiteral("update que set que_ord_n = :s, que_ord_v = :s, que_srv_n = 'CLN01000005'"),
        {{QStringLiteral("s"), stored}}));
    // needs starts as true so that the check proves SeriesNeedsFirstNumber actively cleared it.
    bool needs = true;
    QString error;
    QVERIFY(SeriesNeedsFirstNumber(desk.clinic.db, desk.settings().series(), &needs, &error));
    QVERIFY(!needs);
    QCOMPARE(desk.addReceipt(), next);
    // The value added tax mode (setting "1") advances que_ord_v, and every other setting advances
    // que_ord_n.
    const QString counter = taxSetting == QLatin1String("1") ? QStringLiteral("que_ord_v")
                                                             : QStringLiteral("que_ord_n");
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select %1 from que").arg(counter)).toString(),
             next);
    // The type digit in the number matches inv_type: "3" in flat-rate mode and "4" under value
    // added tax, where tax_rate becomes 7.
    QCOMPARE(desk.headerValue(next, QStringLiteral("inv_type")).toString(), next.mid(4, 1));
    QCOMPARE(desk.headerValue(next, QStringLiteral("tax_rate")).toDouble(),
             taxSetting == QLatin1String("1") ? 7.0 : 0.0);
    // The visits' series is another one.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("CLN01000005"));
}

// When the stored counter has another prefix, saving is refused until a six-digit first number is
// supplied. A first number that already exists is refused again, with the next free number named.
void TestReceiptPosting::firstNumberOfASeries() {
    StockDesk desk;
    // A counter under another prefix: the series starts again.
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_ord_n = 'ZZ013000041'")));
    bool needs = false;
    QString error;
    QVERIFY(SeriesNeedsFirstNumber(desk.clinic.db, desk.settings().series(), &needs, &error));
    QVERIFY(needs);
    // Without an accepted first number nothing is saved.
    ReceiptResult r = desk.posting().saveHeader(true, StockDesk::header(), QString());
    QVERIFY(!r.ok);
    // Two messages come back: the voucher message first and the cannot-save text after it, and no
    // row is written.
    QCOMPARE(r.messages, (QStringList{kVoucherNotNowMessage, receipt_text::kCannotSave}));
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 0);
    // The supplied "001007" fills the six-digit sequence under the current prefix, giving
    // AB013001007, and the counter moves onto it.
    r = desk.posting().saveHeader(true, StockDesk::header(), QStringLiteral("001007"));
    QVERIFY(r.ok);
    QCOMPARE(r.invNo, QStringLiteral("AB013001007"));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), r.invNo);

    // Back to the other prefix and again to this one: a first number that is
    // stored already is named, with the next free one, and nothing is saved.
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_ord_n = 'ZZ013000042'")));
    // The counter is left under ZZ so that a first number is required again. The one offered is
    // already stored, so the message names it with the next free sequence, 001008.
    r = desk.posting().saveHeader(true, StockDesk::header(), QStringLiteral("001007"));
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{VoucherTakenMessage(QStringLiteral("AB013001007"),
                                                         QStringLiteral("001008"))});
    // Still exactly one row, and the counter keeps its ZZ value, so a refused first number changes
    // nothing.
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 1);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(),
             QStringLiteral("ZZ013000042"));
}

// Each row is a term and a receipt date, with the due date, paid flag and billing key they should
// produce.
void TestReceiptPosting::paidFlagAndBillingKey_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("due");
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("key");
    // Cash is due on the receipt day and stored as paid. Credit terms store fg_ok 0.
    QTest::newRow("cash") << "สด"
                          << "15/01/2556"
                          << "15/01/2556" << 1 << "56013S01";
    // Day terms add that many days (20/12/2555 + 30 = 19/01/2556). Month terms run to the end of
    // the month that many months on: 1 from 15/12/2555 gives 31/01/2556, and 0 from 05/02/2556
    // gives 28/02/2556.
    QTest::newRow("30 days into the next year") << "30 ว."
                                                << "20/12/2555"
                                                << "19/01/2556" << 0 << "56013S01";
    QTest::newRow("a month: end of the next month") << "1 ด."
                                                    << "15/12/2555"
                                                    << "31/01/2556" << 0 << "56013S01";
    QTest::newRow("0 months: end of this month") << "0 ด."
                                                 << "05/02/2556"
                                                 << "28/02/2556" << 0 << "56023S01";
}

// The billing key is the last two year digits and the month of the due date, then inv_type, then
// the supplier number. For a due date of 28/02/2556 on a type 3 receipt for S01, that gives "56" +
// "02" + "3" + "S01" = 56023S01.
void TestReceiptPosting::paidFlagAndBillingKey() {
    QFETCH(QString, term);
    QFETCH(QString, date);
    QFETCH(QString, due);
    QFETCH(int, paid);
    QFETCH(QString, key);
    StockDesk desk;
    const QString invNo = desk.addReceipt(StockDesk::header(term, date));
    QVERIFY(!invNo.isEmpty());
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("due_date")).toString(), due);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("fg_ok")).toInt(), paid);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("p_bill")).toString(), key);
}

// Marks the saved receipt as settled by direct SQL, then edits its term and supplier. The edit
// must recompute the flag, due date and key, yet keep the columns it does not write.
void TestReceiptPosting::editRecomputesPaidFlagAndKeepsTheRest() {
    StockDesk desk;
    ReceiptHeader h = StockDesk::header(QStringLiteral("สด"), QStringLiteral("15/01/2556"));
    const ReceiptResult made = desk.posting().saveHeader(true, h, QString(), QTime(8, 0, 0));
    QVERIFY(made.ok);
    // The payables window marked it settled meanwhile.
    QVERIFY(desk.clinic.exec(QStringLiteral(
        "update order0 set fg_ok = 1, get_bill = '01/02/2556', fg_money = 1, earn = 3")));
    h.invNo = made.invNo;
    h.term = QStringLiteral("60 ว.");
    h.custNo = QStringLiteral("S02");
    h.custName = QStringLiteral("ห้างเวชภัณฑ์");
    // The edit passes 17:00:00, but inv_time stays 08:00:00, so the save time is only written on
    // creation.
    const ReceiptResult edited = desk.posting().saveHeader(false, h, QString(), QTime(17, 0, 0));
    QVERIFY2(edited.ok, qPrintable(edited.messages.join(u'|')));
    QCOMPARE(edited.invNo, made.invNo);
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 1);
    // The term changed from cash to 60 days, so the stored paid flag 1 is dropped to 0.
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("fg_ok")).toInt(), 0);
    // 60 days from 15/01/2556 runs through the 16 remaining January days and the 28 February days,
    // ending at 16/03/2556. That gives key 56033 followed by the new supplier S02.
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("due_date")).toString(),
             QStringLiteral("16/03/2556"));
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("p_bill")).toString(),
             QStringLiteral("56033S02"));
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("cust_name")).toString(),
             QStringLiteral("ห้างเวชภัณฑ์"));
    // What the edit does not own stays.
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("inv_time")).toString(),
             QStringLiteral("08:00:00"));
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("get_bill")).toString(),
             QStringLiteral("01/02/2556"));
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("fg_money")).toInt(), 1);
    QCOMPARE(desk.headerValue(made.invNo, QStringLiteral("earn")).toDouble(), 3.0);
    // An edit takes no new number: the counter still holds the number made on creation.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(),
             made.invNo);
}

// The receipt is made on the 30-day term. Each row forces a stored fg_ok value, edits the
// reference with some term, and expects the flag that remains.
void TestReceiptPosting::editKeepsPaidFlagUnlessTheTermChanges_data() {
    QTest::addColumn<QString>("term"); // the edit's; the receipt was made on "30 ว."
    QTest::addColumn<int>("stored");   // the flag the payables window left
    QTest::addColumn<int>("paid");     // after the edit
    QTest::newRow("settled, reference corrected") << "30 ว." << 1 << 1;
    QTest::newRow("billed, reference corrected") << "30 ว." << 2 << 2;
    QTest::newRow("unpaid, reference corrected") << "30 ว." << 0 << 0;
    QTest::newRow("settled, another credit term") << "60 ว." << 1 << 0;
    QTest::newRow("unpaid, now cash") << "สด" << 0 << 1;
}

// The stored flag survives an edit that keeps the term, including the value 2, which creation
// never writes. A new term recomputes the flag the same way creation does.
void TestReceiptPosting::editKeepsPaidFlagUnlessTheTermChanges() {
    QFETCH(QString, term);
    QFETCH(int, stored);
    QFETCH(int, paid);
    StockDesk desk;
    ReceiptHeader h = StockDesk::header(QStringLiteral("30 ว."), QStringLiteral("15/01/2556"));
    h.invNo = desk.addReceipt(h);
    QVERIFY(!h.invNo.isEmpty());
    // The flag is written straight into order0 to stand for the payables window, bypassing
    // ReceiptPosting.
    QVERIFY(desk.clinic.exec(QStringLiteral("update order0 set fg_ok = :fg_ok"),
                             {{QStringLiteral("fg_ok"), stored}}));
    h.term = term;
    h.reference = QStringLiteral("INV-778/1");
    const ReceiptResult edited = desk.posting().saveHeader(false, h);
    QVERIFY2(edited.ok, qPrintable(edited.messages.join(u'|') + edited.error));
    QCOMPARE(desk.headerValue(h.invNo, QStringLiteral("fg_ok")).toInt(), paid);
    QCOMPARE(desk.headerValue(h.invNo, QStringLiteral("ref_order")).toString(),
             QStringLiteral("INV-778/1"));
    QCOMPARE(desk.headerValue(h.invNo, QStringLiteral("cust_cre")).toString(), term);
}

// Each row varies one or two header fields from a valid baseline and lists the exact messages
// expected, in order.
void TestReceiptPosting::headerRefusals_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("messages");
    const QString d = QStringLiteral("15/01/2556");
    const QString t = QStringLiteral("30 ว.");
    const QString e = QStringLiteral("พนักงานนิด");
    const QString s = QStringLiteral("S01");
    using namespace receipt_text;
    // Malformed dates, whether an impossible day, blanks or single digits, give kDateInvalid. Day
    // 00 and a year written in the Christian era have their own texts.
    QTest::newRow("no such day") << "0"
                                 << "31/02/2556" << t << e << s << "0" << QStringList{kDateInvalid};
    QTest::newRow("blank date") << "0"
                                << "  /  /    " << t << e << s << "0" << QStringList{kDateInvalid};
    QTest::newRow("day 00") << "0"
                            << "00/01/2556" << t << e << s << "0"
                            << QStringList{QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...")};
    QTest::newRow("Christian year")
        << "0"
        << "15/01/2013" << t << e << s << "0"
        << QStringList{QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...")};
    // The date is checked first: a bad term is not reported with it.
    QTest::newRow("bad date and term") << "0"
                                       << "1/1/2556"
                                       << "" << e << s << "0" << QStringList{kDateInvalid};
    QTest::newRow("empty term") << "0" << d << "" << e << s << "0" << QStringList{kTermMissing};
    QTest::newRow("empty employee")
        << "0" << d << t << "" << s << "0" << QStringList{kEmployeeMissing};
    QTest::newRow("unknown term") << "0" << d << "10 ว." << e << s << "0"
                                  << QStringList{kTermInvalid};
    QTest::newRow("no supplier taken") << "0" << d << t << e << "  "
                                       << "0" << QStringList{kSupplierMissing};
    // After the date, term and supplier faults are gathered together, term first.
    QTest::newRow("both faults told") << "0" << d << "10 ว." << e << ""
                                      << "0" << QStringList{kTermInvalid, kSupplierMissing};
    // The discount is read from text: a non-number and a negative value are refused with separate
    // messages.
    QTest::newRow("discount not a number")
        << "0" << d << t << e << s << "5x" << QStringList{kNumberInvalid};
    QTest::newRow("negative discount")
        << "0" << d << t << e << s << "-5" << QStringList{ticket_text::kNegativeBillDiscount};
    // Value added tax: the discount box is hidden and not read.
    QTest::newRow("vat ignores the discount box")
        << "1" << d << t << e << s << "5x" << QStringList{};
}

// Runs checkHeader with the row's discount text, then, for refused rows whose discount text is
// "0", checks that saveHeader refuses with the same messages.
void TestReceiptPosting::headerRefusals() {
    QFETCH(QString, taxSetting);
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, employee);
    QFETCH(QString, supplier);
    QFETCH(QString, discount);
    QFETCH(QStringList, messages);
    StockDesk desk(taxSetting);
    ReceiptHeader h = StockDesk::header(term, date);
    h.employee = employee;
    h.custNo = supplier;
    ReceiptPosting posting = desk.posting();
    const ReceiptResult check = posting.checkHeader(h, discount);
    QCOMPARE(check.messages, messages);
    QCOMPARE(check.ok, messages.isEmpty());
    // saveHeader takes no discount text, so only rows whose refusal does not come from the
    // discount box can be repeated through the save.
    if (!messages.isEmpty() && discount == QLatin1String("0")) {
        // The save itself refuses the same way and writes nothing.
        const ReceiptResult saved = posting.saveHeader(true, h);
        QCOMPARE(saved.messages, messages);
        QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 0);
        // The counter stays at the fixture's starting value, so a refused save takes no number.
        QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(),
                 QStringLiteral("AB013000000"));
    }
    // A bad term puts the focus on the term field.
    if (messages.contains(receipt_text::kTermInvalid))
        QCOMPARE(check.focus, QStringLiteral("term"));
}

// Each row gives the stored totals for one tax setting after two lines are added.
void TestReceiptPosting::totalsInBothModes_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("sumTotal");
    // Flat-rate mode: 2 × 50 less 10 % is 90, plus 1 × 30 makes a total of 120. The bill discount
    // of 5 gives 115, with no tax. Value added tax mode: 100 at 7 % and 50 at 0 % make a total of
    // 150 with tax 7 and a sum of 157, and the bill discount is not applied.
    QTest::newRow("flat-rate") << "0" << 120.0 << 5.0 << 0.0 << 115.0;
    QTest::newRow("value added tax") << "1" << 150.0 << 0.0 << 7.0 << 157.0;
}

void TestReceiptPosting::totalsInBothModes() {
    QFETCH(QString, taxSetting);
    QFETCH(double, total);
    QFETCH(double, discount);
    QFETCH(double, tax);
    QFETCH(double, sumTotal);
    StockDesk desk(taxSetting);
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("P7"), QStringLiteral("ยา 7%"),
                          {{QStringLiteral("tax_rate"), 7.0}}));
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("P0"), QStringLiteral("ยาไม่มีภาษี"),
                          {{QStringLiteral("tax_rate"), 0.0}}));
    // Both products are inserted in both modes. The bill discount of 5 is set on the header either
    // way, so the value added tax row shows that it is dropped.
    ReceiptHeader h = StockDesk::header();
    h.billDiscount = 5; // not applied with value added tax
    const QString invNo = desk.addReceipt(h);
    QVERIFY(!invNo.isEmpty());
    if (taxSetting == QLatin1String("0")) {
        // 2 × 50.00 less 10 % and 1 × 30.00.
        QVERIFY(desk.addLine(invNo, StockDesk::entry("P7", "L1", 2, 50, 10)));
        QVERIFY(desk.addLine(invNo, StockDesk::entry("P0", "L1", 1, 30)));
    } else {
        // Nets of 100.00 at 7 % and 50.00 at 0 %.
        QVERIFY(desk.addLine(invNo, StockDesk::entry("P7", "L1", 4, 25)));
        QVERIFY(desk.addLine(invNo, StockDesk::entry("P0", "L1", 2, 25)));
    }
    // Adding lines updates the header totals, since they are read back without saving the header
    // again.
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("total")).toDouble(), total);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("discount")).toDouble(), discount);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("tax")).toDouble(), tax);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("sum_total")).toDouble(), sumTotal);
    // Saving the header again recomputes the same totals from its lines.
    h.invNo = invNo;
    QVERIFY(desk.posting().saveHeader(false, h).ok);
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("sum_total")).toDouble(), sumTotal);
    // cust_disc holds the bill discount only in flat-rate mode; under value added tax it is stored
    // as 0.
    QCOMPARE(desk.headerValue(invNo, QStringLiteral("cust_disc")).toDouble(),
             taxSetting == QLatin1String("0") ? 5.0 : 0.0);
}

// Makes three receipts and puts a line on the middle one. A receipt with lines cannot be deleted,
// while deleting the last one rebuilds every counter in que.
void TestReceiptPosting::deleteRefusedWithLinesThenCountersRebuilt() {
    StockDesk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("P1"), QStringLiteral("ยา")));
    const QString first = desk.addReceipt();
    const QString second = desk.addReceipt();
    const QString third = desk.addReceipt();
    QCOMPARE(third, QStringLiteral("AB013000003"));
    QVERIFY(desk.addLine(second, StockDesk::entry("P1", "L1", 1)));
    // Counters of other series: the visits' is rebuilt from its vouchers, the
    // series never issued here are emptied.
    QVERIFY(desk.clinic.exec(QStringLiteral(
        "update que set que_srv_n = 'CLN01000009', que_inv_n = 'X', que_quo_v = 'Y'")));
    QVERIFY(desk.clinic.exec(QStringLiteral(
        "insert into service (serv_no, type_business) values ('CLN01000004', '1')")));

    ReceiptPosting posting = desk.posting();
    bool has = false;
    QString error;
    // hasLines reports success through its return value and the answer through has.
    QVERIFY(posting.hasLines(second, &has, &error));
    QVERIFY(has);
    // The refusal keeps all three rows.
    ReceiptResult r = posting.deleteReceipt(second);
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{receipt_text::kHasLines});
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 3);

    // Deleting the last number gives it back to the series.
    r = posting.deleteReceipt(third);
    QVERIFY2(r.ok, qPrintable(r.messages.join(u'|') + r.error));
    QCOMPARE(Codes(desk.clinic, QStringLiteral("order0"), QStringLiteral("inv_no")),
             (QStringList{first, second}));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), second);
    // The visit counter is rebuilt from the service row inserted above, replacing CLN01000009.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("CLN01000004"));
    // The counters of series with no stored vouchers come back empty. que_inv_n and que_quo_v are
    // checked together by concatenation.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_v from que")).toString(), QString());
    QCOMPARE(
        desk.clinic.scalar(QStringLiteral("select que_inv_n || que_quo_v from que")).toString(),
        QString());
    QCOMPARE(desk.addReceipt(), third);
}

// Removing the sevrsys rows makes the counter rebuild fail. The delete and the rebuild then fail
// as one step: its own message, both rows kept, and the counter unchanged.
void TestReceiptPosting::counterRebuildFailureHasItsOwnMessage() {
    StockDesk desk;
    const QString first = desk.addReceipt();
    const QString second = desk.addReceipt();
    ReceiptPosting posting = desk.posting();
    // Without the working settings there are no heads to rebuild the counters from.
    QVERIFY(desk.clinic.exec(QStringLiteral("delete from sevrsys")));
    const ReceiptResult r = posting.deleteReceipt(second);
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{receipt_text::kRenumberFailed});
    // The delete went with the counters: both as they were.
    QCOMPARE(Codes(desk.clinic, QStringLiteral("order0"), QStringLiteral("inv_no")),
             (QStringList{first, second}));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), second);
}

// Editing (isNew false) a receipt whose row is gone is refused with kTicketGone and inserts no row
// in its place.
void TestReceiptPosting::editingAReceiptDeletedElsewhere() {
    StockDesk desk;
    ReceiptHeader h = StockDesk::header();
    h.invNo = desk.addReceipt();
    QVERIFY(desk.clinic.exec(QStringLiteral("delete from order0")));
    const ReceiptResult r = desk.posting().saveHeader(false, h);
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{ticket_text::kTicketGone});
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order0")), 0);
}

// Static helpers used for display and keys, called without a fixture.
void TestReceiptPosting::displayHelpers() {
    // The number is split after the four-character prefix and after the type digit: AB01-3-000042.
    QCOMPARE(DashedVoucherNumber(QStringLiteral("AB013000042")), QStringLiteral("AB01-3-000042"));
    QCOMPARE(ReceiptTimeText(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    QCOMPARE(ReceiptTimeText(QTime(17, 45, 0)), QStringLiteral("17:45:00"));
    // The first argument is a date, from which "56" and "01" come, then the type "3" and the
    // supplier S01.
    QCOMPARE(
        ReceiptBillingKey(QStringLiteral("15/01/2556"), QStringLiteral("3"), QStringLiteral("S01")),
        QStringLiteral("56013S01"));
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestReceiptPosting)
#include "test_receipt_posting.moc"
