#pragma once

#include "common/export_writer.h"
#include "print/report.h"
#include "registers/lookup_list.h"

namespace velmora {

// The price list " ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์": every product with
// its stock balance over all its lots, looked up by name, code or group.
LookupListConfig PriceListConfig();

// The printed list: numbered rows with code, item, group, balance and unit,
// page numbers and the total of the balances. Needs the fields of PriceListConfig().
void BuildPriceListReport(Report& report);
ReportDocument PriceListDocument(const LookupList& list);

// The export file, written into the data folder.
inline const QString kPriceListExportFile = QStringLiteral("Report_Product.csv");
// What the user is told once the export is written.
inline const QString kPriceListExportDone =
    QStringLiteral("Export ข้อมูล TO : Report_Product.csv เรียบร้อยแล้ว...");

// Writes the listed products to `path` (replacing the file): a banner, an
// empty line, the column line, one quoted line per product, two lines of one blank.
ExportResult ExportPriceList(const LookupList& list, const QString& path);

} // namespace velmora
