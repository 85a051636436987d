/*
 * Builds and inserts rows for the product and stock-line tables and reads products back, all
 * through the generic helpers of table_rows. ProductRow supplies a full default product, which
 * callers adjust through a map of overrides. The receipt and issue helpers fix the document number
 * and take the lot, quantity and posting state.
 */
#include "support/product_rows.h"

#include "support/table_rows.h"

namespace velmora::test {

QVariantMap ProductRow(const QString& code, const QString& name, const QVariantMap& values) {
    // Empty texts, as the register stores them: never NULL.
    const QString none(QLatin1String(""));
    // Every default key is lower case, which the override loop relies on when it removes one.
    QVariantMap row = {{QStringLiteral("pro_no"), code},
                       {QStringLiteral("pro_name"), name},
                       {QStringLiteral("pro_unit"), QStringLiteral("ขวด")},
                       {QStringLiteral("pro_group"), QStringLiteral("1")},
                       {QStringLiteral("how_type"), none},
                       {QStringLiteral("cut_stock"), QStringLiteral("1")},
                       {QStringLiteral("tax_rate"), 7.0},
                       {QStringLiteral("pro_bprice"), 80.0},
                       {QStringLiteral("pro_sprice"), 120.0},
                       {QStringLiteral("pro_sp2"), 120.0},
                       {QStringLiteral("pro_sp3"), 120.0},
                       {QStringLiteral("pro_sp4"), 120.0},
                       {QStringLiteral("pro_sp5"), 120.0},
                       {QStringLiteral("pro_rorder"), 1.0},
                       {QStringLiteral("warn_term"), none},
                       {QStringLiteral("lot_default"), none},
                       {QStringLiteral("how_to_1"), none},
                       {QStringLiteral("how_to_2"), none},
                       {QStringLiteral("how_to_3"), none},
                       {QStringLiteral("how_to_4"), none},
                       {QStringLiteral("rem"), none},
                       {QStringLiteral("pro_total"), 0.0}};
    // A given value replaces the default of its column whatever its case:
    // PostgreSQL refuses a column named twice, SQLite silently keeps the last.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // For an override {"PRO_NAME": x}, the default "pro_name" is removed and "PRO_NAME" is
        // added, so the map names that column once.
        row.remove(it.key().toLower());
        // The key keeps the caller's case, which becomes the column name as written in the insert.
        row.insert(it.key(), it.value());
    }
    return row;
}

bool InsertProduct(TempClinic& clinic, const QString& code, const QString& name,
                   const QVariantMap& values) {
    return InsertRow(clinic, QStringLiteral("product"), ProductRow(code, name, values));
}

bool InsertReceipt(TempClinic& clinic, const QString& proNo, const QString& lot, double qty,
                   double stkPost) {
    // Every receipt line gets the same document number, so several receipts in one test land on
    // one document.
    return InsertRow(clinic, QStringLiteral("order1"),
                     {{QStringLiteral("inv_no"), QStringLiteral("STN03000001")},
                      {QStringLiteral("pro_no"), proNo},
                      {QStringLiteral("attrib"), lot},
                      {QStringLiteral("pro_qty"), qty},
                      {QStringLiteral("stk_post"), stkPost}});
}

bool InsertIssue(TempClinic& clinic, const QString& sprNo, const QString& lot, double qty,
                 double stkPost) {
    // Every issue line gets the same visit number; the lot goes into attrib, as it does for
    // receipts.
    return InsertRow(clinic, QStringLiteral("service1"),
                     {{QStringLiteral("serv_no"), QStringLiteral("CLN01000001")},
                      {QStringLiteral("spr_no"), sprNo},
                      {QStringLiteral("attrib"), lot},
                      {QStringLiteral("qty"), qty},
                      {QStringLiteral("stk_post"), stkPost}});
}

QVariant ProductColumn(TempClinic& clinic, const QString& code, const QString& column) {
    // Looks the product up by pro_no, with the code bound and the column name pasted into the
    // statement.
    return Column(clinic, QStringLiteral("product"), code, column, QStringLiteral("pro_no"));
}

QStringList ProductCodes(TempClinic& clinic) {
    return Codes(clinic, QStringLiteral("product"), QStringLiteral("pro_no"));
}

} // namespace velmora::test
