// The product register's own rules, without the window: the stock balance of
// a lot, the save checks in their order, the add defaults, the group and
// selling-price rules, and the lists the window fills itself from.
#include "common/thai_text.h"
#include "data/database.h"
#include "registers/product_register.h"
#include "registers/register_editor.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "tickets/stock_rule.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kCode = QStringLiteral("PRO_NO");

// Two products with receipts and issues in several lots, and lines that the
// stock rule must pass over (other posting states, other products).
bool InsertStockFixture(TempClinic& clinic) {
    return InsertProduct(clinic, QStringLiteral("D001"), QStringLiteral("ยาถ่ายพยาธิ"),
                         {{QStringLiteral("pro_total"), 5.0},
                          {QStringLiteral("lot_default"), QStringLiteral("L1")}}) &&
           InsertProduct(clinic, QStringLiteral("D002"), QStringLiteral("วัคซีน")) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 6) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 4) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L2"), 50) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 100, 0) &&
           InsertReceipt(clinic, QStringLiteral("D002"), QStringLiteral("L1"), 30) &&
           InsertReceipt(clinic, QStringLiteral("D001"), QString(QLatin1String("")), 2) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 1) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 2) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L1"), 40, 0) &&
           InsertIssue(clinic, QStringLiteral("D001"), QStringLiteral("L2"), 0.5) &&
           InsertIssue(clinic, QStringLiteral("D002"), QStringLiteral("L1"), 7) &&
           InsertIssue(clinic, QStringLiteral("D003"), QStringLiteral("L3"), 4);
}

// The boxes of a new product as the add leaves them, with `changes`.
RegisterRecord NewProduct(RegisterEditor& editor, const RegisterRecord& changes) {
    // beginAdd gives the boxes the add starts from. The code and name are filled so that an add
    // built here passes the empty-code check that refusedSavesInTheirOrder expects for PRO_NO.
    RegisterRecord boxes = editor.beginAdd();
    boxes.insert(kCode, QStringLiteral("N001"));
    boxes.insert(QStringLiteral("PRO_NAME"), QStringLiteral("ยาใหม่"));
    // Applied after the code and name, so a key in `changes` replaces N001 or the name set above.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        boxes.insert(it.key(), it.value());
    return boxes;
}

// A clinic holding product D001 with `values`, the register open on it.
struct OneProduct {
    // `ready` is false if the insert or the open fails, and every test checks it first. D001 is
    // inserted before the open, so the register opens on it as its only product.
    explicit OneProduct(const QVariantMap& values = {},
                        const QString& name = QStringLiteral("ยาถ่ายพยาธิ"))
        : editor(clinic.db, ProductRegisterConfig()) {
        // The open's error text is dropped; only `ready` reports the failure.
        QString error;
        // && stops after a failed insert, so the editor is not opened on a clinic without D001.
        ready = InsertProduct(clinic, QStringLiteral("D001"), name, values) && editor.open(&error);
    }
    // The boxes of an edit of D001, or of a new product N001.
    RegisterRecord begin(bool edit) { return edit ? editor.beginEdit() : NewProduct(editor, {}); }

    // Declared before `editor`: members are built in declaration order, and the editor's
    // initializer reads clinic.db.
    TempClinic clinic;
    RegisterEditor editor;
    bool ready = false;
};

} // namespace

// Each private slot is a QtTest case. A slot ending in _data builds the rows that the slot of the
// same name without _data runs once per row.
class TestProductRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lotBalanceFollowsTheStockRule_data();
    void lotBalanceFollowsTheStockRule();
    void defaultLotStockAddsTheOpeningQuantity();
    void refusedSavesInTheirOrder_data();
    void refusedSavesInTheirOrder();
    void addKeepsSomeBoxesAndSetsTheDefaults();
    void addAsCopySavesTheShownProductUnderANewCode();
    void feeGroupTurnsTheStockSwitchOff_data();
    void feeGroupTurnsTheStockSwitchOff();
    void sellingPriceFillsThePriceLevelsInAddOnly_data();
    void sellingPriceFillsThePriceLevelsInAddOnly();
    void savedProductKeepsItsNumbersAndTrimsItsProperties();
    void dropDownsAndMultipliersComeFromTheirTables();
    void lotsOfAProductAreListedOnce();
};

void TestProductRegister::lotBalanceFollowsTheStockRule_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<double>("balance");
    // L1 of D001: receipts 6 + 4 and issues 1 + 2 give 7. The receipt of 100 and the issue of 40,
    // both with a trailing 0, are left out.
    QTest::newRow("received 10, issued 3") << "D001"
                                           << "L1" << 7.0;
    // L2 of D001: received 50, issued 0.5, so 49.5, a fraction kept as is.
    QTest::newRow("another lot of the product") << "D001"
                                                << "L2" << 49.5;
    // An empty lot is a lot of its own: only the receipt of 2 with no lot counts here.
    QTest::newRow("lines without a lot") << "D001"
                                         << "" << 2.0;
    // D002's L1: 30 − 7 = 23. D001's lines in a lot of the same name are not added.
    QTest::newRow("another product, same lot") << "D002"
                                               << "L1" << 23.0;
    // D003 has no product row and no receipt, only an issue of 4, so the balance goes below zero.
    QTest::newRow("issued only") << "D003"
                                 << "L3" << -4.0;
    // With no matching line the result is 0, not an empty optional.
    QTest::newRow("lot never received") << "D001"
                                        << "L9" << 0.0;
    // A lower-case code matches none of D001's lines, so product codes are compared with their
    // letter case here.
    QTest::newRow("code in other letters") << "d001"
                                           << "L1" << 0.0;
}

// Each row gets a fresh clinic with the same fixture, so rows do not affect one another.
void TestProductRegister::lotBalanceFollowsTheStockRule() {
    QFETCH(QString, product);
    QFETCH(QString, lot);
    QFETCH(double, balance);
    TempClinic clinic;
    QVERIFY(InsertStockFixture(clinic));
    QString error;
    // An empty optional means the read failed and `error` says why. Every row here expects a
    // value, even where no line matches.
    const std::optional<double> got = LotBalance(clinic.db, product, lot, &error);
    QVERIFY2(got, qPrintable(error));
    QCOMPARE(*got, balance);
}

void TestProductRegister::defaultLotStockAddsTheOpeningQuantity() {
    TempClinic clinic;
    QVERIFY(InsertStockFixture(clinic));
    RegisterEditor editor(clinic.db, ProductRegisterConfig());
    QString error;
    QVERIFY(editor.open(&error));
    // Opening 5, received 10 in the default lot, 3 issued from it.
    QCOMPARE(editor.currentKey(), QStringLiteral("D001"));
    // 5 from pro_total plus the L1 balance 7 (10 received − 3 issued) gives 12.
    QCOMPARE(DefaultLotStock(clinic.db, editor.current(), &error), std::optional<double>(12.0));
    // No default lot: the lines without a lot, and no opening quantity stored at all.
    QVERIFY(clinic.exec(QStringLiteral(
        "update product set lot_default = '', pro_total = null where pro_no = 'D001'")));
    // current() holds the record read earlier. Without the reload the old lot L1 and opening 5
    // would still be used.
    QVERIFY(editor.reload(&error));
    QCOMPARE(DefaultLotStock(clinic.db, editor.current(), &error), std::optional<double>(2.0));
}

void TestProductRegister::refusedSavesInTheirOrder_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<RegisterRecord>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // These texts are compared exactly, trailing dots and spaces included.
    const QString vat = QStringLiteral("ภาษีไม่ถูกต้อง...");
    const QString incomplete = QStringLiteral("ข้อมูลไม่ครบ ....");
    const QString notNumber = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
    const QString tooLong = QStringLiteral("รหัสเกิน 15 หลัก ...");
    // r turns Latin-1 column names and UTF-8 texts into a record of box changes.
    auto r = [](std::initializer_list<std::pair<const char*, const char*>> values) {
        RegisterRecord record;
        for (const auto& [column, text] : values)
            record.insert(QString::fromLatin1(column), QString::fromUtf8(text));
        return record;
    };
    // The add default of 7 is accepted, as is 0 elsewhere, but 10 is refused.
    QTest::newRow("VAT 10") << false << r({{"TAX_RATE", "10"}}) << vat << "TAX_RATE";
    // 7.0 is refused although it equals 7 as a number, so the VAT box is checked as text.
    QTest::newRow("VAT 7.0") << false << r({{"TAX_RATE", "7.0"}}) << vat << "TAX_RATE";
    QTest::newRow("VAT empty") << true << r({{"TAX_RATE", ""}}) << vat << "TAX_RATE";
    // Both the VAT and the code are wrong. The VAT message wins, so the VAT check runs before the
    // code check.
    QTest::newRow("VAT before the code")
        << false << r({{"TAX_RATE", "3"}, {"PRO_NO", ""}}) << vat << "TAX_RATE";
    QTest::newRow("empty code") << false << r({{"PRO_NO", ""}}) << incomplete << "PRO_NO";
    // Spaces alone count as an empty code.
    QTest::newRow("blank code") << true << r({{"PRO_NO", "   "}}) << incomplete << "PRO_NO";
    // An empty stock switch gives the same message as an empty code, and the cursor goes to the
    // code box, not to CUT_STOCK.
    QTest::newRow("empty stock switch, cursor to the code")
        << true << r({{"CUT_STOCK", ""}}) << incomplete << "PRO_NO";
    // 16 characters, one more than the 15 the message names.
    QTest::newRow("code longer than its column")
        << false << r({{"PRO_NO", "1234567890123456"}}) << tooLong << "PRO_NO";
    // A letter O where a zero belongs.
    QTest::newRow("selling price not a number")
        << false << r({{"PRO_SPRICE", "12O"}}) << notNumber << "PRO_SPRICE";
    // A negative price is a number, so it gets its own message instead of the not-a-number one.
    QTest::newRow("negative selling price")
        << true << r({{"PRO_SPRICE", "-120"}}) << QStringLiteral("ราคาขายต้องไม่ติดลบ...")
        << "PRO_SPRICE";
    // An empty selling price is refused as not a number, not as missing data.
    QTest::newRow("selling price empty")
        << true << r({{"PRO_SPRICE", ""}}) << notNumber << "PRO_SPRICE";
    // 1e3 is refused although a floating-point parse would read it as 1000.
    QTest::newRow("reorder point with an exponent")
        << true << r({{"PRO_RORDER", "1e3"}}) << notNumber << "PRO_RORDER";
    // The completeness check runs before the number checks, so an empty stock switch hides the bad
    // reorder point.
    QTest::newRow("incomplete before a bad number")
        << false << r({{"CUT_STOCK", ""}, {"PRO_RORDER", "x"}}) << incomplete << "PRO_NO";
}

void TestProductRegister::refusedSavesInTheirOrder() {
    QFETCH(bool, edit);
    QFETCH(RegisterRecord, changes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    OneProduct f;
    QVERIFY(f.ready);
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    // Edit rows change D001's own boxes; add rows change a new N001.
    RegisterRecord boxes = f.begin(edit);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        boxes.insert(it.key(), it.value());

    const RegisterOutcome out = editor.save(boxes);
    QVERIFY(!out.done);
    QCOMPARE(out.message, message);
    QCOMPARE(out.focusColumn, focus);
    // A refused save leaves the editor in the mode it was in.
    QCOMPARE(editor.modeName(), QString::fromLatin1(edit ? "edit" : "add"));
    QCOMPARE(ProductCodes(clinic), QStringList{"D001"});
    // D001 is stored with 120 and 7, which the edit rows change. Finding them unchanged shows that
    // no refused save wrote a row.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("pro_sprice")).toDouble(),
             120.0);
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("tax_rate")).toDouble(),
             7.0);
}

void TestProductRegister::addKeepsSomeBoxesAndSetsTheDefaults() {
    OneProduct f({{QStringLiteral("pro_group"), QStringLiteral("2")},
                  {QStringLiteral("how_type"), QStringLiteral("ยาเม็ด")},
                  {QStringLiteral("rem"), QStringLiteral("ถ่ายพยาธิตัวกลม")},
                  {QStringLiteral("how_to_1"), QStringLiteral("ครึ่งเม็ด")},
                  {QStringLiteral("how_to_4"), QStringLiteral("หลังอาหาร")},
                  {QStringLiteral("cut_stock"), QStringLiteral("0")},
                  {QStringLiteral("tax_rate"), 0.0},
                  {QStringLiteral("pro_rorder"), 20.0},
                  {QStringLiteral("warn_term"), QStringLiteral("1 ป.")},
                  {QStringLiteral("lot_default"), QStringLiteral("L1")}});
    QVERIFY(f.ready);
    RegisterEditor& editor = f.editor;
    // The product shown before the add, from which some boxes are carried over.
    const RegisterRecord shown = editor.current();
    const RegisterRecord boxes = editor.beginAdd(shown);
    // Every box of the add is listed, with the text it must hold.
    const QHash<QString, QString> expected = {
        // Kept from the product shown before.
        {"PRO_NO", "D001"},
        {"PRO_NAME", "ยาถ่ายพยาธิ"},
        {"PRO_UNIT", "ขวด"},
        {"HOW_TYPE", "ยาเม็ด"},
        {"HOW_TO_4", "หลังอาหาร"},
        {"WARN_TERM", "1 ป."},
        {"LOT_DEFAULT", "L1"},
        // Cleared.
        {"PRO_GROUP", ""},
        {"REM", ""},
        {"HOW_TO_1", ""},
        {"HOW_TO_2", ""},
        {"HOW_TO_3", ""},
        // Defaults.
        {"CUT_STOCK", "1"},
        {"TAX_RATE", "7"},
        {"PRO_BPRICE", "0"},
        {"PRO_SPRICE", "0"},
        {"PRO_SP2", "0"},
        {"PRO_SP3", "0"},
        {"PRO_SP4", "0"},
        {"PRO_SP5", "0"},
        {"PRO_RORDER", "1"},
    };
    // Equal sizes, with each listed key matched below, leave no box beyond these.
    QCOMPARE(boxes.size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(boxes.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + boxes.value(it.key())));
    // The kept code is the shown product's: it must be changed before a save.
    QVERIFY(editor.checkCode(boxes.value(kCode)));
    // The save button stays off while the code is still D001, a code already stored.
    QVERIFY(!editor.buttons().save);
}

void TestProductRegister::addAsCopySavesTheShownProductUnderANewCode() {
    OneProduct f({{QStringLiteral("pro_group"), QStringLiteral("2")},
                  {QStringLiteral("rem"), QStringLiteral("ถ่ายพยาธิตัวกลม")},
                  {QStringLiteral("how_to_2"), QStringLiteral("1 เม็ด")},
                  {QStringLiteral("pro_sp3"), 150.0},
                  {QStringLiteral("pro_bprice"), 85.5},
                  {QStringLiteral("pro_total"), 9.0}});
    QVERIFY(f.ready);
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    // Copying needs a shown product, so the button is on here.
    QVERIFY(editor.buttons().copy);
    // Unlike beginAdd, nothing is cleared or reset: the boxes are the shown product's.
    RegisterRecord boxes = editor.beginAddCopy();
    QCOMPARE(editor.modeName(), QStringLiteral("add"));
    // While adding, neither a second add nor a copy can be started.
    QVERIFY(!editor.buttons().copy && !editor.buttons().add);
    // 150.0 is shown as 150, without decimals.
    QCOMPARE(boxes.value(QStringLiteral("PRO_SP3")), QStringLiteral("150"));
    // The copy is saved under a new code; D001 stays as it was.
    boxes.insert(kCode, QStringLiteral("D001-2"));
    const RegisterOutcome out = editor.save(boxes);
    // On failure, both the message and the detail are shown.
    QVERIFY2(out.done, qPrintable(out.message + out.detail));
    // After the save, the register shows the new product.
    QCOMPARE(editor.currentKey(), QStringLiteral("D001-2"));

    // Every copied column must equal D001's. pro_total is left out here and checked on its own
    // below.
    const QStringList columns = {"pro_name", "pro_unit",   "pro_group",  "how_type",  "cut_stock",
                                 "tax_rate", "pro_bprice", "pro_sprice", "pro_sp2",   "pro_sp3",
                                 "pro_sp4",  "pro_sp5",    "pro_rorder", "warn_term", "lot_default",
                                 "how_to_1", "how_to_2",   "how_to_3",   "how_to_4",  "rem"};
    for (const QString& column : columns)
        QVERIFY2(ProductColumn(clinic, QStringLiteral("D001-2"), column) ==
                     ProductColumn(clinic, QStringLiteral("D001"), column),
                 qPrintable(column));
    // The copy is a new product: it starts without the original's stock.
    QVERIFY(ProductColumn(clinic, QStringLiteral("D001-2"), QStringLiteral("pro_total")).isNull());

    // Nothing to copy in an empty register.
    TempClinic empty;
    RegisterEditor none(empty.db, ProductRegisterConfig());
    QString error;
    QVERIFY(none.open(&error));
    QVERIFY(!none.buttons().copy);
    // With nothing shown, the copy gives no boxes and the mode stays normal.
    QVERIFY(none.beginAddCopy().isEmpty());
    QCOMPARE(none.modeName(), QStringLiteral("normal"));
}

void TestProductRegister::feeGroupTurnsTheStockSwitchOff_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("stockAfter"); // empty: the rule changes nothing
    // Group 0 switches stock off in both add and edit.
    QTest::newRow("group 0, add") << false << "0"
                                  << "0";
    QTest::newRow("group 0, edit") << true << "0"
                                   << "0";
    // The group is trimmed before it is compared.
    QTest::newRow("group 0 typed with blanks") << false << " 0 "
                                               << "0";
    // 01 is not taken as group 0, so the group is compared as text, not as a number.
    QTest::newRow("group 01") << false << "01"
                              << "";
    QTest::newRow("group 1") << true << "1"
                             << "";
    // An empty group leaves the stock switch alone.
    QTest::newRow("empty group") << false << ""
                                 << "";
}

void TestProductRegister::feeGroupTurnsTheStockSwitchOff() {
    QFETCH(bool, edit);
    QFETCH(QString, group);
    QFETCH(QString, stockAfter);
    OneProduct f;
    QVERIFY(f.ready);
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    // The boxes as shown while browsing, before any add or edit.
    RegisterRecord boxes = editor.current();
    boxes.insert(QStringLiteral("PRO_GROUP"), group);
    // Browsing, the boxes are not the user's to change.
    QVERIFY(editor.boxLeft(QStringLiteral("PRO_GROUP"), boxes).isEmpty());

    boxes = f.begin(edit);
    boxes.insert(QStringLiteral("PRO_GROUP"), group);
    // boxLeft gives the boxes that leaving a box changes: here CUT_STOCK, or nothing.
    const RegisterRecord changed = editor.boxLeft(QStringLiteral("PRO_GROUP"), boxes);
    if (stockAfter.isEmpty()) {
        QVERIFY(changed.isEmpty());
        return;
    }
    // The switch is the only change, and it is off ("0").
    QCOMPARE(changed, (RegisterRecord{{QStringLiteral("CUT_STOCK"), stockAfter}}));
    // Only the group box has the rule.
    QVERIFY(editor.boxLeft(QStringLiteral("PRO_UNIT"), boxes).isEmpty());
    // The change is applied to the boxes before the save, as the window does.
    boxes.insert(QStringLiteral("CUT_STOCK"), changed.value(QStringLiteral("CUT_STOCK")));
    QVERIFY(editor.save(boxes).done);
    // Edit rows store the switch on D001, add rows on N001.
    QCOMPARE(ProductColumn(clinic, edit ? QStringLiteral("D001") : QStringLiteral("N001"),
                           QStringLiteral("cut_stock"))
                 .toString(),
             stockAfter);
}

void TestProductRegister::sellingPriceFillsThePriceLevelsInAddOnly_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("copied");
    // In add, Enter in the selling price fills the four price levels with it.
    QTest::newRow("add") << false << "250.50" << true;
    // An empty price copies nothing.
    QTest::newRow("add, empty price") << false << "" << false;
    // In edit the levels keep their own prices.
    QTest::newRow("edit") << true << "250.50" << false;
}

void TestProductRegister::sellingPriceFillsThePriceLevelsInAddOnly() {
    QFETCH(bool, edit);
    QFETCH(QString, price);
    QFETCH(bool, copied);
    OneProduct f;
    QVERIFY(f.ready);
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    RegisterRecord boxes = f.begin(edit);
    boxes.insert(QStringLiteral("PRO_SPRICE"), price);
    // enterIn gives the boxes that Enter in a box changes.
    const RegisterRecord changed = editor.enterIn(QStringLiteral("PRO_SPRICE"), boxes);
    if (!copied) {
        QVERIFY(changed.isEmpty());
        return;
    }
    // Only the four levels change, not PRO_SPRICE itself.
    QCOMPARE(changed.keys().size(), 4);
    for (const char* level : {"PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5"})
        QCOMPARE(changed.value(QString::fromLatin1(level)), price);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        boxes.insert(it.key(), it.value());
    QVERIFY(editor.save(boxes).done);
    // The text 250.50 is stored as the number 250.5.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("N001"), QStringLiteral("pro_sp5")).toDouble(),
             250.5);
}

void TestProductRegister::savedProductKeepsItsNumbersAndTrimsItsProperties() {
    // Large prices read back as typed numbers, not "1e+05".
    OneProduct f({{QStringLiteral("pro_sprice"), 100000.0},
                  {QStringLiteral("pro_sp2"), 1500000.0},
                  {QStringLiteral("pro_bprice"), 99999.75}},
                 QStringLiteral("เครื่องวัดความดัน"));
    QVERIFY(f.ready);
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    RegisterRecord boxes = editor.beginEdit();
    // Shown as whole numbers: 100000, not 1e+05.
    QCOMPARE(boxes.value(QStringLiteral("PRO_SPRICE")), QStringLiteral("100000"));
    QCOMPARE(boxes.value(QStringLiteral("PRO_SP2")), QStringLiteral("1500000"));
    // Spaces before and after the properties text.
    boxes.insert(QStringLiteral("REM"), QStringLiteral("  ใช้กับสุนัขและแมว  "));
    const RegisterOutcome out = editor.save(boxes);
    QVERIFY2(out.done, qPrintable(out.message + out.detail));
    // The saved numbers match what was stored: 1500000 and 99999.75 keep their digits.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("pro_sp2")).toDouble(),
             1500000.0);
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("pro_bprice")).toDouble(),
             99999.75);
    // The properties are trimmed when saved.
    QCOMPARE(ProductColumn(clinic, QStringLiteral("D001"), QStringLiteral("rem")).toString(),
             QStringLiteral("ใช้กับสุนัขและแมว"));
}

void TestProductRegister::dropDownsAndMultipliersComeFromTheirTables() {
    TempClinic clinic;
    // Inserted out of order, so the order of the list comes from the read, not from insertion.
    for (const char* kind : {"ยาฉีด", "ยาเม็ด", "ยาน้ำ"})
        QVERIFY(InsertRow(clinic, QStringLiteral("type"), {{"type", QString::fromUtf8(kind)}}));
    for (const char* how : {"วันละ 2 ครั้ง", "ครึ่งเม็ด"})
        QVERIFY(InsertRow(clinic, QStringLiteral("how"), {{"how_to", QString::fromUtf8(how)}}));
    // The clinic's single scale row gets five multipliers, including a fraction and one below 1.
    QVERIFY(clinic.exec(QStringLiteral(
        "update scale set scale1 = 1, scale2 = 1.1, scale3 = 1.25, scale4 = 2, scale5 = 0.9")));
    RegisterEditor editor(clinic.db, ProductRegisterConfig());
    QHash<QString, QStringList> lists;
    QString error;
    // readChoices fills one list for each box that has a drop-down read from a table.
    QVERIFY2(editor.readChoices(&lists, &error), qPrintable(error));
    const QStringList kinds = {"ยาฉีด", "ยาน้ำ", "ยาเม็ด"}; // ordered by the text
    const QStringList doses = {"ครึ่งเม็ด", "วันละ 2 ครั้ง"};
    QCOMPARE(lists.value(QStringLiteral("HOW_TYPE")), kinds);
    // The three dose boxes share one list from the how table, sorted in the same way.
    for (const char* dose : {"HOW_TO_1", "HOW_TO_2", "HOW_TO_3"})
        QCOMPARE(lists.value(QString::fromLatin1(dose)), doses);
    QCOMPARE(lists.size(), 4); // the warranty terms are fixed
    // The warranty choices are fixed in the register's config, not read from the database.
    const QStringList terms = editor.config().field(QStringLiteral("WARN_TERM"))->choices;
    // An empty first entry lets the warranty be left blank.
    QCOMPARE(terms.first(), QString());
    QCOMPARE(terms.mid(1), WarrantyTermTexts());

    QStringList labels;
    QVERIFY2(ReadPriceMultiplierLabels(clinic.db, &labels, &error), qPrintable(error));
    // One label per scale column, in order 1 to 5: "x " and the number at its shortest (2, not
    // 2.0).
    QCOMPARE(labels, (QStringList{"x 1", "x 1.1", "x 1.25", "x 2", "x 0.9"}));
    // With no scale row the read still succeeds.
    QVERIFY(clinic.exec(QStringLiteral("delete from scale")));
    QVERIFY(ReadPriceMultiplierLabels(clinic.db, &labels, &error));
    // Five labels, each "x " with no number.
    QCOMPARE(labels, QStringList(5, QStringLiteral("x ")));
}

void TestProductRegister::lotsOfAProductAreListedOnce() {
    TempClinic clinic;
    QVERIFY(InsertStockFixture(clinic));
    QStringList lots;
    QString error;
    // The lots of D001 from its receipts, each lot once, sorted, with the empty lot first.
    QVERIFY2(ReadProductLots(clinic.db, QStringLiteral("D001"), &lots, &error), qPrintable(error));
    QCOMPARE(lots, (QStringList{"", "L1", "L2"}));
    // The same list is passed again; the call replaces its contents instead of appending to them.
    QVERIFY(ReadProductLots(clinic.db, QStringLiteral("D003"), &lots, &error));
    // A product whose only lines are issues has no lots.
    QCOMPARE(lots, QStringList()); // issued, never received
}

// Only the register is tested, no widget, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestProductRegister)
#include "test_product_register.moc"
