#include "reports/report_columns.h"

#include "print/report_band.h"

namespace velmora {

void AddTitleAndPage(Band& header, const QString& title, double width) {
    header.addText({0, 0, width, 10}, title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    header.addText({width - 45.9, 10, 20, kReportRowMm}, QStringLiteral("หน้า"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.addPageNumber({width - 23.9, 10, 23.9, kReportRowMm})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void AddCaptions(Band& band, const QList<ReportColumn>& columns, double top, double width) {
    band.addLine({0, top, width, top});
    for (const ReportColumn& c : columns)
        band.addText({c.x, top + 0.5, c.width, kReportRowMm}, c.caption)
            .setBold(true)
            .setAlignment(c.alignment);
    band.addLine({0, top + 1 + kReportRowMm, width, top + 1 + kReportRowMm});
}

void AddFields(Band& detail, const QList<ReportColumn>& columns) {
    for (const ReportColumn& c : columns) {
        TextItem& item =
            detail.addField({c.x, 0, c.width, kReportRowMm}, c.field).setAlignment(c.alignment);
        if (!c.mask.isEmpty())
            item.setMask(c.mask);
    }
}

} // namespace velmora
