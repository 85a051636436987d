/*
 * Reads what the receiving window shows from the order0, order1, supply and product tables. Each
 * call builds one bound Query, runs it and maps rows into the receipt structs or into three-column
 * ListRow lists. Single-row lookups go through firstRow and lists through listRows, and every
 * failure puts the engine text with its SQL in *error and returns false. Sort columns pass through
 * a fixed list before being spliced into SQL. Product pictures load only from directly inside the
 * picture folder, and employee names come from the counter-sale ticket store rather than a query
 * here.
 */
#include "stock/receipt_store.h"

#include "data/database.h"
#include "data/thai_order.h"
#include "tickets/ticket_store.h"
#include "tickets/ticket_types.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace velmora {

namespace {

// Writes the failed statement's error and SQL into *error, which must not be null; returning false
// lets callers finish with `return fail(q, error);`.
bool fail(const Query& q, QString* error) {
    *error = q.errorWithSql();
    return false;
}

// Sort columns come from the window's choices, never from typed text.
QString known(const QString& column, const QStringList& allowed) {
    // An unknown column falls back to the list's first entry, so for receipts an unexpected
    // "amount" sorts by inv_no; `allowed` must never be empty because first() is taken.
    return allowed.contains(column) ? column : allowed.first();
}

// Maps one supply row by column name: cust_cre becomes the term and cust_disc the numeric
// discount.
ReceiptSupplier readSupplier(const Query& q) {
    ReceiptSupplier s;
    s.code = q.text(QStringLiteral("cust_no"));
    s.name = q.text(QStringLiteral("cust_name"));
    s.card = q.text(QStringLiteral("cust_card"));
    s.birth = q.text(QStringLiteral("cust_birth"));
    s.group = q.text(QStringLiteral("cust_group"));
    s.term = q.text(QStringLiteral("cust_cre"));
    s.address1 = q.text(QStringLiteral("cust_add1"));
    s.address2 = q.text(QStringLiteral("cust_add2"));
    s.address4 = q.text(QStringLiteral("cust_add4"));
    s.zip = q.text(QStringLiteral("cust_zip"));
    s.tel = q.text(QStringLiteral("cust_tel"));
    s.fax = q.text(QStringLiteral("cust_fax"));
    s.discount = q.number(QStringLiteral("cust_disc"));
    return s;
}

// Maps one product row by column name; the buying price comes from pro_bprice and the lot default,
// stock cut and warning term stay as text.
ReceiptProduct readProduct(const Query& q) {
    ReceiptProduct p;
    p.code = q.text(QStringLiteral("pro_no"));
    p.name = q.text(QStringLiteral("pro_name"));
    p.group = q.text(QStringLiteral("pro_group"));
    p.unit = q.text(QStringLiteral("pro_unit"));
    p.buyPrice = q.number(QStringLiteral("pro_bprice"));
    p.taxRate = q.number(QStringLiteral("tax_rate"));
    p.cutStock = q.text(QStringLiteral("cut_stock"));
    p.warnTerm = q.text(QStringLiteral("warn_term"));
    p.lotDefault = q.text(QStringLiteral("lot_default"));
    return p;
}

// Keeps only the first row, read through `read`. *out is reset after a successful exec so that a
// query with no match leaves it empty instead of holding an earlier value, and that still counts
// as success. Later rows are ignored, so the query's ORDER BY decides which match wins.
template <typename T, typename Read>
bool firstRow(Query& q, std::optional<T>* out, Read read, QString* error) {
    if (!q.exec())
        return fail(q, error);
    out->reset();
    if (q.next())
        *out = read(q);
    return true;
}

// Takes result columns by position into key, second and third, so each query's SELECT order
// defines the fields. The list is cleared only after exec succeeds, so a failed query keeps the
// caller's previous rows.
bool listRows(Query& q, QList<ListRow>* rows, QString* error) {
    if (!q.exec())
        return fail(q, error);
    rows->clear();
    while (q.next())
        rows->append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return true;
}

// Succeeds only when the file exists, lies directly in `folder` and decodes as an image. *path is
// written only on success, so on failure it keeps whatever it held.
bool loadInside(const QString& folder, const QString& name, QString* path) {
    const QString file = QDir(folder).filePath(name);
    // A code such as "../x" must not lead outside the picture folder.
    const QFileInfo info(file);
    // canonicalPath resolves "..", links and subfolders, so "../x.jpg" or "sub/x.jpg" has a
    // different directory than the folder's canonical path and is refused.
    if (!info.exists() || info.canonicalPath() != QFileInfo(folder).canonicalFilePath())
        return false;
    // Decoding the whole image means a corrupt or non-image .jpg counts as absent.
    if (QImageReader(file).read().isNull())
        return false;
    *path = file;
    return true;
}

} // namespace

// Lists the receipts whose first five characters equal `head`, as produced by
// PurchaseSettings::head. Ties in the chosen column are broken by inv_no, so receipts with equal
// dates or names keep a stable order.
bool ReceiptStore::receipts(const QString& head, const QString& orderColumn, QList<ListRow>* rows,
                            QString* error) const {
    const QString order = known(orderColumn, {QStringLiteral("inv_no"), QStringLiteral("inv_date"),
                                              QStringLiteral("cust_name")});
    // Only the whitelisted column is spliced in, through OrderTerm; the head itself is bound.
    Query q(m_db, QStringLiteral(R"(
        select inv_no, inv_date, cust_name from order0
        where substr(inv_no, 1, 5) = :head
        order by %1, inv_no)")
                      .arg(OrderTerm(order)));
    q.bind(QStringLiteral("head"), head);
    return listRows(q, rows, error);
}

bool ReceiptStore::header(const QString& invNo, ReceiptHeader* header, bool* found,
                          QString* error) const {
    Query q(m_db, QStringLiteral(R"(select * from order0 where inv_no = :inv_no)"));
    q.bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec())
        return fail(q, error);
    *found = q.next();
    // When no row matches, *header is left untouched and the call still succeeds with *found
    // false.
    if (!*found)
        return true;
    ReceiptHeader h;
    h.invNo = q.text(QStringLiteral("inv_no"));
    h.date = q.text(QStringLiteral("inv_date"));
    h.custNo = q.text(QStringLiteral("cust_no"));
    h.custName = q.text(QStringLiteral("cust_name"));
    h.custCard = q.text(QStringLiteral("cust_card"));
    h.custBirth = q.text(QStringLiteral("cust_birth"));
    h.term = q.text(QStringLiteral("cust_cre"));
    h.employee = q.text(QStringLiteral("sale_name"));
    h.reference = q.text(QStringLiteral("ref_order"));
    h.billDiscount = q.number(QStringLiteral("cust_disc"));
    h.time = q.text(QStringLiteral("inv_time"));
    h.dueDate = q.text(QStringLiteral("due_date"));
    h.saleNo = q.text(QStringLiteral("sale_no"));
    h.billingKey = q.text(QStringLiteral("p_bill"));
    // fg_ok is read as an integer, the value ReceiptPaidFlag gives: 1 for cash.
    h.paid = q.value(QStringLiteral("fg_ok")).toInt();
    h.taxRate = q.number(QStringLiteral("tax_rate"));
    h.total = q.number(QStringLiteral("total"));
    h.discount = q.number(QStringLiteral("discount"));
    h.tax = q.number(QStringLiteral("tax"));
    h.sumTotal = q.number(QStringLiteral("sum_total"));
    *header = h;
    return true;
}

bool ReceiptStore::lines(const QString& invNo, QList<ReceiptLine>* lines, QString* error) const {
    // The auto column is the line id, so the lines come back in the order they were stored.
    Query q(m_db, QStringLiteral(R"(select * from order1 where inv_no = :inv_no order by auto)"));
    q.bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec())
        return fail(q, error);
    // As in listRows, clearing waits until exec succeeds.
    lines->clear();
    while (q.next()) {
        ReceiptLine l;
        l.id = q.value(QStringLiteral("auto")).toLongLong();
        l.invNo = q.text(QStringLiteral("inv_no"));
        l.code = q.text(QStringLiteral("pro_no"));
        l.name = q.text(QStringLiteral("pro_name"));
        l.group = q.text(QStringLiteral("pro_group"));
        l.lot = q.text(QStringLiteral("attrib"));
        l.detail2 = q.text(QStringLiteral("attrib2"));
        l.qty = q.number(QStringLiteral("pro_qty"));
        l.unit = q.text(QStringLiteral("pro_unit"));
        l.unitPrice = q.number(QStringLiteral("unit_price"));
        l.discount = q.number(QStringLiteral("discount"));
        l.price = q.number(QStringLiteral("price"));
        l.taxRate = q.number(QStringLiteral("tax_rate"));
        l.tax = q.number(QStringLiteral("tax"));
        l.total = q.number(QStringLiteral("total"));
        l.warnDate = q.text(QStringLiteral("warn_date"));
        l.earn = q.number(QStringLiteral("earn"));
        l.cutStock = q.text(QStringLiteral("cut_stock"));
        lines->append(l);
    }
    return true;
}

bool ReceiptStore::suppliers(QList<ListRow>* rows, QString* error) const {
    // Names sort with the thai collation; the order among suppliers with equal names is not set.
    Query q(m_db, QStringLiteral(
                      R"(select cust_no, cust_name from supply order by cust_name collate thai)"));
    return listRows(q, rows, error);
}

bool ReceiptStore::supplier(const QString& code, std::optional<ReceiptSupplier>* supplier,
                            QString* error) const {
    Query q(m_db, QStringLiteral(R"(select * from supply where cust_no = :cust_no)"));
    q.bind(QStringLiteral("cust_no"), code);
    return firstRow(q, supplier, readSupplier, error);
}

bool ReceiptStore::supplierByName(const QString& pattern, std::optional<ReceiptSupplier>* supplier,
                                  QString* error) const {
    Query q(m_db, QStringLiteral(R"(
        select * from supply where cust_name like :cust_name order by cust_name collate thai)"));
    // The pattern is bound as typed, so any % or _ wildcards are the caller's own; text with no
    // wildcard matches exactly one name, case rules aside.
    q.bind(QStringLiteral("cust_name"), pattern);
    return firstRow(q, supplier, readSupplier, error);
}

bool ReceiptStore::employees(QStringList* names, QString* error) const {
    // Delegates to the counter-sale ticket store, so the drop-down lists the same sellers as the
    // ticket windows.
    return TicketStore(m_db, CounterSaleTicketKind()).sellerNames(names, error);
}

bool ReceiptStore::products(const QString& orderColumn, QList<ListRow>* rows,
                            QString* error) const {
    const QString order = known(orderColumn, {QStringLiteral("pro_no"), QStringLiteral("pro_name"),
                                              QStringLiteral("pro_group")});
    Query q(m_db, QStringLiteral(R"(
        select pro_no, pro_name, pro_group from product order by %1, pro_no)")
                      .arg(OrderTerm(order)));
    return listRows(q, rows, error);
}

bool ReceiptStore::product(const QString& code, std::optional<ReceiptProduct>* product,
                           QString* error) const {
    Query q(m_db, QStringLiteral(R"(select * from product where pro_no = :pro_no)"));
    q.bind(QStringLiteral("pro_no"), code);
    return firstRow(q, product, readProduct, error);
}

bool ReceiptStore::productByName(const QString& name, std::optional<ReceiptProduct>* product,
                                 QString* error) const {
    Query q(m_db,
            QStringLiteral(R"(select * from product where pro_name = :pro_name order by pro_no)"));
    q.bind(QStringLiteral("pro_name"), name);
    return firstRow(q, product, readProduct, error);
}

// Tries "<code>.jpg" first; for code P01 that is P01.jpg. An empty code goes straight to the
// placeholder.
ProductPicture FindProductPicture(const QString& pictureFolder, const QString& code) {
    ProductPicture picture;
    picture.name = code + QStringLiteral(".jpg");
    picture.own = !code.isEmpty() && loadInside(pictureFolder, picture.name, &picture.path);
    if (picture.own)
        return picture;
    // The name becomes the not-found text whether or not temp.jpg loads; path stays empty when it
    // does not, because loadInside writes it only on success.
    picture.name = QStringLiteral("ไม่พบรูป ...");
    loadInside(pictureFolder, QStringLiteral("temp.jpg"), &picture.path);
    return picture;
}

} // namespace velmora
