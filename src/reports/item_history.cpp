/*
 * Reads the lines of one item code, or of every code not starting with "0", each with its ticket's
 * date, and prints an item's history. Both readers build their statement from kUsesSql by filling
 * %1 with a condition. They share readUses, which runs the query and copies each row into an
 * ItemUse. ItemHistoryDocument then lays a list of uses out under a header naming the item.
 */
#include "reports/item_history.h"

#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// %1 is empty or the fixed condition on the code's first character.
const QString kUsesSql = QStringLiteral(R"(
    select service1.serv_no, service1.spr_no, service1.descrip, service1.qty, service1.u_name,
           service1.p_peru, service.serv_date
    from service1
    join service on service.serv_no = service1.serv_no
    where %1
    order by service1.serv_no, service1.auto)");

const QString kOneCode = QStringLiteral("service1.spr_no = :spr_no");
// The first character is substr(x, 1, 1) in both engines; position 0 would
// compare an empty text and let every code through.
const QString kNotFromZero = QStringLiteral("substr(service1.spr_no, 1, 1) <> '0'");

constexpr double kWidth = 195.9;

// On failure the list comes back empty, and the engine's message with the statement is written
// only when error is non-null.
QList<ItemUse> readUses(Query& q, QString* error) {
    QList<ItemUse> uses;
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return uses;
    }
    // The braces fill ItemUse in its declared order, so u_name lands in unit and p_peru in price;
    // reordering the struct's fields would shift these values.
    while (q.next())
        uses.append({q.text(QStringLiteral("spr_no")), q.text(QStringLiteral("descrip")),
                     q.number(QStringLiteral("qty")), q.text(QStringLiteral("u_name")),
                     q.number(QStringLiteral("p_peru")), q.text(QStringLiteral("serv_no")),
                     q.text(QStringLiteral("serv_date"))});
    return uses;
}

} // namespace

QString ItemUsesStatement(ItemCodes codes) {
    // Any adds nothing to the one-code condition; NotFromZero appends the first-character test
    // with "and". Both texts keep :spr_no, which ItemUses binds.
    return kUsesSql.arg(
        codes == ItemCodes::Any ? kOneCode : kOneCode + QStringLiteral(" and ") + kNotFromZero);
}

QList<ItemUse> ItemUses(Database& db, const QString& sprNo, ItemCodes codes, QString* error) {
    Query q(db, ItemUsesStatement(codes));
    q.bind(QStringLiteral("spr_no"), sprNo);
    return readUses(q, error);
}

QList<ItemUse> AllItemUses(Database& db, QString* error) {
    // Only the first-character condition applies, so no parameter needs binding and every line of
    // every qualifying code is read, ordered by voucher and line.
    Query q(db, kUsesSql.arg(kNotFromZero));
    return readUses(q, error);
}

ReportDocument ItemHistoryDocument(const QString& sprNo, const QString& descrip,
                                   const QList<ItemUse>& uses) {
    const QString title = QStringLiteral("ประวัติการใช้ยา-เวชภัณฑ์");
    Report report;
    report.setTitle(title);
    report.setFont(DocumentFont(14));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QList<ReportColumn> columns{
        {QStringLiteral("รหัส"), QStringLiteral("spr_no"), 0, 30},
        {QStringLiteral("ชื่อยา-เวชภัณฑ์"), QStringLiteral("descrip"), 31, 78},
        {QStringLiteral("จำนวนที่ใช้"), QStringLiteral("qty"), 110, 24, right},
        {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("serv_no"), 137, 32},
        {QStringLiteral("วันที่ใช้"), QStringLiteral("serv_date"), 170, kWidth - 170}};
    Band& header = report.pageHeader();
    AddTitleAndPage(header, title, kWidth);
    // The item's code and name sit in bold under the title at 10 mm, each one millimetre taller
    // than a row; the captions follow at 18 mm.
    header.addText({0, 10, 35, kReportRowMm + 1}, sprNo).setBold(true);
    header.addText({36, 10, 110, kReportRowMm + 1}, descrip).setBold(true);
    AddCaptions(header, columns, 18, kWidth);
    AddFields(report.detail(), columns);
    // The footer holds only a rule across the page.
    report.pageFooter().addLine({0, 1, kWidth, 1});

    ReportRows rows({QStringLiteral("spr_no"), QStringLiteral("descrip"), QStringLiteral("qty"),
                     QStringLiteral("serv_no"), QStringLiteral("serv_date")});
    for (const ItemUse& u : uses)
        rows.append({u.sprNo, u.descrip, u.qty, u.servNo, u.servDate});
    return report.layout(rows);
}

} // namespace velmora
