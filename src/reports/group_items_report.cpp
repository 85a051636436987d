/*
 * Lists every ticket line of one item group within a period and prints them as a numbered report.
 * SelectGroupItems runs the statement that GroupItemsStatement also returns. It binds the period
 * and the trimmed group, and copies each row into a GroupItemLine; on an engine failure it returns
 * only the error. GroupItemsDocument places fixed millimetre columns, title, date, totals and page
 * number on the bands. It then feeds the lines through a ReportRows table, whose field names the
 * columns and sums refer to, and lays the report out.
 */
#include "reports/group_items_report.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"
#include "reports/report_total.h"

namespace velmora {

namespace {

// The tickets are visits and counter sales; naming both kinds lets the
// date-key index pick the period's tickets before their lines are read.
const QString kGroupSql = QStringLiteral(R"(
    select service1.*, service.serv_no, service.serv_date, service.maker_name
    from service1, service
    where service.serv_no = service1.serv_no
      and service.type_business in ('1', '2')
      and (substr(service.serv_date, 7, 4) || substr(service.serv_date, 4, 2)
           || substr(service.serv_date, 1, 2)) between :serv_date_from and :serv_date_to
      and service1."group" = :group
    order by spr_no)");

constexpr double kMargin = 5;
// Letter paper is 215.9 mm wide, so with 5 mm on each side the printable width is 205.9 mm; the
// title, rules and amount column all stretch to this edge.
constexpr double kWidth = 215.9 - 2 * kMargin;

} // namespace

QString GroupItemsStatement() {
    return kGroupSql;
}

GroupItemsResult SelectGroupItems(Database& db, const ReportPeriod& period, const QString& group) {
    GroupItemsResult result;
    Query q(db, kGroupSql);
    // The statement rebuilds characters 7-10, 4-5 and 1-2 of serv_date into a year-month-day key
    // and compares it as text. The stored dates must keep that layout, and the bound limits must
    // be in the same year-month-day order, for the range to hold.
    BindPeriod(q, QStringLiteral("serv_date"), period);
    // Blanks typed around the group do not count; the stored group must equal the rest.
    q.bind(QStringLiteral("group"), group.trimmed());
    // On failure the lines stay empty and error carries the engine's message together with the
    // statement.
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    while (q.next()) {
        GroupItemLine l;
        l.servNo = q.text(QStringLiteral("serv_no"));
        l.servDate = q.text(QStringLiteral("serv_date"));
        l.makerName = q.text(QStringLiteral("maker_name"));
        l.sprNo = q.text(QStringLiteral("spr_no"));
        l.descrip = q.text(QStringLiteral("descrip"));
        l.group = q.text(QStringLiteral("group"));
        // qty and sum are read as numbers because they feed the report's quantity and amount
        // totals.
        l.qty = q.number(QStringLiteral("qty"));
        l.sum = q.number(QStringLiteral("sum"));
        result.lines.append(l);
    }
    return result;
}

ReportDocument GroupItemsDocument(const GroupItemsResult& result, const QDate& printedOn) {
    Report report;
    report.page().marginsMm = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    report.setTitle(kGroupItemsTitle);
    report.setFont(DocumentFont(14));
    // These register the totals that the summary band reads by name with SumScope::Report; the
    // names must match the fields given to ReportRows below.
    report.addSum(QStringLiteral("qty"), QStringLiteral("qty"));
    report.addSum(QStringLiteral("sum"), QStringLiteral("sum"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The number column has no field: AddCaptions gives it only its caption, and its value is the
    // computed row number added to the detail band below.
    const ReportColumn number{QStringLiteral("ที่"), QString(), 0, 10, right};
    const ReportColumn qty{QStringLiteral("จำนวน"), QStringLiteral("qty"), 161, 17, right};
    // The amount column starts at 179 and stretches to kWidth, 205.9 - 179 = 26.9 mm wide; it is
    // the only column whose width follows the margin.
    const ReportColumn sum{
        QStringLiteral("จำนวนเงิน"), QStringLiteral("sum"), 179, kWidth - 179, right,
        kReportAmountMask};
    const QList<ReportColumn> fields{
        {QStringLiteral("วันที่"), QStringLiteral("serv_date"), 11, 23},
        {QStringLiteral("รหัส"), QStringLiteral("spr_no"), 35, 24},
        {QStringLiteral("รายการ"), QStringLiteral("descrip"), 60, 56},
        {QStringLiteral("กลุ่ม"), QStringLiteral("group"), 117, 12},
        {QStringLiteral("แพทย์"), QStringLiteral("maker_name"), 130, 30},
        qty,
        sum};

    Band& header = report.pageHeader();
    header.addText({0, 0, kWidth, kReportTitleMm}, kGroupItemsTitle)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The printing date sits at the right, 40 mm wide, 10 mm down, under the centred 18 pt title.
    header.addText({kWidth - 40, 10, 40, kReportRowMm}, DateToThaiText(printedOn))
        .setAlignment(right);
    AddCaptions(report.columnHeader(), QList<ReportColumn>{number} + fields, 0, kWidth);

    // The running number of the line in the whole report.
    report.detail()
        .addComputed({number.x, 0, number.width, kReportRowMm},
                     [](const PrintContext& p) { return p.rowNumber(); })
        .setAlignment(right);
    AddFields(report.detail(), fields);

    Band& summary = report.summary();
    // A rule across the page, then the bold label ending at 160 (120 + 40), just left of the
    // quantity total at 161.
    summary.addLine({0, 0.5, kWidth, 0.5});
    summary.addText({120, 1, 40, kReportRowMm}, QStringLiteral("รวม"))
        .setBold(true)
        .setAlignment(right);
    summary.addSum({qty.x, 1, qty.width, kReportRowMm}, QStringLiteral("qty"), SumScope::Report)
        .setBold(true)
        .setAlignment(right);
    summary.addSum({sum.x, 1, sum.width, kReportRowMm}, QStringLiteral("sum"), SumScope::Report)
        .setMask(kReportAmountMask)
        .setBold(true)
        .setAlignment(right);

    Band& footer = report.pageFooter();
    footer.addLine({0, 0.5, kWidth, 0.5});
    footer.addText({kWidth - 45, 1, 20, kReportRowMm}, QStringLiteral("หน้า")).setAlignment(right);
    footer.addPageNumber({kWidth - 23, 1, 23, kReportRowMm})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Each row is positional, so this field order must match the order of the values appended for
    // each line; servNo is not among them and is never printed.
    ReportRows rows({QStringLiteral("serv_date"), QStringLiteral("spr_no"),
                     QStringLiteral("descrip"), QStringLiteral("group"),
                     QStringLiteral("maker_name"), QStringLiteral("qty"), QStringLiteral("sum")});
    for (const GroupItemLine& l : result.lines)
        rows.append({l.servDate, l.sprNo, l.descrip, l.group, l.makerName, l.qty, l.sum});
    return report.layout(rows);
}

} // namespace velmora
