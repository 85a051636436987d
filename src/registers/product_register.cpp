/*
 * Builds the register configurations for products, drug kinds and usage texts, and reads side data
 * the product window shows. ProductRegisterConfig assembles the product table's fields and the
 * order Enter walks them. It adds the checks a record must pass and two hooks that rewrite other
 * boxes when one is left or entered. It also sets the row the window moves to after opening,
 * cancelling or deleting. The remaining functions each run one query: the two readers return false
 * with the engine's text in *error, and DefaultLotStock hands error to LotBalance and returns no
 * value when it fails.
 */
#include "registers/product_register.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "tickets/stock_rule.h"

namespace velmora {

namespace {

// Upper-case column names: the keys the checks and hooks read from a RegisterRecord.
const QString kCode = QStringLiteral("PRO_NO");
const QString kGroup = QStringLiteral("PRO_GROUP");
const QString kStock = QStringLiteral("CUT_STOCK");
const QString kSellingPrice = QStringLiteral("PRO_SPRICE");
// The four extra price levels, hidden in the form and filled from the selling price on a new
// product.
const QStringList kPriceLevels = {QStringLiteral("PRO_SP2"), QStringLiteral("PRO_SP3"),
                                  QStringLiteral("PRO_SP4"), QStringLiteral("PRO_SP5")};
// Group "0" holds the treatment fees, which are never counted in stock.
const QString kFeeGroup = QStringLiteral("0");

// Sets keepOnAdd on a copy and returns it, so it can wrap a field inline in the field list.
RegisterField Kept(RegisterField f) {
    f.keepOnAdd = true;
    return f;
}

// A numeric field with width 0 and addValue taken from the given text, "0" for the prices and "1"
// for the reorder point.
RegisterField Number(const char* column, const char* id, const QString& caption,
                     const char* addValue) {
    RegisterField f = TextField(column, id, caption, 0);
    f.numeric = true;
    f.addValue = QString::fromLatin1(addValue);
    return f;
}

// A field whose choices come from the given query rather than a fixed list.
RegisterField Choice(const char* column, const char* id, const QString& caption,
                     const QString& query) {
    RegisterField f = TextField(column, id, caption, 0);
    f.kind = RegisterField::Kind::Choice;
    f.choicesQuery = query;
    return f;
}

} // namespace

RegisterConfig ProductRegisterConfig() {
    RegisterConfig c;
    c.table = QStringLiteral("product");
    c.keyColumn = kCode;
    c.duplicateEditMessage = QStringLiteral("รหัสข้อมูลซ้ำ กับข้อมูลที่มีอยู่แล้ว...");
    // A failed write leaves the window in its mode without a word.
    c.failureMessage.clear();
    c.cancelMessage.clear();

    // One query serves all three dose boxes, sorted with the collation named thai.
    const QString doses = QStringLiteral(R"(select how_to from how order by how_to collate thai)");
    RegisterField properties = TextField("REM", "properties", QStringLiteral("สรรพคุณ"), 200);
    properties.trimmed = true;
    RegisterField stock = TextField("CUT_STOCK", "stock", QStringLiteral("ตัด STOCK"), 1,
                                    QStringLiteral("0 ไม่ตัด 1 ตัด"));
    // A new product starts with the stock switch at 1; the group hook below sets it to 0 for group
    // 0.
    stock.addValue = QStringLiteral("1");
    RegisterField vat = TextField("TAX_RATE", "vat", QStringLiteral("อัตราภาษี %"), 0);
    vat.numeric = true;
    // 7 is the starting rate and, with 0, one of the only two rates the checks accept.
    vat.addValue = QStringLiteral("7");
    vat.newColumn = true;
    RegisterField buyingPrice = Number("PRO_BPRICE", "buyingPrice", QStringLiteral("ราคาซื้อ"), "0");
    buyingPrice.readOnly = true; // stock receiving sets it
    QList<RegisterField> levels;
    // i runs 0 to 3, so the ids are price2 to price5, matching the columns PRO_SP2 to PRO_SP5.
    for (int i = 0; i < kPriceLevels.size(); ++i) {
        RegisterField level;
        level.column = kPriceLevels.at(i);
        level.id = QStringLiteral("price%1").arg(i + 2);
        level.kind = RegisterField::Kind::Hidden;
        level.numeric = true;
        level.addValue = QStringLiteral("0");
        levels << level;
    }
    RegisterField warranty = TextField("WARN_TERM", "warranty", QStringLiteral("เวลารับประกัน"), 0);
    warranty.kind = RegisterField::Kind::Choice;
    // An empty first entry lets the warranty be left unset.
    warranty.choices = QStringList{QString()} + WarrantyTermTexts();
    warranty.keepOnAdd = true;
    RegisterField lot = TextField("LOT_DEFAULT", "defaultLot", QStringLiteral("Lot Default"), 0);
    lot.readOnly = true; // chosen with "ค้นหา Lot"
    lot.keepOnAdd = true;

    // The group's hint says again what its caption says: it shows as a tip.
    RegisterField group =
        TextField("PRO_GROUP", "group", QStringLiteral("กลุ่มสินค้า (กลุ่ม 0 ค่าตรวจรักษา)"), 0,
                  QStringLiteral("กลุ่มสินค้า (กลุ่ม 0 เฉพาะค่าตรวจรักษา เท่านั้น )"));
    group.hintAsTip = true;

    c.fields = {
        Kept(TextField("PRO_NO", "code", QStringLiteral("รหัส"), 13,
                       QStringLiteral("( ไม่เกิน 13 หลัก )"))),
        Kept(TextField("PRO_NAME", "name", QStringLiteral("ชื่อ"), 40)),
        Kept(TextField("PRO_UNIT", "unit", QStringLiteral("หน่วยนับ"), 10)),
        group,
        Kept(Choice("HOW_TYPE", "drugKind", QStringLiteral("ประเภทยา"),
                    QStringLiteral(R"(select type from type order by type collate thai)"))),
        properties,
        Choice("HOW_TO_1", "doseSmall", QStringLiteral("ปริมาณน้อย ครั้งละ"), doses),
        Choice("HOW_TO_2", "doseMedium", QStringLiteral("ปริมาณกลาง ครั้งละ"), doses),
        Choice("HOW_TO_3", "doseLarge", QStringLiteral("ปริมาณมาก ครั้งละ"), doses),
        Kept(TextField("HOW_TO_4", "useTime", QStringLiteral("เวลาที่ใช้"), 100)),
        stock,
        vat,
        buyingPrice,
        Number("PRO_SPRICE", "sellingPrice", QStringLiteral("ราคาขาย"), "0"),
    };
    c.fields << levels;
    c.fields << Number("PRO_RORDER", "reorderPoint", QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), "1")
             << warranty << lot;

    // After the stock switch the cursor goes on to the VAT rate, so Enter
    // reaches every box once.
    c.enterNext =
        EnterChain({kCode, QStringLiteral("PRO_NAME"), QStringLiteral("PRO_UNIT"), kGroup,
                    QStringLiteral("HOW_TYPE"), QStringLiteral("REM"), QStringLiteral("HOW_TO_1"),
                    QStringLiteral("HOW_TO_2"), QStringLiteral("HOW_TO_3"),
                    QStringLiteral("HOW_TO_4"), kStock, QStringLiteral("TAX_RATE"), kSellingPrice,
                    QStringLiteral("PRO_RORDER"), QStringLiteral("WARN_TERM")},
                   kCode);

    const QString incomplete = QStringLiteral("ข้อมูลไม่ครบ ....");
    c.checks = {
        RequireOneOf(QStringLiteral("TAX_RATE"), {QStringLiteral("0"), QStringLiteral("7")},
                     QStringLiteral("ภาษีไม่ถูกต้อง...")),
        [incomplete](const RegisterRecord& r) -> std::optional<Refusal> {
            // Both the code and the stock switch must hold something besides spaces; the refusal
            // names the code field.
            if (r.value(kCode).trimmed().isEmpty() || r.value(kStock).trimmed().isEmpty())
                return Refusal{incomplete, kCode};
            return std::nullopt;
        },
        RequireFitsColumn(c.table, kCode, QStringLiteral("รหัสเกิน 15 หลัก ...")),
        RequireNumber(kSellingPrice),
        [](const RegisterRecord& r) -> std::optional<Refusal> {
            // An unreadable price reads as 0 and passes this check, which refuses only negatives
            // such as -5.
            if (ReadNumber(r.value(kSellingPrice).trimmed()).value_or(0) < 0)
                return Refusal{QStringLiteral("ราคาขายต้องไม่ติดลบ..."), kSellingPrice};
            return std::nullopt;
        },
        RequireNumber(QStringLiteral("PRO_RORDER")),
    };

    // Leaving the group box with group 0, spaces around it allowed, sets the stock switch to 0;
    // any other group returns an empty record and leaves the switch as the user set it.
    c.onLeave.insert(kGroup, [](RegisterMode, const RegisterRecord& boxes) {
        RegisterRecord changed;
        if (boxes.value(kGroup).trimmed() == kFeeGroup)
            changed.insert(kStock, QStringLiteral("0"));
        return changed;
    });
    // A new product sells at one price until its levels are set apart.
    c.onEnter.insert(kSellingPrice, [](RegisterMode mode, const RegisterRecord& boxes) {
        // Only in Add mode and only for a non-empty price: entering 120 gives PRO_SP2 to PRO_SP5
        // the value 120, copied as typed without trimming.
        RegisterRecord changed;
        const QString price = boxes.value(kSellingPrice);
        if (mode == RegisterMode::Add && !price.trimmed().isEmpty())
            for (const QString& level : kPriceLevels)
                changed.insert(level, price);
        return changed;
    });

    c.addAsCopy = true;
    c.openAt = RowAfter::First;
    c.afterCancel = RowAfter::Remembered;
    c.afterDelete = RowAfter::Last;

    // The search grid shows code and name, and either can be the column searched by.
    c.search.columns = {kCode, QStringLiteral("PRO_NAME")};
    c.search.captions = {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")};
    const QString title = QStringLiteral("พิมพ์รายการที่ค้นหา");
    c.search.choices = {
        {QStringLiteral("รหัส"), kCode, title},
        {QStringLiteral("ชื่อ"), QStringLiteral("PRO_NAME"), title},
    };
    return c;
}

RegisterConfig DrugKindRegisterConfig() {
    // Drug kinds and usage texts are single-column lists built by SingleTextListConfig.
    return SingleTextListConfig(QStringLiteral("type"), QStringLiteral("TYPE"), "kind",
                                QStringLiteral("ประเภท"));
}

RegisterConfig UsageTextRegisterConfig() {
    return SingleTextListConfig(QStringLiteral("how"), QStringLiteral("HOW_TO"), "usage",
                                QStringLiteral("วิธีใช้งาน"));
}

bool ReadPriceMultiplierLabels(Database& db, QStringList* labels, QString* error) {
    // Reads only the first row of scale.
    Query q(db, QStringLiteral(R"(select scale1, scale2, scale3, scale4, scale5 from scale)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // found is false when scale has no row; every label is then the bare "x ".
    const bool found = q.next();
    labels->clear();
    // On success there are always five labels, one per scale column; a null multiplier also gives
    // the bare "x ".
    for (int i = 0; i < 5; ++i)
        *labels << QStringLiteral("x ") + (found && !q.value(i).isNull()
                                               ? NumberText(q.value(i).toDouble())
                                               : QString());
    return true;
}

bool ReadProductLots(Database& db, const QString& proNo, QStringList* lots, QString* error) {
    Query q(db, QStringLiteral(R"(
        select distinct attrib from order1 where pro_no = :pro_no order by attrib)"));
    // A null code is bound as an empty string, so the comparison can match rows with an empty code
    // instead of matching nothing as a null parameter would.
    q.bind(QStringLiteral("pro_no"), proNo.isNull() ? QString(QLatin1String("")) : proNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    lots->clear();
    // Each lot text comes out once, in ascending order, as distinct and order by return them.
    while (q.next())
        *lots << q.value(0).toString();
    return true;
}

std::optional<double> DefaultLotStock(Database& db, const RegisterRecord& product, QString* error) {
    // The product's code and its LOT_DEFAULT value pick the lot; a LotBalance failure gives no
    // value.
    const std::optional<double> lot =
        LotBalance(db, product.value(kCode), product.value(QStringLiteral("LOT_DEFAULT")), error);
    if (!lot)
        return std::nullopt;
    // A product added without an opening quantity holds none.
    return ReadNumber(product.value(QStringLiteral("PRO_TOTAL"))).value_or(0.0) + *lot;
}

} // namespace velmora
