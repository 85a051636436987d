/*
 * Builds the lookup setup for the product list the label window picks from, and turns one row of
 * that list into the code, name and price a sticker prints. LabelProductsConfig names the table,
 * columns, search choices and orders. LabelProductAt then reads a row of a LookupList built from
 * that setup, by the same column names.
 */
#include "labels/label_products.h"

#include "common/number_mask.h"
#include "print/barcode.h"

namespace velmora {

namespace {

// Matches the price format the job's price field states, so the sticker prints the price as the
// list's selling price formatted here.
const QString kPriceMask = QStringLiteral("###,###,##0.00");

} // namespace

LookupListConfig LabelProductsConfig() {
    LookupListConfig c;
    c.table = QStringLiteral("product");
    // The price is read for the stickers only.
    c.columns = {{QStringLiteral("pro_no"), QStringLiteral("รหัส"), QString(), false},
                 {QStringLiteral("pro_name"), QStringLiteral("ชื่อ"), QString(), false},
                 {QStringLiteral("pro_sprice"), QString(), QString(), false}};
    const QString title = QStringLiteral("ต้องการค้นหา");
    c.choiceTitle = QStringLiteral("ค้นหาโดย");
    // Products of the same name keep one order, by code.
    c.orders = {{QStringLiteral("รหัส"), {QStringLiteral("pro_no")}},
                {QStringLiteral("ชื่อ"), {QStringLiteral("pro_name"), QStringLiteral("pro_no")}}};
    c.choices = {
        {QStringLiteral("รหัส"), title, QStringLiteral("pro_no"), LookupMatch::BeginsWith, 0},
        {QStringLiteral("ชื่อ"), title, QStringLiteral("pro_name"), LookupMatch::BeginsWith, 1}};
    // Index 1 of `choices` is the name search, so the list opens searching by name.
    c.initialChoice = 1;
    return c;
}

LabelProduct LabelProductAt(const LookupList& products, int row, bool autoCheckDigit) {
    // A negative row or one past the last gives an empty product, which clears the window's boxes
    // and samples.
    if (row < 0 || row >= products.rowCount())
        return {};
    LabelProduct p;
    p.code = products.value(row, QStringLiteral("pro_no")).toString();
    if (autoCheckDigit)
        p.code = CompleteEan13(p.code);
    // Cut to kLabelNameChars, the same length the name box is built with, so the box never holds
    // less than the product gives.
    p.name = products.value(row, QStringLiteral("pro_name")).toString().left(kLabelNameChars);
    p.price = FormatMask(products.value(row, QStringLiteral("pro_sprice")).toDouble(), kPriceMask);
    return p;
}

} // namespace velmora
