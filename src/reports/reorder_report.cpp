/*
 * Lists the products whose computed quantity on hand is below their reorder point, and prints that
 * list. The SQL computes on_hand per product as pro_total plus posted receipt lines minus posted
 * ticket lines. The sort column is substituted into %1. SelectReorderItems runs that statement and
 * keeps only the rows that fall short, comparing at 1/10000. ReorderDocument then lays the kept
 * items out with the shared column helpers from report_columns.
 */
#include "reports/reorder_report.h"

#include "common/money4.h"
#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// One pass over each line table: the inner sums read the covering indexes
// ix_order1_received and ix_service1_issued in code order; the outer ones fold
// codes that differ only in letter case, which are one product.
const QString kStockSql = QStringLiteral(R"(
    select product.pro_no, product.pro_name, product.pro_rorder,
           coalesce(product.pro_total, 0) + coalesce(received.qty, 0)
             - coalesce(issued.qty, 0) as on_hand
    from product
    left join (select upper(code) as code, sum(qty) as qty
               from (select pro_no as code, sum(pro_qty) as qty from order1
                     where stk_post = 2 group by pro_no) as receipt_lines
               group by upper(code)) as received
           on received.code = upper(product.pro_no)
    left join (select upper(code) as code, sum(qty) as qty
               from (select spr_no as code, sum(qty) as qty from service1
                     where stk_post = 1 group by spr_no) as ticket_lines
               group by upper(code)) as issued
           on issued.code = upper(product.pro_no)
    order by %1)");

// Every rule and the title span this width, and the last column takes whatever remains after x
// 166.
constexpr double kWidth = 195.9;

// Quantities compared to 1/10000, so that sums of fractions that print alike
// compare alike.
qint64 quantityUnits(double quantity) {
    // A quantity that Money4::fromDouble cannot represent counts as 0 units in the comparison.
    const std::optional<Money4> units = Money4::fromDouble(quantity);
    return units ? units->units() : 0;
}

} // namespace

QString ReorderStatement(ReorderOrder order) {
    // Only one of two fixed column expressions is substituted into %1. Name sorts with the thai
    // collation, and Code (or any other value) sorts by pro_no.
    return kStockSql.arg(order == ReorderOrder::Name
                             ? QStringLiteral("product.pro_name collate thai")
                             : QStringLiteral("product.pro_no"));
}

ReorderResult SelectReorderItems(Database& db, ReorderOrder order) {
    ReorderResult result;
    Query q(db, ReorderStatement(order));
    // On a failed exec, the result carries the engine error and no items.
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    while (q.next()) {
        ReorderItem item;
        item.reorderPoint = q.number(QStringLiteral("pro_rorder"));
        item.onHand = q.number(QStringLiteral("on_hand"));
        // Only products strictly below their reorder point are kept. For example, with a reorder
        // point of 10, on hand 10 is skipped and 9.5 is listed. Code and name are read only for
        // kept rows.
        if (quantityUnits(item.onHand) >= quantityUnits(item.reorderPoint))
            continue;
        item.proNo = q.text(QStringLiteral("pro_no"));
        item.proName = q.text(QStringLiteral("pro_name"));
        result.items.append(item);
    }
    return result;
}

ReportDocument ReorderDocument(const ReorderResult& result) {
    Report report;
    report.setTitle(kReorderTitle);
    report.setFont(DocumentFont(14));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column starts 1 mm after the previous one ends: 0+35 leads to 36, 36+100 to 137, and
    // 137+28 to 166. The last column is 195.9 − 166 = 29.9 wide.
    const QList<ReportColumn> columns{
        {QStringLiteral("รหัส"), QStringLiteral("pro_no"), 0, 35},
        {QStringLiteral("ชื่อยา - เวชภัณฑ์"), QStringLiteral("pro_name"), 36, 100},
        {QStringLiteral("จำนวนต่ำสุด"), QStringLiteral("pro_rorder"), 137, 28, right},
        {QStringLiteral("จำนวนที่มี"), QStringLiteral("on_hand"), 166, kWidth - 166, right}};
    AddTitleAndPage(report.pageHeader(), kReorderTitle, kWidth);
    // The caption strip starts at 18, below the page-number row that AddTitleAndPage places at 10.
    AddCaptions(report.pageHeader(), columns, 18, kWidth);
    AddFields(report.detail(), columns);
    report.pageFooter().addLine({0, 1, kWidth, 1});

    // These names must match the columns' field names. The quantities go in as numbers so that
    // their right-aligned fields print them.
    ReportRows rows({QStringLiteral("pro_no"), QStringLiteral("pro_name"),
                     QStringLiteral("pro_rorder"), QStringLiteral("on_hand")});
    for (const ReorderItem& i : result.items)
        rows.append({i.proNo, i.proName, i.reorderPoint, i.onHand});
    return report.layout(rows);
}

} // namespace velmora
