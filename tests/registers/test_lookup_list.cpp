/*
 * Tests LookupList, the product lookup behind the price list. Each test builds a temporary clinic
 * database with TempClinic and inserts product rows, plus stock lines in order1 and service1 where
 * balances matter. It then selects through a LookupList set up by PriceListConfig and compares the
 * codes, balances or texts it yields. The selections test pairs a choice (what the text is matched
 * against) and an order with the expected codes. Other tests read the SQL from MakeLookupSelection
 * directly, check through the query plan that balances come from covering indexes, and check the
 * click and double-click texts.
 */
#include "data/database.h"
#include "registers/lookup_list.h"
#include "registers/price_list.h"
#include "support/table_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kProduct = QStringLiteral("product");

// These values go to setChoice and MakeLookupSelection as plain ints, so their order must match
// the list's own choices; the loop in userTextIsBoundNeverSpliced relies on kEverything coming
// last.
enum Choice { kName, kPartOfName, kCode, kPartOfCode, kGroup, kEverything };
// Passed to setOrder as ints: 0 sorts by name, 1 by code.
enum Order { kByName, kByCode };

// Inserts one product row with a fixed unit; total defaults to 0.0, and
// balanceOverAllLotsByTheStockRule passes other totals, a null one included, to see how pro_total
// starts the balance.
bool AddProduct(TempClinic& clinic, const QString& code, const QString& name, const QVariant& group,
                const QVariant& total = 0.0) {
    return InsertRow(clinic, kProduct,
                     {{QStringLiteral("pro_no"), code},
                      {QStringLiteral("pro_name"), name},
                      {QStringLiteral("pro_group"), group},
                      {QStringLiteral("pro_unit"), QStringLiteral("ขวด")},
                      {QStringLiteral("pro_total"), total}});
}

// Inserts a received line into order1 under one fixed invoice number; stk_post defaults to 2, the
// value the balance counts as received, while 0 keeps the line out of the stock.
bool Received(TempClinic& clinic, const QString& code, const QString& lot, double qty,
              double stkPost = 2) {
    return InsertRow(clinic, QStringLiteral("order1"),
                     {{QStringLiteral("inv_no"), QStringLiteral("STN03000001")},
                      {QStringLiteral("pro_no"), code},
                      {QStringLiteral("attrib"), lot},
                      {QStringLiteral("pro_qty"), qty},
                      {QStringLiteral("stk_post"), stkPost}});
}

// Inserts an issued line into service1; stk_post defaults to 1, the value the balance subtracts as
// issued, while 0 keeps the line out.
bool Issued(TempClinic& clinic, const QString& code, const QString& lot, double qty,
            double stkPost = 1) {
    return InsertRow(clinic, QStringLiteral("service1"),
                     {{QStringLiteral("serv_no"), QStringLiteral("CLN01000001")},
                      {QStringLiteral("spr_no"), code},
                      {QStringLiteral("attrib"), lot},
                      {QStringLiteral("qty"), qty},
                      {QStringLiteral("stk_post"), stkPost}});
}

// Products whose names, codes and groups hold the LIKE wildcards and the escape.
bool AddWildcardProducts(TempClinic& clinic) {
    // A001 and A002 tell a literal % from a wildcard, a004 tests letter case in codes, B_01 and
    // B101 tell a literal _ from any character, c!03 holds the escape '!', and X9 has a null
    // group.
    return AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาถ่าย 50%"),
                      QStringLiteral("10")) &&
           AddProduct(clinic, QStringLiteral("A002"), QStringLiteral("ยาถ่าย 5"),
                      QStringLiteral("10")) &&
           AddProduct(clinic, QStringLiteral("a004"), QStringLiteral("ยาถ่าย"),
                      QStringLiteral("1")) &&
           AddProduct(clinic, QStringLiteral("B_01"), QStringLiteral("Vitamin_C"),
                      QStringLiteral("2")) &&
           AddProduct(clinic, QStringLiteral("B101"), QStringLiteral("VitaminC"),
                      QStringLiteral("20")) &&
           AddProduct(clinic, QStringLiteral("c!03"), QStringLiteral("วัคซีน!พิเศษ"),
                      QStringLiteral("0")) &&
           AddProduct(clinic, QStringLiteral("X9"), QStringLiteral("ค่าตรวจ"), QVariant());
}

// Reads pro_no row by row in display order, so each comparison checks the order as well as the
// members.
QStringList Codes(const LookupList& list) {
    QStringList codes;
    for (int row = 0; row < list.rowCount(); ++row)
        codes << list.value(row, QStringLiteral("pro_no")).toString();
    return codes;
}

} // namespace

class TestLookupList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selections_data();
    void selections();
    void userTextIsBoundNeverSpliced();
    void balanceOverAllLotsByTheStockRule();
    void balancesAreReadFromTheIndexesAlone();
    void clickAndDoubleClickTexts_data();
    void clickAndDoubleClickTexts();
};

void TestLookupList::selections_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    using L = QStringList;
    // Sorting by name puts the shortest of the three names first, because each is a prefix of the
    // next: the bare name, then the name with " 5", then the one with " 50%".
    QTest::newRow("name begins, Thai, by name")
        << int(kName) << int(kByName) << "ยาถ่าย" << L{"a004", "A002", "A001"};
    // Code order is by character value: upper-case A001 and A002 come before lower-case a004, just
    // as X9 comes before a004 further down.
    QTest::newRow("name begins, by code")
        << int(kName) << int(kByCode) << "ยาถ่าย" << L{"A001", "A002", "a004"};
    QTest::newRow("name begins, not inside") << int(kName) << int(kByName) << "ถ่าย" << L{};
    QTest::newRow("part of name") << int(kPartOfName) << int(kByName) << "ถ่าย"
                                  << L{"a004", "A002", "A001"};
    // With % escaped, "0%" is found only inside the name that ends in "50%"; as a wildcard it
    // would match any name holding a 0.
    QTest::newRow("% is a percent sign") << int(kPartOfName) << int(kByName) << "0%" << L{"A001"};
    // As a wildcard, "5%" would match both names holding a 5; escaped, no name holds the two
    // characters together.
    QTest::newRow("% matches nothing else") << int(kPartOfName) << int(kByName) << "5%" << L{};
    QTest::newRow("a lone % is no wildcard") << int(kName) << int(kByName) << "%" << L{};
    // As a wildcard, _ would also let "nC" in VitaminC match, so B101 would join B_01.
    QTest::newRow("_ is an underscore") << int(kPartOfName) << int(kByName) << "_C" << L{"B_01"};
    // An unescaped "B_" would also match B101.
    QTest::newRow("code begins with _") << int(kCode) << int(kByCode) << "B_" << L{"B_01"};
    QTest::newRow("the escape character itself")
        << int(kPartOfName) << int(kByName) << "!พ" << L{"c!03"};
    QTest::newRow("code begins with the escape") << int(kCode) << int(kByCode) << "c!" << L{"c!03"};
    QTest::newRow("code ignores letter case")
        << int(kCode) << int(kByCode) << "a00" << L{"A001", "A002", "a004"};
    // B101 sorts before B_01 because '1' comes before '_' in character order.
    QTest::newRow("part of code") << int(kPartOfCode) << int(kByCode) << "01"
                                  << L{"A001", "B101", "B_01"};
    // Groups "10", "10", "20" and "0" hold a 0; the groups "1" and "2" and X9's null group do not.
    QTest::newRow("group contains")
        << int(kGroup) << int(kByCode) << "0" << L{"A001", "A002", "B101", "c!03"};
    // An empty group text must not drop rows whose group is null: X9 is still listed.
    QTest::newRow("empty text finds a product without a group")
        << int(kGroup) << int(kByCode) << ""
        << L{"A001", "A002", "B101", "B_01", "X9", "a004", "c!03"};
    // The quote travels as bound text, so the statement stays intact and no name matches it.
    QTest::newRow("a quote is only text")
        << int(kPartOfName) << int(kByName) << "' or '1'='1" << L{};
    // kEverything ignores the text, so even a string that matches nothing lists every product.
    QTest::newRow("everything, whatever the box holds")
        << int(kEverything) << int(kByCode) << "zzz"
        << L{"A001", "A002", "B101", "B_01", "X9", "a004", "c!03"};
}

// Each data row builds its own clinic, so no rows carry over between cases; isEmpty must agree
// with the codes that were found.
void TestLookupList::selections() {
    QFETCH(int, choice);
    QFETCH(int, order);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TempClinic clinic;
    QVERIFY(AddWildcardProducts(clinic));
    LookupList list(clinic.db, PriceListConfig());
    list.setChoice(choice);
    list.setOrder(order);
    QString error;
    QVERIFY2(list.select(text, &error), qPrintable(error));
    QCOMPARE(Codes(list), codes);
    QCOMPARE(list.isEmpty(), codes.isEmpty());
}

void TestLookupList::userTextIsBoundNeverSpliced() {
    // One string mixes Thai, a quote, % and _, so binding and escaping are checked together.
    const QString text = QStringLiteral("ยาถ่าย'50%_");
    // Covers every choice but kEverything, which takes no parameter and is checked after the loop.
    for (int choice = kName; choice < kEverything; ++choice) {
        const LookupSelection s = MakeLookupSelection(PriceListConfig(), choice, kByName, text);
        // The user's text must reach the database only through the named parameter and the
        // pattern, never inside the SQL.
        QVERIFY2(!s.sql.contains(QStringLiteral("ยาถ่าย")), qPrintable(s.sql));
        QVERIFY(s.sql.contains(QLatin1Char(':') + s.param));
        QVERIFY(s.pattern.contains(QStringLiteral("ยาถ่าย'50!%!_")));
    }
    // Traced: '5' stays, '%' becomes "!%", '_' becomes "!_", the escape '!' doubles to "!!", and
    // one bare % is added for "begins with".
    QCOMPARE(LikeBeginsWith(QStringLiteral("5%_!")), QStringLiteral("5!%!_!!%"));
    QCOMPARE(LikeContains(QStringLiteral("a")), QStringLiteral("%a%"));
    const LookupSelection all = MakeLookupSelection(PriceListConfig(), kEverything, kByName, text);
    QVERIFY(all.param.isEmpty());
    // The everything selection has no like clause at all, so there is nothing to bind.
    QVERIFY(!all.sql.contains(QStringLiteral(" like ")));
}

// Traced: P1 is 5 + 10 + 4 received - 3 - 1 issued = 15, with the 100 and 50 lines at stk_post 0
// ignored; P2 has a null total and is -2; P3 keeps its 2.5 because its only line has stk_post 0;
// P4 is 1.25 - 0.5 = 0.75.
void TestLookupList::balanceOverAllLotsByTheStockRule() {
    TempClinic clinic;
    const QString p1 = QStringLiteral("P1"), p2 = QStringLiteral("P2");
    const QString l1 = QStringLiteral("L1"), l2 = QStringLiteral("L2");
    QVERIFY(AddProduct(clinic, p1, QStringLiteral("ยาหยอดตา"), QStringLiteral("1"), 5.0));
    QVERIFY(AddProduct(clinic, p2, QStringLiteral("ยาหยอดหู"), QStringLiteral("1"), QVariant()));
    QVERIFY(AddProduct(clinic, QStringLiteral("P3"), QStringLiteral("ค่าตรวจ"), QStringLiteral("0"),
                       2.5));
    QVERIFY(
        AddProduct(clinic, QStringLiteral("P4"), QStringLiteral("ยาแก้ปวด"), QStringLiteral("1")));
    // Both lots count; only received (2) and issued (1) lines move the stock.
    QVERIFY(Received(clinic, p1, l1, 10));
    QVERIFY(Received(clinic, p1, l2, 4));
    QVERIFY(Received(clinic, p1, l1, 100, 0));
    QVERIFY(Issued(clinic, p1, l1, 3));
    QVERIFY(Issued(clinic, p1, l2, 1));
    QVERIFY(Issued(clinic, p1, l1, 50, 0));
    QVERIFY(Issued(clinic, p2, l1, 2));
    QVERIFY(Issued(clinic, QStringLiteral("P3"), QString(), 7, 0)); // a fee: never stock
    QVERIFY(Received(clinic, QStringLiteral("P4"), l1, 1.25));
    QVERIFY(Issued(clinic, QStringLiteral("P4"), l1, 0.5));

    LookupList list(clinic.db, PriceListConfig());
    list.setChoice(kEverything);
    list.setOrder(kByCode);
    QString error;
    QVERIFY2(list.select(QString(), &error), qPrintable(error));
    QCOMPARE(Codes(list), (QStringList{"P1", "P2", "P3", "P4"}));
    const QList<double> balances = {15, -2, 2.5, 0.75};
    const QStringList shown = {"15.00", "-2.00", "2.50", "0.75"};
    // The balance column is found by name in the list's config, so the test does not depend on
    // where it sits.
    const int column = list.config().columnIndex(QStringLiteral("balance"));
    for (int row = 0; row < list.rowCount(); ++row) {
        QCOMPARE(list.value(row, column).toDouble(), balances.at(row));
        // The displayed text always has two decimals, negative balances included.
        QCOMPARE(list.displayText(row, column), shown.at(row));
    }
}

void TestLookupList::balancesAreReadFromTheIndexesAlone() {
    // Every product's balance sums every line: without covering indexes the
    // whole list of a busy clinic takes seconds (bench/bench_price_list).
    TempClinic clinic;
    // An empty clinic is enough because the query plan does not depend on rows, and the everything
    // selection sums balances for every product.
    const LookupSelection s = MakeLookupSelection(PriceListConfig(), kEverything, kByName, {});
    // Each row of SQLite's "explain query plan" describes one step in its detail column.
    Query plan(clinic.db, QStringLiteral("explain query plan ") + s.sql);
    QVERIFY2(plan.exec(), qPrintable(plan.errorWithSql()));
    QStringList steps;
    while (plan.next())
        steps << plan.value(QStringLiteral("detail")).toString();
    const QString all = steps.join(u'\n');
    // Both sums must be answered from covering indexes, without reading the order1 and service1
    // tables themselves.
    QVERIFY2(all.contains(QStringLiteral("USING COVERING INDEX ix_service1_issued")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("USING COVERING INDEX ix_order1_received")),
             qPrintable(all));
}

void TestLookupList::clickAndDoubleClickTexts_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("clicked");
    // What a click puts into the box: the name for either name choice, the code for either code
    // choice, the group for group, and a null string for everything so the box keeps its text.
    QTest::newRow("name") << int(kName) << "Vitamin_C";
    QTest::newRow("part of name") << int(kPartOfName) << "Vitamin_C";
    QTest::newRow("code") << int(kCode) << "B_01";
    QTest::newRow("part of code") << int(kPartOfCode) << "B_01";
    QTest::newRow("group") << int(kGroup) << "2";
    QTest::newRow("everything: the box stays") << int(kEverything) << QString();
}

void TestLookupList::clickAndDoubleClickTexts() {
    QFETCH(int, choice);
    QFETCH(QString, clicked);
    TempClinic clinic;
    QVERIFY(AddWildcardProducts(clinic));
    LookupList list(clinic.db, PriceListConfig());
    // The same product under every choice: found by its code.
    list.setChoice(kCode);
    QString error;
    // The _ in "B_0" is literal, so only B_01 is found and B101 is not.
    QVERIFY2(list.select(QStringLiteral("B_0"), &error), qPrintable(error));
    QCOMPARE(list.rowCount(), 1);
    // The choice is changed after selecting, so clickText follows the choice at the time of the
    // click, not the one used to find the row.
    list.setChoice(choice);
    QCOMPARE(list.clickText(0), clicked);
    // Tells a null string from an empty one, because only null leaves the box unchanged.
    QCOMPARE(list.clickText(0).isNull(), clicked.isNull());
    // A double-click always looks the name up, whatever the choice.
    QCOMPARE(list.rowChoiceText(0), QStringLiteral("Vitamin_C"));
    QCOMPARE(list.config().rowChoice, int(kName));
    // A row past the end yields a null string.
    QVERIFY(list.clickText(5).isNull());
}

// QTEST_GUILESS_MAIN is enough because no widget is shown.
QTEST_GUILESS_MAIN(TestLookupList)
#include "test_lookup_list.moc"
