// Receipt lines: the row a line writes, the lot rules that guard the stock,
// the supervisor's authority, the default lot, and what a visit sees after.

#include "data/passwords.h"
#include "stock_desk.h"
#include "tickets/stock_rule.h"
#include "tickets/ticket_posting.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A receipt of a product P1 (warranty 30 days, VAT 7) ready for lines.
struct LineDesk : StockDesk {
    // The number of the receipt the constructor opens; the tests add their lines to it.
    QString invNo;

    // taxSetting becomes the clinic's tax setting: "0" for flat rate and "1" for value added tax,
    // as the rows of newLineRowHoldsEveryColumn use it.
    explicit LineDesk(const QString& taxSetting = QStringLiteral("0")) : StockDesk(taxSetting) {
        // P1 starts with a stock of 3 (pro_total), which sits in its default lot, along with a
        // warranty term and a product group that the line row copies.
        InsertProduct(clinic, QStringLiteral("P1"), QStringLiteral("อะม็อกซี่"),
                      {{QStringLiteral("warn_term"), QStringLiteral("30 ว.")},
                       {QStringLiteral("pro_group"), QStringLiteral("A")},
                       {QStringLiteral("pro_total"), 3.0}});
        // P2 is stored with cut_stock "0", unlike P1, whose line rows store "1".
        InsertProduct(clinic, QStringLiteral("P2"), QStringLiteral("ผ้าก๊อซ"),
                      {{QStringLiteral("cut_stock"), QStringLiteral("0")}});
        invNo = addReceipt();
    }

    QStringList order1() {
        // All order1 rows as text, ordered by auto: a snapshot that proves a refused save wrote
        // nothing.
        return TableText(clinic, QStringLiteral("order1"), QStringLiteral("auto"));
    }
    double balance(const QString& code, const QString& lot) {
        // -999 stands for a lot with no balance at all, so it cannot be mistaken for 0 or for a
        // negative balance such as a return's -2.
        return LotBalance(clinic.db, code, lot).value_or(-999);
    }
};

ReceiptLineEntry edited(ReceiptLineEntry e, const QString& qty) {
    // Takes the entry by value, so the caller's entry stays unchanged for later edits.
    e.qty = qty;
    return e;
}

} // namespace

class TestReceiptLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newLineRowHoldsEveryColumn_data();
    void newLineRowHoldsEveryColumn();
    void aLineRaisesTheStockAVisitTakes();
    void lineRefusals_data();
    void lineRefusals();
    void reducingBelowWhatWasIssued_data();
    void reducingBelowWhatWasIssued();
    void deletingALineIssuedFrom();
    void movingALineToAnotherLotOrProduct_data();
    void movingALineToAnotherLotOrProduct();
    void editAndDeleteNeedAuthority();
    void supervisorCheck_data();
    void supervisorCheck();
    void defaultLotOnlyWhenAskedForOnAdd();
    void returnedGoodsAreANegativeLine();
    void buyingPriceIsTheLastReceivedLines();
};

void TestReceiptLines::newLineRowHoldsEveryColumn_data() {
    QTest::addColumn<QString>("taxSetting");
    QTest::addColumn<double>("tax");
    QTest::newRow("flat-rate") << "0" << 0.0;
    // Value added tax of 7 % on the line's price of 90 is 6.3.
    QTest::newRow("value added tax") << "1" << 6.3;
}

void TestReceiptLines::newLineRowHoldsEveryColumn() {
    QFETCH(QString, taxSetting);
    QFETCH(double, tax);
    LineDesk desk(taxSetting);
    QVERIFY2(!desk.invNo.isEmpty(), "no receipt");
    // The lot is given with spaces around it and stored trimmed as LOT-7; 2 × 50 less a discount
    // of 10 gives the price of 90.
    ReceiptLineEntry e = StockDesk::entry("P1", " LOT-7 ", 2, 50, 10);
    e.detail2 = QStringLiteral("หมดอายุ 2570");
    // std::nullopt adds a new line instead of editing one, and false leaves the product's default
    // lot as it was.
    const ReceiptResult r = desk.lines().saveLine(desk.invNo, e, std::nullopt, false,
                                                  LineEditAuthority(5), QDate(2013, 1, 15));
    QVERIFY2(r.ok, qPrintable(r.messages.join(u'|') + r.error));
    // The line just saved is taken as the row with the highest auto.
    const qint64 id =
        desk.clinic.scalar(QStringLiteral("select max(auto) from order1")).toLongLong();
    const QList<QPair<QString, QVariant>> expected = {
        {"inv_no", desk.invNo},     {"of_no", ""},      {"pro_no", "P1"},
        {"pro_name", "อะม็อกซี่"},     {"pro_group", "A"}, {"attrib", "LOT-7"},
        {"attrib2", "หมดอายุ 2570"}, {"pro_qty", 2.0},   {"pro_unit", "ขวด"},
        {"unit_price", 50.0},       {"earn", 1.0},      {"warn_date", "13/02/2556"},
        {"discount", 10.0},         {"v_status", "0"},  {"price", 90.0},
        {"s_price", 0.0},           {"fg_bill", 0},     {"p_bill", ""},
        {"tax_rate", 7.0},          {"tax", tax},       {"total", 90.0 + tax},
        {"cut_stock", "1"},         {"stk_post", 2.0},
    };
    // Each column is compared on its own, and a failure names the column and the reason.
    for (const auto& [column, value] : expected) {
        QString why;
        QVERIFY2(SameStoredValue(desk.line(id, column), value, &why),
                 qPrintable(column + QStringLiteral(": ") + why));
    }
}

void TestReceiptLines::aLineRaisesTheStockAVisitTakes() {
    LineDesk desk;
    // The opening stock of 3 sits in the default lot, which L9 is not yet.
    QCOMPARE(AvailableQuantity(desk.clinic.db, "P1", "L9").value_or(-1), 0.0);
    // true makes L9 the product's default lot, so the opening stock of 3 counts under it: 3 + 5 =
    // 8 available.
    const ReceiptResult r = desk.lines().saveLine(desk.invNo, StockDesk::entry("P1", "L9", 5),
                                                  std::nullopt, true, LineEditAuthority(1));
    QVERIFY(r.ok);
    QCOMPARE(AvailableQuantity(desk.clinic.db, "P1", "L9").value_or(-1), 8.0);
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), QStringLiteral("L9"));

    // A visit takes the default lot: all 8 may go, a ninth may not.
    QVERIFY(desk.clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'")));
    // The seller named on the visit header exists as a row of maker.
    QVERIFY(InsertRow(desk.clinic, QStringLiteral("maker"),
                      {{QStringLiteral("mak_no"), QStringLiteral("D1")},
                       {QStringLiteral("mak_name"), QStringLiteral("หมอ")}}));
    TicketSettings settings;
    QString error;
    QVERIFY(LoadTicketSettings(desk.clinic.db, &settings, &error));
    TicketPosting visit(desk.clinic.db, VisitTicketKind(), settings);
    TicketHeader h;
    h.date = QStringLiteral("15/06/2567");
    h.seller = QStringLiteral("หมอ");
    const PostingResult saved = visit.saveHeader(true, h);
    QVERIFY(saved.ok);
    TicketLine line;
    line.code = QStringLiteral("P1");
    line.lot = ProductColumn(desk.clinic, "P1", "lot_default").toString();
    line.qty = 9;
    // A ninth unit is refused with the shortage message; the eight that follow empty L9 exactly.
    QCOMPARE(visit.saveLine(saved.servNo, line, {}).message, ticket_text::kShort);
    line.qty = 8;
    QVERIFY(visit.saveLine(saved.servNo, line, {}).ok);
    QCOMPARE(AvailableQuantity(desk.clinic.db, "P1", "L9").value_or(-1), 0.0);
}

void TestReceiptLines::lineRefusals_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message");
    using namespace receipt_text;
    // Each row has exactly one fault, so the single expected message shows which check caught it.
    QTest::newRow("no lot") << "P1"
                            << "  "
                            << "1"
                            << "5"
                            << "0" << kNoLot;
    // L1 is already received for P1 in another receipt; the lot text is trimmed.
    QTest::newRow("lot received before") << "P1"
                                         << "L1 "
                                         << "1"
                                         << "5"
                                         << "0" << kDuplicateLot;
    // A quantity of "x" would fail as a number, yet the duplicate lot is reported, so the lot is
    // checked before the numbers.
    QTest::newRow("lot checked before numbers") << "P1"
                                                << "L1"
                                                << "x"
                                                << "5"
                                                << "0" << kDuplicateLot;
    // Exponent notation is not accepted as a quantity.
    QTest::newRow("quantity not a number") << "P1"
                                           << "L2"
                                           << "1e3"
                                           << "5"
                                           << "0" << kNumberInvalid;
    QTest::newRow("price empty") << "P1"
                                 << "L2"
                                 << "1"
                                 << ""
                                 << "0" << kNumberInvalid;
    QTest::newRow("discount not a number") << "P1"
                                           << "L2"
                                           << "1"
                                           << "5"
                                           << "%" << kNumberInvalid;
    // The discount is a percentage: values below 0 or above 100 are refused.
    QTest::newRow("negative discount") << "P1"
                                       << "L2"
                                       << "1"
                                       << "5"
                                       << "-1" << ticket_text::kBadDiscountPercent;
    QTest::newRow("discount over 100 %") << "P1"
                                         << "L2"
                                         << "1"
                                         << "5"
                                         << "150" << ticket_text::kBadDiscountPercent;
    // An empty code and an unknown code give different messages.
    QTest::newRow("no product taken") << ""
                                      << "L2"
                                      << "1"
                                      << "5"
                                      << "0" << ticket_text::kNoProduct;
    QTest::newRow("product gone") << "P404"
                                  << "L2"
                                  << "1"
                                  << "5"
                                  << "0" << ticket_text::kProductGone;
}

void TestReceiptLines::lineRefusals() {
    QFETCH(QString, code);
    QFETCH(QString, lot);
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, message);
    LineDesk desk;
    const QString other = desk.addReceipt();
    // Receives L1 for P1 on another receipt, so the duplicate-lot rows have a lot to collide with.
    QVERIFY(desk.addLine(other, StockDesk::entry("P1", "L1", 4)));
    const QStringList before = desk.order1();
    const QVariant total = desk.headerValue(desk.invNo, QStringLiteral("sum_total"));
    ReceiptLineEntry e = StockDesk::entry(code, lot, 1);
    e.qty = qty;
    e.price = price;
    e.discount = discount;
    const ReceiptResult r =
        desk.lines().saveLine(desk.invNo, e, std::nullopt, true, LineEditAuthority(1));
    QVERIFY(!r.ok);
    QCOMPARE(r.messages, QStringList{message});
    // A refusal leaves the lines, the receipt's sum_total and the default lot exactly as they
    // were.
    QCOMPARE(desk.order1(), before);
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("sum_total")), total);
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), QString());
}

void TestReceiptLines::reducingBelowWhatWasIssued_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("accepted");
    // The lot received 10 here and 5 elsewhere and issued 12: 3 are left, so
    // this line may shrink to 7 and no further.
    QTest::newRow("down to what is left") << "7" << true;
    // 6 would take the lot to 6 + 5 − 12 = −1.
    QTest::newRow("one below") << "6" << false;
    // 6.99 leaves −0.01, so even a fractional shortage is refused.
    QTest::newRow("a fraction below") << "6.99" << false;
    QTest::newRow("unchanged") << "10" << true;
    QTest::newRow("raised") << "20" << true;
}

void TestReceiptLines::reducingBelowWhatWasIssued() {
    QFETCH(QString, qty);
    QFETCH(bool, accepted);
    LineDesk desk;
    const ReceiptLineEntry e = StockDesk::entry("P1", "L1", 10, 50);
    const qint64 id = desk.addLine(desk.invNo, e);
    QVERIFY(id);
    QVERIFY(InsertReceipt(desk.clinic, "P1", "L1", 5));
    QVERIFY(InsertIssue(desk.clinic, "P1", "L1", 12));
    const ReceiptResult r =
        desk.lines().saveLine(desk.invNo, edited(e, qty), id, false, LineEditAuthority(2));
    QCOMPARE(r.ok, accepted);
    // A refused edit keeps the quantity of 10.
    QCOMPARE(desk.line(id, QStringLiteral("pro_qty")).toDouble(), accepted ? qty.toDouble() : 10.0);
    if (!accepted)
        QCOMPARE(r.messages, QStringList{ticket_text::kShort});
    // The totals follow the line in the same save.
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("total")).toDouble(),
             desk.line(id, QStringLiteral("pro_qty")).toDouble() * 50);
    // Whatever the outcome, the lot never ends below zero.
    QVERIFY(desk.balance("P1", "L1") >= 0);
}

void TestReceiptLines::deletingALineIssuedFrom() {
    LineDesk desk;
    const qint64 mine = desk.addLine(desk.invNo, StockDesk::entry("P1", "L1", 10, 50));
    // P2's line uses lot L1 too, but the issue below is against P1's L1 only.
    const qint64 plain = desk.addLine(desk.invNo, StockDesk::entry("P2", "L1", 1, 20));
    QVERIFY(mine && plain);
    const QString other = desk.addReceipt();
    const qint64 theirs = desk.addLine(other, StockDesk::entry("P1", "L2", 5));
    QVERIFY(theirs);
    // 6 are issued from P1/L1, so deleting the 10 received would leave −6.
    QVERIFY(InsertIssue(desk.clinic, "P1", "L1", 6));
    ReceiptLinePosting lines = desk.lines();
    const LineEditAuthority boss(1);
    // 6 of this line's 10 are gone: it may not be deleted.
    QCOMPARE(lines.checkDelete(desk.invNo, mine, boss).messages, QStringList{ticket_text::kShort});
    // checkDelete only asks; deleteLine gives the same refusal, and the line keeps its 10.
    QCOMPARE(lines.deleteLine(desk.invNo, mine, boss).messages, QStringList{ticket_text::kShort});
    QCOMPARE(desk.line(mine, QStringLiteral("pro_qty")).toDouble(), 10.0);
    // A line of a lot nothing was issued from goes, and the totals follow.
    QVERIFY(lines.checkDelete(desk.invNo, plain, boss).ok);
    QVERIFY(lines.deleteLine(desk.invNo, plain, boss).ok);
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order1")), 2);
    // What remains is the P1 line of 10 × 50 = 500.
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("total")).toDouble(), 500.0);
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("sum_total")).toDouble(), 500.0);
    // A line of another receipt is not this receipt's to delete.
    QCOMPARE(lines.deleteLine(desk.invNo, theirs, boss).messages,
             QStringList{ticket_text::kLineGone});
    QCOMPARE(RowCount(desk.clinic, QStringLiteral("order1")), 2);
}

void TestReceiptLines::movingALineToAnotherLotOrProduct_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<double>("issued"); // from the line's old lot L1
    QTest::addColumn<QString>("message");
    // Each row moves the line of 10 received in P1/L1; the old lot loses those 10, so any issue
    // from it turns the move into a shortage.
    QTest::newRow("new lot, nothing issued") << "P1"
                                             << "L5" << 0.0 << QString();
    QTest::newRow("new lot, old lot issued from") << "P1"
                                                  << "L5" << 2.0 << ticket_text::kShort;
    QTest::newRow("lot another line has") << "P1"
                                          << "L2" << 0.0 << receipt_text::kDuplicateLot;
    // Lots are unique per product: P2 may take L1, which only P1 holds.
    QTest::newRow("other product, its lot free") << "P2"
                                                 << "L1" << 0.0 << QString();
    QTest::newRow("other product, old lot issued from") << "P2"
                                                        << "L1" << 1.0 << ticket_text::kShort;
    QTest::newRow("other product has the lot") << "P2"
                                               << "L3" << 0.0 << receipt_text::kDuplicateLot;
}

void TestReceiptLines::movingALineToAnotherLotOrProduct() {
    QFETCH(QString, code);
    QFETCH(QString, lot);
    QFETCH(double, issued);
    QFETCH(QString, message);
    LineDesk desk;
    const qint64 id = desk.addLine(desk.invNo, StockDesk::entry("P1", "L1", 10));
    QVERIFY(desk.addLine(desk.invNo, StockDesk::entry("P1", "L2", 1)));
    QVERIFY(desk.addLine(desk.invNo, StockDesk::entry("P2", "L3", 1)));
    if (issued > 0)
        QVERIFY(InsertIssue(desk.clinic, "P1", "L1", issued));
    const QStringList before = desk.order1();
    const ReceiptResult r = desk.lines().saveLine(desk.invNo, StockDesk::entry(code, lot, 10), id,
                                                  false, LineEditAuthority(3));
    if (message.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.messages.join(u'|')));
        QCOMPARE(desk.line(id, QStringLiteral("pro_no")).toString(), code);
        QCOMPARE(desk.line(id, QStringLiteral("attrib")).toString(), lot);
        // With the line moved away, nothing remains in P1/L1.
        QCOMPARE(desk.balance("P1", "L1"), 0.0);
    } else {
        QCOMPARE(r.messages, QStringList{message});
        QCOMPARE(desk.order1(), before);
    }
}

void TestReceiptLines::editAndDeleteNeedAuthority() {
    LineDesk desk;
    const ReceiptLineEntry e = StockDesk::entry("P1", "L1", 10);
    const qint64 id = desk.addLine(desk.invNo, e);
    const QStringList before = desk.order1();
    ReceiptLinePosting lines = desk.lines();
    const LineEditAuthority counter(4);
    // Level 4 is not granted, while levels 1 to 3 pass in these tests.
    QVERIFY(!counter.granted());
    // Adding needs none.
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "L2", 1), std::nullopt, false, counter)
            .ok);
    const QStringList added = desk.order1();
    // Editing an existing line needs authority, and so do checking and deleting it; none of these
    // refusals touch the rows left by the add.
    QCOMPARE(lines.saveLine(desk.invNo, edited(e, "12"), id, false, counter).messages,
             QStringList{receipt_text::kNeedsAuthority});
    QCOMPARE(lines.checkDelete(desk.invNo, id, counter).messages,
             QStringList{receipt_text::kNeedsAuthority});
    QCOMPARE(lines.deleteLine(desk.invNo, id, counter).messages,
             QStringList{receipt_text::kNeedsAuthority});
    QCOMPARE(desk.order1(), added);
    QCOMPARE(added.size(), before.size() + 1);
    // The same edit passes at level 3.
    QVERIFY(lines.saveLine(desk.invNo, edited(e, "12"), id, false, LineEditAuthority(3)).ok);
    QCOMPARE(desk.line(id, QStringLiteral("pro_qty")).toDouble(), 12.0);
}

void TestReceiptLines::supervisorCheck_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("granted");
    // Login names match regardless of case; passwords do not, as the wrong-password row shows.
    QTest::newRow("supervisor, name in capitals") << "SOMSRI"
                                                  << "old-pw" << true;
    // admin with 1234 is granted, although this test adds no row for it.
    QTest::newRow("administrator") << "admin"
                                   << "1234" << true;
    QTest::newRow("wrong password") << "somsri"
                                    << "OLD-PW" << false;
    QTest::newRow("level 4") << "nid"
                             << "pw4" << false;
    QTest::newRow("nobody") << ""
                            << "" << false;
}

void TestReceiptLines::supervisorCheck() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, granted);
    LineDesk desk;
    // A supervisor still on an old plain-text password, and a level-4 user.
    QVERIFY(InsertRow(desk.clinic, QStringLiteral("market"),
                      {{QStringLiteral("usrname"), QStringLiteral("somsri")},
                       {QStringLiteral("passwd"), QStringLiteral("old-pw")},
                       {QStringLiteral("ac1"), 2}}));
    QVERIFY(InsertRow(desk.clinic, QStringLiteral("market"),
                      {{QStringLiteral("usrname"), QStringLiteral("nid")},
                       {QStringLiteral("passwd"), HashPassword(QStringLiteral("pw4"))},
                       {QStringLiteral("ac1"), 4}}));
    // grant() checks the login and password against market and the user's level: ac1 2 passes,
    // while ac1 4 is refused.
    LineEditAuthority authority(5);
    QString message;
    QCOMPARE(authority.grant(desk.clinic.db, login, password, &message), granted);
    QCOMPARE(authority.granted(), granted);
    QCOMPARE(message, granted ? QString() : receipt_text::kNoAuthority);
    const QString stored =
        desk.clinic.scalar(QStringLiteral("select passwd from market where usrname = 'somsri'"))
            .toString();
    // The login's own check: a plain-text password that matched is hashed.
    QCOMPARE(IsPasswordHash(stored), login == QLatin1String("SOMSRI"));
    // withdraw() takes a granted authority back.
    authority.withdraw();
    QVERIFY(!authority.granted());
}

void TestReceiptLines::defaultLotOnlyWhenAskedForOnAdd() {
    LineDesk desk;
    ReceiptLinePosting lines = desk.lines();
    const LineEditAuthority boss(1);
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "L1", 1), std::nullopt, false, boss).ok);
    // Added with false, so no default lot is set.
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), QString());
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "L2", 1), std::nullopt, true, boss).ok);
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), QStringLiteral("L2"));
    // An edit never moves the default lot.
    const qint64 first =
        desk.clinic.scalar(QStringLiteral("select min(auto) from order1")).toLongLong();
    // The first line is edited with true, yet the default stays L2.
    QVERIFY(lines.saveLine(desk.invNo, StockDesk::entry("P1", "L1", 3), first, true, boss).ok);
    QCOMPARE(ProductColumn(desk.clinic, "P1", "lot_default").toString(), QStringLiteral("L2"));
}

void TestReceiptLines::returnedGoodsAreANegativeLine() {
    LineDesk desk;
    ReceiptLinePosting lines = desk.lines();
    const LineEditAuthority boss(1);
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "L1", 5), std::nullopt, true, boss).ok);
    // Two sent back to the supplier, under a lot of their own.
    const ReceiptResult r =
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "RET-1", -2), std::nullopt, false, boss);
    QVERIFY2(r.ok, qPrintable(r.messages.join(u'|') + r.error));
    QCOMPARE(desk.balance(QStringLiteral("P1"), QStringLiteral("RET-1")), -2.0);
    // Opening 3 + 5 received − 2 returned.
    QCOMPARE(AvailableQuantity(desk.clinic.db, "P1", "L1").value_or(-1), 6.0);
    // 150 is (5 − 2) × 50.
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("total")).toDouble(), 150.0);
    // A price corrected by a line of a negative price.
    QVERIFY(lines
                .saveLine(desk.invNo, StockDesk::entry("P1", "FIX-1", 1, -30), std::nullopt, false,
                          boss)
                .ok);
    // 150 − 30 = 120.
    QCOMPARE(desk.headerValue(desk.invNo, QStringLiteral("total")).toDouble(), 120.0);
}

void TestReceiptLines::buyingPriceIsTheLastReceivedLines() {
    LineDesk desk;
    ReceiptLinePosting lines = desk.lines();
    const LineEditAuthority boss(1);
    // Reads P1's buying price from its product row after each save.
    const auto price = [&desk] {
        return ProductColumn(desk.clinic, "P1", "pro_bprice").toDouble();
    };
    const auto add = [&](const char* lot, double qty, double unitPrice) {
        return lines
            .saveLine(desk.invNo, StockDesk::entry("P1", lot, qty, unitPrice), std::nullopt, false,
                      boss)
            .ok;
    };
    QVERIFY(add("L1", 2, 50));
    QCOMPARE(price(), 50.0);
    QVERIFY(add("L2", 2, 55));
    QCOMPARE(price(), 55.0);
    // Goods sent back are no purchase: the price stays.
    QVERIFY(add("RET", -1, 70));
    QCOMPARE(price(), 55.0);
    // The auto ids let the edits below target the first and second purchase lines.
    const qint64 first =
        desk.clinic.scalar(QStringLiteral("select min(auto) from order1")).toLongLong();
    const qint64 second =
        desk.clinic.scalar(QStringLiteral("select auto from order1 where attrib = 'L2'"))
            .toLongLong();
    // An older line corrected does not change it; the last one does.
    QVERIFY(lines.saveLine(desk.invNo, StockDesk::entry("P1", "L1", 2, 40), first, false, boss).ok);
    // Correcting the older L1 line to 40 leaves the price from the newer L2 line in place.
    QCOMPARE(price(), 55.0);
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P1", "L2", 2, 52), second, false, boss).ok);
    QCOMPARE(price(), 52.0);
    // Deleting the last leaves the one before it.
    QVERIFY(lines.deleteLine(desk.invNo, second, boss).ok);
    // After L2 is deleted, the first line's corrected 40 applies, and the newer return line of −1
    // is passed over.
    QCOMPARE(price(), 40.0);
    // Another product's lines leave it alone.
    QVERIFY(
        lines.saveLine(desk.invNo, StockDesk::entry("P2", "L9", 1, 99), std::nullopt, false, boss)
            .ok);
    QCOMPARE(price(), 40.0);
    // P2 takes its own buying price from its line.
    QCOMPARE(ProductColumn(desk.clinic, "P2", "pro_bprice").toDouble(), 99.0);
}

QTEST_GUILESS_MAIN(TestReceiptLines)
#include "test_receipt_lines.moc"
