/*
 * Builds a plain listing report from a ListingFrame, a column list and the rows to print, and
 * returns the laid-out document. The page header holds the centred title, an optional subtitle,
 * and a caption strip between two rules. The page number goes either in the header or in the
 * footer, as the frame chooses. The detail band places one item per column. The summary band can
 * hold a closing rule, and the footer holds a rule. Report::layout then fills each band from the
 * rows.
 */
#include "reports/listing_report.h"

#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// Every rule and the title span this width. The page number starts at 172 and takes the remaining
// 23.9.
constexpr double kWidth = 195.9;
constexpr double kRow = kReportRowMm;

} // namespace

ReportDocument ListingDocument(const ListingFrame& frame, const QList<ListingColumn>& columns,
                               const ReportRows& rows) {
    Report report;
    report.setTitle(frame.title.trimmed());
    report.setFont(DocumentFont(14));

    Band& header = report.pageHeader();
    header.addText({0, 0, kWidth, kReportTitleMm}, frame.title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The page number is placed either here or in the footer, never in both. In the header it
    // shares the row at y 10 with the subtitle.
    if (!frame.pageNumberInFooter) {
        header.addText({150, 10, 20, kRow}, QStringLiteral("หน้า"))
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        header.addPageNumber({172, 10, kWidth - 172, kRow})
            .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The subtitle is 148 wide, so it ends before the page caption that starts at 150.
    if (!frame.subtitle.isEmpty())
        header.addText({0, 10, 148, kRow}, frame.subtitle);
    // The caption strip starts 1 mm below the subtitle row. Its captions sit 0.5 below the top
    // rule, and the second rule closes it at captionsTop + 1 + kRow.
    const double captionsTop = 10 + kRow + 1;
    header.addLine({0, captionsTop, kWidth, captionsTop});
    for (const ListingColumn& c : columns)
        header.addText({c.x, captionsTop + 0.5, c.width, kRow}, c.caption).setBold(true);
    header.addLine({0, captionsTop + 1 + kRow, kWidth, captionsTop + 1 + kRow});

    Band& detail = report.detail();
    for (const ListingColumn& c : columns) {
        // A column with an empty field prints the context's running line number, right-aligned,
        // instead of reading a field from the rows.
        if (c.field.isEmpty())
            detail
                .addComputed({c.x, 0, c.width, kRow},
                             [](const PrintContext& p) { return QString::number(p.lineNumber()); })
                .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else
            detail.addField({c.x, 0, c.width, kRow}, c.field);
    }
    // The summary band prints once after the last row, so this rule closes the whole list rather
    // than each page.
    if (frame.closingRule)
        report.summary().addLine({0, 1, kWidth, 1});

    Band& footer = report.pageFooter();
    footer.addLine({0, 1, kWidth, 1});
    if (frame.pageNumberInFooter) {
        footer.addText({150, 2, 20, kRow}, QStringLiteral("หน้า"))
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        footer.addPageNumber({172, 2, kWidth - 172, kRow})
            .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Each detail field is filled from the rows' column of the same name, so column field names
    // must be among the rows' names.
    return report.layout(rows);
}

} // namespace velmora
