/*
 * Places shared report furniture on bands: a centred title with a page number, a caption strip
 * between two rules, and one detail field per column. Captions and fields both read the same
 * ReportColumn position, width and alignment, so each caption sits exactly over its field. Callers
 * pass the band and the full width, and the row height sets the strip and field height.
 */
#include "reports/report_columns.h"

#include "print/report_band.h"

namespace velmora {

void AddTitleAndPage(Band& header, const QString& title, double width) {
    header.addText({0, 0, width, kReportTitleMm}, title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The page caption and number are placed from the right edge. With width 195.9 they start at
    // 150 and 172, the same places ListingDocument uses.
    header.addText({width - 45.9, 10, 20, kReportRowMm}, QStringLiteral("หน้า"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.addPageNumber({width - 23.9, 10, 23.9, kReportRowMm})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void AddCaptions(Band& band, const QList<ReportColumn>& columns, double top, double width,
                 double row) {
    // Captions sit 0.5 below the top rule, and the bottom rule at top + 1 + row makes the strip
    // row + 1 tall.
    band.addLine({0, top, width, top});
    for (const ReportColumn& c : columns)
        band.addText({c.x, top + 0.5, c.width, row}, c.caption)
            .setBold(true)
            .setAlignment(c.alignment);
    band.addLine({0, top + 1 + row, width, top + 1 + row});
}

void AddFields(Band& detail, const QList<ReportColumn>& columns, double row) {
    for (const ReportColumn& c : columns) {
        TextItem& item = detail.addField({c.x, 0, c.width, row}, c.field).setAlignment(c.alignment);
        // A column with an empty mask leaves the item's mask untouched.
        if (!c.mask.isEmpty())
            item.setMask(c.mask);
    }
}

} // namespace velmora
