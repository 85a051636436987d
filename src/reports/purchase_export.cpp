/*
 * Writes the purchase listing's lines to a comma-separated file through ExportWriter. It writes
 * fixed banner and caption lines, then one row per ListedLine, then two trailing lines, and
 * finish() returns the outcome.
 */
#include "reports/purchase_export.h"

namespace velmora {

namespace {

// As many decimals as the value needs and no grouping: 30, 1.89, 100000.
QString plain(double value) {
    // Fixed notation with shortest round-trip digits gives no exponent and no grouping. For
    // example, 1.89 gives "1.89" and 100000 gives "100000".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

ExportResult ExportPurchases(const QString& path, const QList<ListedLine>& lines) {
    ExportWriter out(path);
    out.addLine(QStringLiteral("Keltrin Velmora <5.0>"));
    out.addLine(QStringLiteral("Report_Buy .."));
    out.addLine(QString());
    out.addLine(QStringLiteral("ใบสำคัญ , วันที่ , รหัสลูกค้า , รหัสสินค้าค้า , ชื่อสินค้า , จำนวน , "
                               "หน่วยนับ , เป็นเงิน , ลด % , รวม , มูลค่าภาษี , รวมสุทธิ "));
    for (const ListedLine& l : lines)
        out.addRow({l.voucher, l.date, l.code, l.itemCode, l.item, plain(l.qty), l.unit,
                    plain(l.gross.toDouble()), plain(l.lineDiscount), plain(l.beforeTax.toDouble()),
                    plain(l.tax.toDouble()), plain(l.net.toDouble())});
    out.addLine(QStringLiteral(" "));
    out.addLine(QStringLiteral(" "));
    return out.finish();
}

// The message always names kPurchaseExportFile, whatever path was passed to ExportPurchases.
QString PurchaseExportDoneText() {
    return QStringLiteral("Export ข้อมูล TO : ") + kPurchaseExportFile +
           QStringLiteral(" เรียบร้อยแล้ว...");
}

} // namespace velmora
