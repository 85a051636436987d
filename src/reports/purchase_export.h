#pragma once

#include "common/export_writer.h"
#include "reports/line_listing.h"

#include <QString>

namespace velmora {

inline const QString kPurchaseExportFile = QStringLiteral("Report_Buy.csv");

// The purchase listing's lines as the spreadsheet file: a banner, the column
// heads, one row of twelve quoted values per line (numbers in plain form, a
// quote inside a value doubled) and two one-blank lines.
ExportResult ExportPurchases(const QString& path, const QList<ListedLine>& lines);

// "Export ข้อมูล TO : Report_Buy.csv เรียบร้อยแล้ว..."
QString PurchaseExportDoneText();

} // namespace velmora
