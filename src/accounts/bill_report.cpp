/*
 * Lays out the monthly bill list as a report. The page header carries the title and the month
 * caption, and the column header prints the four headings between two rules. The detail band
 * prints one row per bill, and the summary prints the total under the amount column. Each line is
 * copied into ReportRows and added into a BillTotal. That total's double is captured by the
 * summary cell, so it is fixed before layout runs.
 */
#include "accounts/bill_report.h"

#include "accounts/bill_status.h"
#include "print/report_fonts.h"

namespace velmora {

namespace {

// Page layout units: columns occupy 0 to 190, and each row is 7 high.
constexpr double kWidth = 190;
constexpr double kRow = 7;
constexpr double kPoint = 12;
const QString kAmountMask = QStringLiteral("##,###,##0.00");

struct Column {
    QString head;
    double x;
    double width;
    Qt::Alignment alignment;
};

} // namespace

ReportDocument BillReportDocument(const BillReportData& data) {
    Report report;
    report.setTitle(data.title);
    report.setFont(DocumentFont(kPoint));

    Band& header = report.pageHeader();
    header.addText({0, 0, kWidth, 11}, data.title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    header.addText({0, 11, kWidth, 8}, BillMonthCaption(data.monthKey))
        .setPointSize(14)
        .setAlignment(Qt::AlignCenter);

    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Columns sit side by side with gaps of 2: 0–14, 16–56, 58–148 and 150–190, so the amount
    // column ends at the page width.
    const Column number{QStringLiteral("ที่"), 0, 14, centre};
    const Column key{QStringLiteral("เลขใบวางบิล"), 16, 40, centre};
    const Column name{QStringLiteral("ชื่อลูกค้า"), 58, 90, left};
    const Column amount{QStringLiteral("จำนวนเงิน"), 150, 40, right};
    Band& heads = report.columnHeader();
    heads.addLine({0, 0.5, kWidth, 0.5});
    for (const Column& c : {number, key, name, amount})
        heads.addText({c.x, 1, c.width, kRow}, c.head).setBold(true).setAlignment(c.alignment);
    // The lower rule sits at 8.5, just under the headings, which span 1 to 8.
    heads.addLine({0, 1.5 + kRow, kWidth, 1.5 + kRow});

    Band& detail = report.detail();
    detail.setHeight(kRow);
    detail
        .addComputed({number.x, 0, number.width, kRow},
                     [](const PrintContext& c) { return QVariant(c.lineNumber()); })
        .setAlignment(number.alignment);
    detail.addField({key.x, 0, key.width, kRow}, QStringLiteral("bill_key"))
        .setAlignment(key.alignment);
    detail.addField({name.x, 0, name.width, kRow}, QStringLiteral("name"))
        .setAlignment(name.alignment);
    detail.addField({amount.x, 0, amount.width, kRow}, QStringLiteral("amount"))
        .setMask(kAmountMask)
        .setAlignment(amount.alignment);

    BillTotal total;
    // These column names must match the field names the detail band reads.
    ReportRows rows({QStringLiteral("bill_key"), QStringLiteral("name"), QStringLiteral("amount")});
    for (const BillReportLine& l : data.lines) {
        rows.append({l.billKey, l.name, l.amount});
        (void)total.add(l.amount); // no bill of a clinic reaches Money4's limit
    }

    Band& summary = report.summary();
    summary.addLine({amount.x, 0.5, kWidth, 0.5});
    // The label is right-aligned in the name column, so it ends beside the total.
    summary.addText({name.x, 1, name.width, kRow}, QStringLiteral("รวมเป็นเงิน"))
        .setBold(true)
        .setAlignment(right);
    const double sum = total.toDouble();
    summary
        .addComputed({amount.x, 1, amount.width, kRow},
                     [sum](const PrintContext&) { return QVariant(sum); })
        .setMask(kAmountMask)
        .setBold(true)
        .setAlignment(right);
    summary.addLine({amount.x, 1.5 + kRow, kWidth, 1.5 + kRow});

    Band& footer = report.pageFooter();
    // The label ends at 166 and the number starts at 168, so the two read as one phrase.
    footer.addText({150, 0, 16, kRow}, QStringLiteral("หน้า")).setAlignment(right);
    footer.addPageNumber({168, 0, 22, kRow}).setAlignment(left);
    return report.layout(rows);
}

} // namespace velmora
