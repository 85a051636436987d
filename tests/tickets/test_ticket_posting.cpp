// What a visit or counter sale writes: the header row with its number and
// totals, lines under the stock rule, and the deletes.

#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"
#include "tickets/stock_rule.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A clinic with a doctor (commission 20 %), an employee (5 %), the flat-rate
// series started at CLN01000000 and the value added tax one at CLV02000000.
struct Desk {
    // The clinic is the first member, so it exists before the constructor body writes settings
    // into it.
    TempClinic clinic;

    // taxSetting goes into sevrsys.f_per1: "0" gives the flat-rate system and the CLN01 series,
    // "1" value added tax and CLV02, as the totals cases and CLV02000001 below show.
    explicit Desk(const QString& taxSetting = QStringLiteral("0")) {
        clinic.exec(QStringLiteral("update sevrsys set f_per1 = :f"),
                    {{QStringLiteral("f"), taxSetting}});
        clinic.exec(
            QStringLiteral("update que set que_srv_n = 'CLN01000000', que_srv_v = 'CLV02000000'"));
        // of_no 07 is copied into each header row's of_no column.
        clinic.exec(QStringLiteral("update kelsys set of_no = '07'"));
        // Doctor D1 at 20 % is found by name for visits; employee E1 at 5 % for counter sales, as
        // visitsAndSalesShareTheSeries shows.
        clinic.exec(QString::fromUtf8(
            "insert into maker (mak_no, mak_name, mak_com) values ('D1', 'หมอสมชาย', 20)"));
        clinic.exec(QString::fromUtf8(
            "insert into sale (sale_no, sale_name, sale_com) values ('E1', 'พนักงานนิด', 5)"));
    }

    // Loads the settings afresh on each call, so changes made to the clinic beforehand are seen; a
    // failed load only warns, and the posting gets the settings as a default TicketSettings leaves
    // them.
    TicketPosting posting(const TicketKind& kind = VisitTicketKind()) {
        TicketSettings settings;
        QString error;
        if (!LoadTicketSettings(clinic.db, &settings, &error))
            qWarning("%s", qPrintable(error));
        return TicketPosting(clinic.db, kind, settings);
    }

    // The column name is pasted into the SQL, so callers pass only names written in this file; a
    // null column reads back as a null QVariant, as the app_date check relies on.
    QVariant column(const QString& servNo, const QString& column) {
        return clinic.scalar(
            QStringLiteral("select %1 from service where serv_no = :s").arg(column),
            {{QStringLiteral("s"), servNo}});
    }
};

// A visit header with each text field filled, so newVisitRowHoldsEveryColumn can find each one in
// its column; the seller is doctor D1's name.
TicketHeader visitHeader() {
    TicketHeader h;
    h.date = QStringLiteral("15/06/2567");
    h.custNo = QStringLiteral("00042");
    h.custName = QString::fromUtf8("ถุงทอง");
    h.custOwner = QString::fromUtf8("นางสาวมาลี ศรีสุข");
    // The card holder equals the owner, so both columns expect the same text.
    h.custCard = h.custOwner;
    h.credit = QString::fromUtf8("สด");
    h.dueDate = QStringLiteral("15/06/2567");
    h.seller = QString::fromUtf8("หมอสมชาย");
    h.damage = QString::fromUtf8("ไม่กินอาหาร");
    h.sickness = QString::fromUtf8("ลำไส้อักเสบ");
    h.sickGroup = QStringLiteral("02");
    h.rem = QString::fromUtf8("ให้น้ำเกลือ");
    h.rem2 = QString::fromUtf8("อาเจียน ถ่ายเหลว");
    return h;
}

// A line whose name is its code; discount and VAT rate default to 0, so a bare call gives qty ×
// price with no tax.
TicketLine line(const QString& code, double qty, double price, double disc = 0,
                double taxRate = 0) {
    TicketLine l;
    l.code = code;
    l.name = code;
    l.qty = qty;
    l.price = price;
    l.discPercent = disc;
    l.taxRate = taxRate;
    l.unit = QString::fromUtf8("เม็ด");
    return l;
}

} // namespace

class TestTicketPosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newVisitRowHoldsEveryColumn();
    void visitsAndSalesShareTheSeries();
    void editKeepsTheNumberAndRewritesTheRow();
    void headerRefusals_data();
    void headerRefusals();
    void totalsInBothTaxSystems_data();
    void totalsInBothTaxSystems();
    void eachLineIsTakenToFourDecimalsBeforeAdding_data();
    void eachLineIsTakenToFourDecimalsBeforeAdding();
    void billDiscountStaysWithinTheSum_data();
    void billDiscountStaysWithinTheSum();
    void unknownDoctorSavesWithoutCodeOrShare();
    void stockRuleDecidesALine();
    void openingQuantityCountsOnceInTheDefaultLot_data();
    void openingQuantityCountsOnceInTheDefaultLot();
    void lineChangesRewriteTheHeaderTotals();
    void badLinesWriteNothing_data();
    void badLinesWriteNothing();
    void returnsGiveStockBack();
    void deletingAVisit();
    void editingAVisitDeletedElsewhere();
    void firstNumberStoredAlreadyIsNamed();
    void anotherComputersLockGivesTheLockMessages();
};

// Saves one new visit and reads back each column of its row by name, so a column filled
// differently by saveHeader fails with its own name.
void TestTicketPosting::newVisitRowHoldsEveryColumn() {
    Desk desk;
    QVERIFY2(desk.clinic.isValid(), qPrintable(desk.clinic.error()));
    TicketPosting posting = desk.posting();
    const PostingResult r = posting.saveHeader(true, visitHeader());
    QVERIFY2(r.ok, qPrintable(r.message + r.error));
    // The flat-rate counter stood at CLN01000000, so the first number is one higher, and the
    // counter moves to it in the same save.
    QCOMPARE(r.servNo, QStringLiteral("CLN01000001"));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), r.servNo);
    // maker_no and maker_perc come from the doctor row found by the seller's name; sum, total and
    // the doctor's share are 0 while no line exists.
    const QList<QPair<QString, QVariant>> expected = {
        {"pbill", "67061" + QStringLiteral("00042")},
        {"of_no", "07"},
        {"serv_date", "15/06/2567"},
        {"cust_no", "00042"},
        {"cust_name", QString::fromUtf8("ถุงทอง")},
        {"cust_owner", QString::fromUtf8("นางสาวมาลี ศรีสุข")},
        {"cust_card", QString::fromUtf8("นางสาวมาลี ศรีสุข")},
        {"cust_cre", QString::fromUtf8("สด")},
        {"discount", 0.0},
        {"sdisc", 0.0},
        {"tax", 0},
        {"stax", 0.0},
        {"damage", QString::fromUtf8("ไม่กินอาหาร")},
        {"sickness", QString::fromUtf8("ลำไส้อักเสบ")},
        {"sick_group", "02"},
        {"recieve_no", ""},
        {"eval_date", ""},
        {"fini_date", ""},
        {"recv_date", ""},
        {"maker_no", "D1"},
        {"maker_name", QString::fromUtf8("หมอสมชาย")},
        {"maker_perc", 20.0},
        {"for_maker", 0.0},
        {"due_date", "15/06/2567"},
        {"sum", 0.0},
        {"total", 0.0},
        {"process", 2},
        {"rem", QString::fromUtf8("ให้น้ำเกลือ")},
        {"rem2", QString::fromUtf8("อาเจียน ถ่ายเหลว")},
        {"earnest", 0.0},
        {"service", 0.0},
        {"spart", 0.0},
        {"fp", ""},
        {"f_ok", ""},
        {"fg_ok", 1},
        {"warn_term", ""},
        {"warn_date", ""},
        {"spr_no", "0"},
        {"type_business", "1"},
    };
    for (const auto& [column, value] : expected) {
        QString why;
        QVERIFY2(SameStoredValue(desk.column(r.servNo, column), value, &why),
                 qPrintable(column + ": " + why));
    }
    // The appointment columns are not the header's.
    QVERIFY(desk.column(r.servNo, QStringLiteral("app_date")).isNull());
}

// Visits and counter sales draw from one counter, que_srv_n: from 999 the visit gets 1000 and the
// sale 1001, while type_business keeps them apart for browsing.
void TestTicketPosting::visitsAndSalesShareTheSeries() {
    Desk desk;
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000999'")));
    TicketPosting visits = desk.posting();
    TicketPosting sales = desk.posting(CounterSaleTicketKind());
    TicketHeader sale = visitHeader();
    sale.seller = QString::fromUtf8("พนักงานนิด");
    sale.credit = QStringLiteral("30");
    const PostingResult v = visits.saveHeader(true, visitHeader());
    const PostingResult s = sales.saveHeader(true, sale);
    QVERIFY(v.ok && s.ok);
    QCOMPARE(v.servNo, QStringLiteral("CLN01001000"));
    QCOMPARE(s.servNo, QStringLiteral("CLN01001001"));
    QCOMPARE(desk.column(s.servNo, QStringLiteral("type_business")).toString(),
             QStringLiteral("2"));
    // For a sale the seller's name is found among employees, giving E1.
    QCOMPARE(desk.column(s.servNo, QStringLiteral("maker_no")).toString(), QStringLiteral("E1"));
    // fg_ok is 0 for the sale, where a new visit stores 1.
    QCOMPARE(desk.column(s.servNo, QStringLiteral("fg_ok")).toInt(), 0);
    // Each window browses only its own kind.
    QStringList keys;
    QString error;
    // With prefix CLN01 each kind's browseKeys returns only its own ticket, though both numbers
    // carry that prefix.
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind())
                .browseKeys(QStringLiteral("CLN01"), &keys, &error));
    QCOMPARE(keys, QStringList{v.servNo});
    QVERIFY(TicketStore(desk.clinic.db, CounterSaleTicketKind())
                .browseKeys(QStringLiteral("CLN01"), &keys, &error));
    QCOMPARE(keys, QStringList{s.servNo});
}

// An edit (saveHeader with false) must rewrite the same row under the same number, leave the
// counter alone, rebuild pbill from the new date and keep app_date, a column the header does not
// own.
void TestTicketPosting::editKeepsTheNumberAndRewritesTheRow() {
    Desk desk;
    TicketPosting posting = desk.posting();
    const PostingResult first = posting.saveHeader(true, visitHeader());
    QVERIFY(first.ok);
    TicketHeader changed = visitHeader();
    changed.servNo = first.servNo;
    changed.date = QStringLiteral("01/07/2567");
    changed.credit = QString::fromUtf8("30 ว.");
    // app_date is written outside the header so the edit can be shown to leave it.
    QVERIFY(desk.clinic.exec(QStringLiteral("update service set app_date = '05/07/2567'")));
    const PostingResult edit = posting.saveHeader(false, changed);
    QVERIFY2(edit.ok, qPrintable(edit.message));
    QCOMPARE(edit.servNo, first.servNo);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 1);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             first.servNo);
    // 15/06/2567 gave 67061…, 01/07/2567 gives 67071…: pbill follows the date.
    QCOMPARE(desk.column(first.servNo, QStringLiteral("pbill")).toString(),
             QStringLiteral("6707100042"));
    // An edited visit stores fg_ok 0, where the new one stored 1.
    QCOMPARE(desk.column(first.servNo, QStringLiteral("fg_ok")).toInt(), 0);
    QCOMPARE(desk.column(first.servNo, QStringLiteral("app_date")).toString(),
             QStringLiteral("05/07/2567"));
}

// Each row gives a seller and date that checkHeader refuses, with the exact message expected.
void TestTicketPosting::headerRefusals_data() {
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    const QString wrongDate = ticket_text::kDateWrong;
    QTest::newRow("no doctor") << ""
                               << "15/06/2567" << QString::fromUtf8(" ขาดข้อมูลแพทย์...");
    QTest::newRow("blank date") << QString::fromUtf8("หมอสมชาย") << "  /  /    " << wrongDate;
    // 31/02 has the right shape but is no real day.
    QTest::newRow("31 February") << QString::fromUtf8("หมอสมชาย") << "31/02/2567" << wrongDate;
    QTest::newRow("letters") << QString::fromUtf8("หมอสมชาย") << "ab/cd/efgh" << wrongDate;
    QTest::newRow("day 00") << QString::fromUtf8("หมอสมชาย") << "00/06/2567"
                            << QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...");
    // 2024 is refused; 2567 in the example is 2024 + 543.
    QTest::newRow("Christian year")
        << QString::fromUtf8("หมอสมชาย") << "15/06/2024"
        << QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...");
}

// checkHeader alone and saveHeader must give the same message, and a refused save writes no row
// and leaves the counter at CLN01000000.
void TestTicketPosting::headerRefusals() {
    QFETCH(QString, seller);
    QFETCH(QString, date);
    QFETCH(QString, message);
    Desk desk;
    TicketHeader h = visitHeader();
    h.seller = seller;
    h.date = date;
    TicketPosting posting = desk.posting();
    QCOMPARE(posting.checkHeader(h).message, message);
    const PostingResult r = posting.saveHeader(true, h);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, message);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 0);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("CLN01000000"));
}

void TestTicketPosting::totalsInBothTaxSystems_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<double>("billDiscount");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("sdisc");
    QTest::addColumn<double>("stax");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("tax");
    // Lines: 100 at 7 % VAT and 50.25 without VAT; the doctor takes 20 %.
    QTest::newRow("flat-rate") << "0" << 10.0 << 150.25 << 10.0 << 0.0 << 140.25 << 28.05 << 0;
    // VAT is 7 on the 100 only, total 157.25; the share is 20 % of 150.25 = 30.05, taken before
    // tax.
    QTest::newRow("value added tax") << "1" << 0.0 << 150.25 << 0.0 << 7.0 << 157.25 << 30.05 << 7;
    // Discounting the whole sum leaves total and share at 0.
    QTest::newRow("discount of the whole sum")
        << "0" << 150.25 << 150.25 << 150.25 << 0.0 << 0.0 << 0.0 << 0;
}

void TestTicketPosting::totalsInBothTaxSystems() {
    QFETCH(QString, taxSetting);
    QFETCH(double, billDiscount);
    QFETCH(double, sum);
    QFETCH(double, sdisc);
    QFETCH(double, stax);
    QFETCH(double, total);
    QFETCH(double, share);
    QFETCH(int, tax);
    // FEE and PAD do not count stock, so no receipt is needed for the lines below.
    Desk desk(taxSetting);
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("PAD"), QString::fromUtf8("สำลี"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    TicketHeader h = visitHeader();
    const PostingResult saved = posting.saveHeader(true, h);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    QVERIFY(posting.saveLine(saved.servNo, line(QStringLiteral("FEE"), 1, 100, 0, 7), {}).ok);
    QVERIFY(posting.saveLine(saved.servNo, line(QStringLiteral("PAD"), 2, 25.125, 0, 0), {}).ok);
    // The discount is given once there are lines; the header save computes
    // the totals again from the stored lines.
    h.servNo = saved.servNo;
    h.discount = billDiscount;
    // Saved as an edit, so the header's totals are worked out again with the discount over the two
    // stored lines.
    const PostingResult edited = posting.saveHeader(false, h);
    QVERIFY2(edited.ok, qPrintable(edited.message));
    // Compared within 1e-9, since sums such as 140.25 and 28.05 come out of double arithmetic.
    const auto check = [&](const char* column, double value) {
        const double stored = desk.column(saved.servNo, QString::fromLatin1(column)).toDouble();
        QVERIFY2(qAbs(stored - value) < 1e-9,
                 qPrintable(QStringLiteral("%1 = %2").arg(column).arg(stored)));
    };
    check("sum", sum);
    check("sdisc", sdisc);
    check("stax", stax);
    check("total", total);
    check("for_maker", share);
    // The tax column holds the rate as a whole number: 7 under value added tax, 0 under flat rate.
    QCOMPARE(desk.column(saved.servNo, QStringLiteral("tax")).toInt(), tax);
}

// Each row lists lines as {qty, price, discount %, VAT rate} with the header's expected sum, stax
// and total.
void TestTicketPosting::eachLineIsTakenToFourDecimalsBeforeAdding_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<QList<QList<double>>>("lines"); // qty, price, discount %, VAT rate
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("stax");
    QTest::addColumn<double>("total");
    // Worked by hand: each net to four decimals (half away from zero), then
    // added. Adding first would give 1.00005, 1.00002, 0.99999, 0.66665, 0.0005.
    const QList<double> third = {1, 0.33335, 0, 0};
    // 0.33335 rounds to 0.3334; three give 1.0002.
    QTest::newRow("halves rounded up, line by line")
        << "0" << QList<QList<double>>{third, third, third} << 1.0002 << 0.0 << 1.0002;
    // 0.33334 rounds to 0.3333; three give 0.9999.
    QTest::newRow("below half rounded down")
        << "0" << QList<QList<double>>(3, {1, 0.33334, 0, 0}) << 0.9999 << 0.0 << 0.9999;
    // 0.99999 less 50 % is 0.499995, rounded to 0.5; two give 1.0.
    QTest::newRow("the discounted net is rounded")
        << "0" << QList<QList<double>>(2, {1, 0.99999, 50, 0}) << 1.0 << 0.0 << 1.0;
    // −0.33335 rounds to −0.3334, so 1 − 0.3334 = 0.6666.
    QTest::newRow("a return rounds away from zero")
        << "0" << QList<QList<double>>{{1, 1, 0, 0}, {-1, 0.33335, 0, 0}} << 0.6666 << 0.0
        << 0.6666;
    // Each 0.00005 rounds to 0.0001; ten give 0.001, not 0.0005.
    QTest::newRow("ten half units")
        << "0" << QList<QList<double>>(10, {1, 0.00005, 0, 0}) << 0.001 << 0.0 << 0.001;
    // VAT on each rounded net: 3 × 0.3334 × 7 % = 0.070014.
    QTest::newRow("value added tax on the rounded nets")
        << "1" << QList<QList<double>>(3, {1, 0.33335, 0, 7}) << 1.0002 << 0.070014 << 1.070214;
}

// Saves each row's lines one by one on a single visit, then reads the header totals the line saves
// rewrote.
void TestTicketPosting::eachLineIsTakenToFourDecimalsBeforeAdding() {
    QFETCH(QString, taxSetting);
    QFETCH(QList<QList<double>>, lines);
    QFETCH(double, sum);
    QFETCH(double, stax);
    QFETCH(double, total);
    Desk desk(taxSetting);
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    QVERIFY(!visit.isEmpty());
    for (const QList<double>& l : lines)
        QVERIFY(
            posting.saveLine(visit, line(QStringLiteral("FEE"), l[0], l[1], l[2], l[3]), {}).ok);
    for (const auto& [column, value] :
         QList<QPair<QString, double>>{{"sum", sum}, {"stax", stax}, {"total", total}}) {
        const double stored = desk.column(visit, column).toDouble();
        // Printed to 17 significant digits so a failure shows the stored double exactly.
        QVERIFY2(qAbs(stored - value) < 1e-9,
                 qPrintable(QStringLiteral("%1 = %2").arg(column).arg(stored, 0, 'g', 17)));
    }
}

// A new visit's sum is 0, so any discount is over it; 150.5 is above the lines' 150.25; −1 is
// refused as negative.
void TestTicketPosting::billDiscountStaysWithinTheSum_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("message");
    QTest::newRow("a new visit has no sum yet")
        << true << 10.0 << ticket_text::kBillDiscountOverSum;
    QTest::newRow("more than the lines' sum")
        << false << 150.5 << ticket_text::kBillDiscountOverSum;
    QTest::newRow("negative") << false << -1.0 << ticket_text::kNegativeBillDiscount;
}

void TestTicketPosting::billDiscountStaysWithinTheSum() {
    QFETCH(bool, adding);
    QFETCH(double, discount);
    QFETCH(QString, message);
    Desk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    TicketHeader h = visitHeader();
    h.servNo = posting.saveHeader(true, h).servNo;
    QVERIFY(posting.saveLine(h.servNo, line(QStringLiteral("FEE"), 1, 100), {}).ok);
    QVERIFY(posting.saveLine(h.servNo, line(QStringLiteral("FEE"), 1, 50.25), {}).ok);

    // The copy is refused while h keeps the saved number for the checks after.
    TicketHeader refusedHeader = h;
    refusedHeader.discount = discount;
    // Clearing the number makes it a new visit, whose sum starts at 0.
    if (adding)
        refusedHeader.servNo.clear();
    QCOMPARE(posting.checkHeader(refusedHeader).message, message);
    QCOMPARE(posting.saveHeader(adding, refusedHeader).message, message);
    // A refusal writes nothing: still one visit, counter at its number, discount still 0.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 1);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), h.servNo);
    QCOMPARE(desk.column(h.servNo, QStringLiteral("discount")).toDouble(), 0.0);

    // The whole sum is the most; a line deleted afterwards leaves the
    // discount above the sum, and the doctor's share at nothing, not below.
    h.discount = 150.25;
    // 150.25, the whole sum, is the most accepted.
    QVERIFY(posting.saveHeader(false, h).ok);
    QList<TicketLine> lines;
    QString error;
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind()).loadLines(h.servNo, &lines, &error));
    // Removing the 100 line leaves sum 50.25 and total 50.25 − 150.25 = −100.
    QVERIFY(posting.deleteLine(h.servNo, lines.first().id).ok);
    QCOMPARE(desk.column(h.servNo, QStringLiteral("total")).toDouble(), -100.0);
    // The share would be 20 % of −100; it is held at 0.
    QCOMPARE(desk.column(h.servNo, QStringLiteral("for_maker")).toDouble(), 0.0);
}

// A seller not found among doctors still saves: empty maker_no, 0 % and the typed name kept.
void TestTicketPosting::unknownDoctorSavesWithoutCodeOrShare() {
    Desk desk;
    TicketHeader h = visitHeader();
    h.seller = QString::fromUtf8("หมอที่ลาออกแล้ว");
    const PostingResult r = desk.posting().saveHeader(true, h);
    QVERIFY(r.ok);
    QCOMPARE(desk.column(r.servNo, QStringLiteral("maker_no")).toString(), QString());
    QCOMPARE(desk.column(r.servNo, QStringLiteral("maker_perc")).toDouble(), 0.0);
    QCOMPARE(desk.column(r.servNo, QStringLiteral("maker_name")).toString(), h.seller);
}

// Walks one lot through a take, an edit and a delete, checking the available quantity after each.
void TestTicketPosting::stockRuleDecidesALine() {
    Desk desk;
    // No opening quantity, 5 received, 2 already used: 3 left in lot L1.
    QVERIFY(InsertProduct(
        desk.clinic, QStringLiteral("AMX"), QString::fromUtf8("อะม็อกซี่"),
        {{QStringLiteral("PRO_TOTAL"), 0}, {QStringLiteral("LOT_DEFAULT"), QStringLiteral("L1")}}));
    QVERIFY(InsertReceipt(desk.clinic, QStringLiteral("AMX"), QStringLiteral("L1"), 5));
    QVERIFY(InsertIssue(desk.clinic, QStringLiteral("AMX"), QStringLiteral("L1"), 2));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    TicketLine amx = line(QStringLiteral("AMX"), 4, 10);
    amx.lot = QStringLiteral("L1");
    // 4 wanted with 3 left is refused, and focus names the quantity box for the window.
    PostingResult r = posting.saveLine(visit, amx, {});
    QCOMPARE(r.message, ticket_text::kShort);
    QCOMPARE(r.focus, QStringLiteral("qty"));
    amx.qty = 3; // exactly what is left
    QVERIFY(posting.saveLine(visit, amx, {}).ok);
    QCOMPARE(
        AvailableQuantity(desk.clinic.db, QStringLiteral("AMX"), QStringLiteral("L1")).value_or(-1),
        0.0);
    // The accepted line records stk_post 1: it took stock.
    QCOMPARE(desk.clinic
                 .scalar(QStringLiteral("select stk_post from service1 where serv_no = :s"),
                         {{QStringLiteral("s"), visit}})
                 .toDouble(),
             1.0);

    // Editing that line: its own 3 count as available again.
    QList<TicketLine> lines;
    QString error;
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind()).loadLines(visit, &lines, &error));
    // The earlier issue of 2 sits in the same visit; ours is the last line.
    QCOMPARE(lines.last().qty, 3.0);
    // EditedLine holds the line's id, code, lot and quantity before the change; with it the save
    // counts that 3 as available again, 0 + 3 = 3.
    const EditedLine edited{lines.last().id, QStringLiteral("AMX"), QStringLiteral("L1"), 3};
    amx.qty = 4;
    // 4 is still above 3.
    QCOMPARE(posting.saveLine(visit, amx, edited).message, ticket_text::kShort);
    amx.qty = 2;
    // 2 leaves 3 − 2 = 1 in the lot.
    QVERIFY(posting.saveLine(visit, amx, edited).ok);
    QCOMPARE(
        AvailableQuantity(desk.clinic.db, QStringLiteral("AMX"), QStringLiteral("L1")).value_or(-1),
        1.0);

    // Deleting it gives the stock back.
    QVERIFY(posting.deleteLine(visit, edited.id).ok);
    QCOMPARE(
        AvailableQuantity(desk.clinic.db, QStringLiteral("AMX"), QStringLiteral("L1")).value_or(-1),
        3.0);

    // A product that does not count stock is never checked and not posted.
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    // 50 of a product that does not count stock pass with nothing received.
    QVERIFY(posting.saveLine(visit, line(QStringLiteral("FEE"), 50, 200), {}).ok);
    // stk_post 0 and cut_stock 0 joined give "00".
    QCOMPARE(
        desk.clinic
            .scalar(QStringLiteral(
                "select cast(stk_post as integer) || cut_stock from service1 where spr_no = 'FEE'"))
            .toString(),
        QStringLiteral("00"));
}

// Each row names the default lot and the one lot whose line of 5 should pass against the opening
// quantity of 5.
void TestTicketPosting::openingQuantityCountsOnceInTheDefaultLot_data() {
    QTest::addColumn<QString>("defaultLot");
    QTest::addColumn<QString>("taken"); // the lot whose line of 5 is accepted
    QTest::newRow("first lot the default") << "L1"
                                           << "L1";
    QTest::newRow("last lot the default") << "L3"
                                          << "L3";
    QTest::newRow("no default lot: none of them") << ""
                                                  << "";
}

// With no receipts, a line of 5 is accepted only in the default lot; with no default lot every lot
// is short.
void TestTicketPosting::openingQuantityCountsOnceInTheDefaultLot() {
    QFETCH(QString, defaultLot);
    QFETCH(QString, taken);
    Desk desk;
    // An opening quantity of 5 and nothing received.
    QVERIFY(InsertProduct(
        desk.clinic, QStringLiteral("AMX"), QString::fromUtf8("อะม็อกซี่"),
        {{QStringLiteral("PRO_TOTAL"), 5}, {QStringLiteral("LOT_DEFAULT"), defaultLot}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    for (const QString& lot : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}) {
        TicketLine amx = line(QStringLiteral("AMX"), 5, 10);
        amx.lot = lot;
        const PostingResult r = posting.saveLine(visit, amx, {});
        QVERIFY2(r.ok == (lot == taken), qPrintable(lot + QStringLiteral(": ") + r.message));
        if (!r.ok)
            QCOMPARE(r.message, ticket_text::kShort);
    }
    // 5 issued when a default lot took the line, 0 otherwise.
    const double issued =
        desk.clinic.scalar(QStringLiteral("select coalesce(sum(qty), 0) from service1")).toDouble();
    QCOMPARE(issued, taken.isEmpty() ? 0.0 : 5.0);

    // Another lot made the default afterwards does not bring the opening
    // quantity back: what was issued from it is gone.
    QVERIFY(desk.clinic.exec(QStringLiteral("update product set lot_default = 'L2'")));
    // If L1 or L3 took the 5, L2 as the new default shows 5 − 5 = 0, not 5; with nothing issued it
    // shows 5.
    QCOMPARE(
        AvailableQuantity(desk.clinic.db, QStringLiteral("AMX"), QStringLiteral("L2")).value_or(-1),
        5.0 - issued);
    // One more than that is refused as short.
    TicketLine more = line(QStringLiteral("AMX"), 5.0 - issued + 1, 10);
    more.lot = QStringLiteral("L2");
    QCOMPARE(posting.saveLine(visit, more, {}).message, ticket_text::kShort);
}

// Runs under value added tax, so the number comes from the CLV02 series.
void TestTicketPosting::lineChangesRewriteTheHeaderTotals() {
    Desk desk(QStringLiteral("1"));
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    QCOMPARE(visit, QStringLiteral("CLV02000001"));
    QVERIFY(posting.saveLine(visit, line(QStringLiteral("FEE"), 2, 100, 10, 7), {}).ok);
    // 2 × 100 less 10 % = 180, VAT 12.60; the doctor's 20 % of 180.
    QCOMPARE(desk.column(visit, QStringLiteral("sum")).toDouble(), 180.0);
    QVERIFY(qAbs(desk.column(visit, QStringLiteral("stax")).toDouble() - 12.6) < 1e-9);
    QVERIFY(qAbs(desk.column(visit, QStringLiteral("total")).toDouble() - 192.6) < 1e-9);
    QCOMPARE(desk.column(visit, QStringLiteral("for_maker")).toDouble(), 36.0);
    // The line row stores its own tax and total, 12.6 and 192.6, in the same save.
    QCOMPARE(
        desk.clinic.scalar(QStringLiteral("select tax || '/' || total from service1")).toString(),
        QStringLiteral("12.6/192.6"));
    QList<TicketLine> lines;
    QString error;
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind()).loadLines(visit, &lines, &error));
    // Deleting the only line rewrites the header totals to 0.
    QVERIFY(posting.deleteLine(visit, lines.first().id).ok);
    QCOMPARE(desk.column(visit, QStringLiteral("sum")).toDouble(), 0.0);
    QCOMPARE(desk.column(visit, QStringLiteral("total")).toDouble(), 0.0);
    QCOMPARE(desk.column(visit, QStringLiteral("for_maker")).toDouble(), 0.0);
}

// Each row is a line saveLine must refuse; visitGone deletes the header first.
void TestTicketPosting::badLinesWriteNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("disc");
    QTest::addColumn<bool>("visitGone");
    QTest::addColumn<QString>("message");
    QTest::newRow("no product") << "" << 1.0 << 10.0 << 0.0 << false << ticket_text::kNoProduct;
    QTest::newRow("not a number") << "FEE" << qQNaN() << 10.0 << 0.0 << false
                                  << ticket_text::kBadNumber;
    QTest::newRow("negative discount")
        << "FEE" << 1.0 << 10.0 << -5.0 << false << ticket_text::kBadDiscountPercent;
    // Price and discount both 150: a discount above 100 % is refused.
    QTest::newRow("150 % typed for 15 %")
        << "FEE" << 1.0 << 150.0 << 150.0 << false << ticket_text::kBadDiscountPercent;
    // GONE was never inserted, so the product is missing at save time.
    QTest::newRow("product deleted meanwhile")
        << "GONE" << 1.0 << 10.0 << 0.0 << false << ticket_text::kProductGone;
    // The header is deleted after its number was taken, so the line has no visit to go under.
    QTest::newRow("visit deleted meanwhile")
        << "FEE" << 1.0 << 10.0 << 0.0 << true << ticket_text::kTicketGone;
}

void TestTicketPosting::badLinesWriteNothing() {
    QFETCH(QString, code);
    QFETCH(double, qty);
    QFETCH(double, price);
    QFETCH(double, disc);
    QFETCH(bool, visitGone);
    QFETCH(QString, message);
    Desk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    if (visitGone)
        QVERIFY(desk.clinic.exec(QStringLiteral("delete from service")));
    const PostingResult r = posting.saveLine(visit, line(code, qty, price, disc), {});
    QVERIFY(!r.ok);
    QCOMPARE(r.message, message);
    // None of the refusals leaves a line row.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service1")).toInt(), 0);
}

// A negative quantity is a return: it passes the stock rule and adds back to the lot; a negative
// price lowers the sum.
void TestTicketPosting::returnsGiveStockBack() {
    Desk desk;
    QVERIFY(InsertProduct(
        desk.clinic, QStringLiteral("AMX"), QString::fromUtf8("อะม็อกซี่"),
        {{QStringLiteral("PRO_TOTAL"), 0}, {QStringLiteral("LOT_DEFAULT"), QStringLiteral("L1")}}));
    QVERIFY(InsertReceipt(desk.clinic, QStringLiteral("AMX"), QStringLiteral("L1"), 5));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    TicketLine amx = line(QStringLiteral("AMX"), 5, 10);
    amx.lot = QStringLiteral("L1");
    // All 5 received go out, leaving 0.
    QVERIFY(posting.saveLine(visit, amx, {}).ok);
    // Two come back: a line of −2, counted by the stock rule.
    amx.qty = -2;
    const PostingResult back = posting.saveLine(visit, amx, {});
    QVERIFY2(back.ok, qPrintable(back.message));
    QCOMPARE(
        AvailableQuantity(desk.clinic.db, QStringLiteral("AMX"), QStringLiteral("L1")).value_or(-1),
        2.0);
    // The return is posted to stock like a sale: stk_post 1.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select stk_post from service1 where qty < 0"))
                 .toDouble(),
             1.0);
    // A price corrected downwards by a line of its own.
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    QVERIFY(posting.saveLine(visit, line(QStringLiteral("FEE"), 1, -15), {}).ok);
    // 50 − 20 − 15; the doctor's 20 %.
    QCOMPARE(desk.column(visit, QStringLiteral("sum")).toDouble(), 15.0);
    QCOMPARE(desk.column(visit, QStringLiteral("for_maker")).toDouble(), 3.0);
}

// A visit with lines cannot be deleted; once its lines are gone it is deleted with its own lap
// rows, and the counter keeps the later number.
void TestTicketPosting::deletingAVisit() {
    Desk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    const QString other = posting.saveHeader(true, visitHeader()).servNo;
    // One lap row on each visit, so the delete must choose by serv_no.
    QVERIFY(
        desk.clinic.exec(QStringLiteral("insert into lap (serv_no, lap_for) values (:s, 'CBC')"),
                         {{QStringLiteral("s"), visit}}));
    QVERIFY(desk.clinic.exec(QStringLiteral("insert into lap (serv_no, lap_for) values (:s, 'UA')"),
                             {{QStringLiteral("s"), other}}));
    QVERIFY(posting.saveLine(visit, line(QStringLiteral("FEE"), 1, 100), {}).ok);
    bool has = false;
    QString error;
    // hasLines reports the one FEE line, which is why deleteTicket answers kHasLines.
    QVERIFY(posting.hasLines(visit, &has, &error) && has);
    QCOMPARE(posting.deleteTicket(visit).message, ticket_text::kHasLines);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 2);

    QList<TicketLine> lines;
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind()).loadLines(visit, &lines, &error));
    QVERIFY(posting.deleteLine(visit, lines.first().id).ok);
    QVERIFY(posting.deleteTicket(visit).ok);
    QCOMPARE(desk.clinic
                 .scalar(QStringLiteral("select count(*) from service where serv_no = :s"),
                         {{QStringLiteral("s"), visit}})
                 .toInt(),
             0);
    // Its lab result goes with it; the other visit's stays.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from lap")).toInt(), 1);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select lap_for from lap")).toString(),
             QStringLiteral("UA"));
    // The number is not given back.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), other);
}

// An edit saved after the header was deleted elsewhere is refused with kTicketGone and does not
// bring the row back.
void TestTicketPosting::editingAVisitDeletedElsewhere() {
    Desk desk;
    TicketPosting posting = desk.posting();
    TicketHeader h = visitHeader();
    h.servNo = posting.saveHeader(true, h).servNo;
    QVERIFY(desk.clinic.exec(QStringLiteral("delete from service")));
    const PostingResult r = posting.saveHeader(false, h);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, ticket_text::kTicketGone);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 0);
}

// A number already stored is refused with a message naming it and the next running number.
void TestTicketPosting::firstNumberStoredAlreadyIsNamed() {
    Desk desk;
    TicketPosting posting = desk.posting();
    const QString first = posting.saveHeader(true, visitHeader()).servNo;
    QCOMPARE(first, QStringLiteral("CLN01000001"));
    // The prefix went elsewhere and came back: the series asks again.
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_srv_n = 'OLD01000009'")));
    // The third argument asks for running number 000001 after the counter moved to the OLD01
    // prefix; CLN01000001 exists, so the save is refused.
    const PostingResult r = posting.saveHeader(true, visitHeader(), QStringLiteral("000001"));
    QVERIFY(!r.ok);
    // The message names the stored CLN01000001 and offers 000002.
    QCOMPARE(r.message, VoucherTakenMessage(first, QStringLiteral("000002")));
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 1);
    // The refused save leaves the counter at OLD01000009.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(),
             QStringLiteral("OLD01000009"));
    // Asking for 000002 then saves as CLN01000002.
    QCOMPARE(posting.saveHeader(true, visitHeader(), QStringLiteral("000002")).servNo,
             QStringLiteral("CLN01000002"));
}

// While another connection holds the write lock past the 200 ms wait, each save and delete must
// fail with its own message and leave the database as it was.
void TestTicketPosting::anotherComputersLockGivesTheLockMessages() {
    Desk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("FEE"), QString::fromUtf8("ค่าตรวจ"),
                          {{QStringLiteral("CUT_STOCK"), QStringLiteral("0")}}));
    TicketPosting posting = desk.posting();
    const QString visit = posting.saveHeader(true, visitHeader()).servNo;
    QVERIFY(posting.saveLine(visit, line(QStringLiteral("FEE"), 1, 100), {}).ok);

    // Another computer holds the write lock for longer than this one waits.
    Database other(UniqueConnectionName());
    QString error;
    // A second connection to the same clinic, standing in for another computer.
    QVERIFY2(OpenTestDatabase(other, desk.clinic.target(), &error), qPrintable(error));
    // beginWrite takes the write lock on the second connection and holds it until the rollback
    // below.
    QVERIFY2(other.beginWrite(&error), qPrintable(error));
    // Only 200 ms of waiting, so each call gives up quickly on the lock.
    desk.clinic.db.setBusyTimeout(200);

    // Header saves report kCannotSave; line saves and deletes report kLineLocked; ticket deletes
    // report kDeleteFailed.
    QCOMPARE(posting.saveHeader(true, visitHeader()).message, ticket_text::kCannotSave);
    QCOMPARE(posting.saveLine(visit, line(QStringLiteral("FEE"), 1, 100), {}).message,
             ticket_text::kLineLocked);
    QList<TicketLine> lines;
    QVERIFY(TicketStore(desk.clinic.db, VisitTicketKind()).loadLines(visit, &lines, &error));
    QCOMPARE(posting.deleteLine(visit, lines.first().id).message, ticket_text::kLineLocked);
    QCOMPARE(posting.deleteTicket(visit).message, ticket_text::kDeleteFailed);
    // Releases the lock; nothing the refused calls attempted was kept.
    other.rollback();

    // Nothing half-written: one visit, one line, the counter at that visit.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), 1);
    // The line refused under the lock added no row.
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select count(*) from service1")).toInt(), 1);
    QCOMPARE(desk.clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), visit);
    // The header still carries the one line's 100.
    QCOMPARE(desk.column(visit, QStringLiteral("sum")).toDouble(), 100.0);
    // Once the lock is gone the same save goes through.
    QVERIFY(posting.saveHeader(true, visitHeader()).ok);
}

// GUI-less main: these cases use no widgets.
QTEST_GUILESS_MAIN(TestTicketPosting)
#include "test_ticket_posting.moc"
