#include "registers/price_list.h"

#include "common/number_mask.h"
#include "print/report_fonts.h"

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์");
// Every export of the program opens with the family's name and version.
const QString kExportBanner = QStringLiteral("Keltrin Velmora <4.0>  ") + kTitle;
const QString kExportColumns =
    QStringLiteral("รหัส , ชื่อ , กลุ่ม , ราคาซื้อ , ราคาขาย , คงเหลือ , หน่วยนับ  ");
// Plain numbers a spreadsheet reads: no grouping, two decimals.
const QString kExportNumber = QStringLiteral("#########0.00");
// A printed row holds one line of 12 pt Thai with marks stacked above and
// below the letters, so every row keeps one pitch and one baseline; only a
// name that needs a second line makes its row taller. In millimetres.
constexpr double kRowMm = 7.5;

// The stock rule over all lots: the opening quantity, plus the received lines,
// less the issued visit and sale lines. Summed per product so a short
// selection reads only its own products' lines (indexed by code).
const QString kBalance = QStringLiteral(
    R"(coalesce(product.pro_total, 0)
 + coalesce((select sum(order1.pro_qty) from order1
             where order1.pro_no = product.pro_no and order1.stk_post = 2), 0)
 - coalesce((select sum(service1.qty) from service1
             where service1.spr_no = product.pro_no and service1.stk_post = 1), 0))");

} // namespace

LookupListConfig PriceListConfig() {
    LookupListConfig c;
    c.table = QStringLiteral("product");
    auto column = [](const char* name, const QString& caption = QString()) {
        LookupColumn shown;
        shown.name = QString::fromLatin1(name);
        shown.caption = caption;
        return shown;
    };
    LookupColumn balance = column("balance", QStringLiteral("จำนวนคงเหลือ"));
    balance.expression = kBalance;
    balance.number = true;
    // Group and prices are read for the printed list and the export only.
    c.columns = {column("pro_no", QStringLiteral("รหัส")),
                 column("pro_name", QStringLiteral("รายการ")),
                 balance,
                 column("pro_unit", QStringLiteral("หน่วยนับ")),
                 column("pro_group"),
                 column("pro_bprice"),
                 column("pro_sprice")};
    const QString name = QStringLiteral("pro_name");
    const QString code = QStringLiteral("pro_no");
    c.choices = {
        {QStringLiteral("1. ชื่อ"), QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา"), name,
         LookupMatch::BeginsWith},
        {QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา"), name,
         LookupMatch::Contains},
        {QStringLiteral("3. รหัส"), QStringLiteral("รหัสสินค้า ที่ต้องการค้นหา"), code,
         LookupMatch::BeginsWith},
        {QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา"), code,
         LookupMatch::Contains},
        {QStringLiteral("5. กลุ่ม"), QStringLiteral("กลุ่มสินค้า ที่ต้องการค้นหา"),
         QStringLiteral("pro_group"), LookupMatch::Contains},
        {QStringLiteral("6. ทั้งหมด"), QStringLiteral("สินค้าทั้งหมด"), QString(),
         LookupMatch::Everything},
    };
    c.orderTitle = QStringLiteral(" จัด เรียงโดย  ");
    // Products of the same name keep one order, by code.
    c.orders = {{QStringLiteral("ชื่อ"), {name, code}}, {QStringLiteral("รหัส"), {code}}};
    c.rowChoice = 0; // a double-click looks the row's name up
    return c;
}

void BuildPriceListReport(Report& report) {
    report.setPage(PageSetup::a4());
    report.setTitle(kTitle);
    report.addSum(QStringLiteral("balance"), QStringLiteral("balance"));
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const double width = report.page().printableRectMm().width();
    const QString mask = PriceListConfig().numberMask; // as the grid shows it

    Band& page = report.pageHeader();
    page.addText({0, 0, width, 9}, kTitle)
        .setPointSize(16)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    page.addPageNumber({width - 40, 0, 40, 9}, QStringLiteral("หน้า %1")).setAlignment(right);

    struct Column {
        QString caption;
        QString field; // empty: the line number
        QRectF box;
        Qt::Alignment alignment;
    };
    const QList<Column> columns = {
        {QStringLiteral("ที่"), QString(), {0, 0, 13, kRowMm}, right},
        {QStringLiteral("รหัส"), QStringLiteral("pro_no"), {15, 0, 30, kRowMm}, left},
        {QStringLiteral("รายการ"), QStringLiteral("pro_name"), {47, 0, 77, kRowMm}, left},
        {QStringLiteral("กลุ่ม"), QStringLiteral("pro_group"), {126, 0, 14, kRowMm}, left},
        {QStringLiteral("จำนวนคงเหลือ"), QStringLiteral("balance"), {140, 0, 28, kRowMm}, right},
        {QStringLiteral("หน่วยนับ"), QStringLiteral("pro_unit"), {170, 0, 20, kRowMm}, left},
    };
    Band& heads = report.columnHeader();
    heads.addLine(QLineF(0, 0, width, 0));
    Band& detail = report.detail();
    for (const Column& c : columns) {
        heads.addText(c.box.translated(0, 1), c.caption)
            .setPointSize(12)
            .setBold(true)
            .setAlignment(c.alignment);
        TextItem& item =
            c.field.isEmpty()
                ? detail.addComputed(
                      c.box, [](const PrintContext& ctx) { return QVariant(ctx.lineNumber()); })
                : detail.addField(c.box, c.field);
        item.setPointSize(12).setAlignment(c.alignment);
        if (c.field == QLatin1String("balance"))
            item.setMask(mask);
        // A name of the full column width takes a second line rather than
        // running into the group.
        if (c.field == QLatin1String("pro_name"))
            item.setWordWrap(true).setCanGrow(true);
    }
    heads.addLine(QLineF(0, kRowMm + 2, width, kRowMm + 2));

    Band& summary = report.summary();
    summary.addLine(QLineF(0, 0, width, 0));
    summary.addText({47, 1, 77, kRowMm}, QStringLiteral("รวม")).setPointSize(12).setBold(true);
    summary.addSum({140, 1, 28, kRowMm}, QStringLiteral("balance"), SumScope::Report)
        .setPointSize(12)
        .setBold(true)
        .setAlignment(right)
        .setMask(mask);
}

ReportDocument PriceListDocument(const LookupList& list) {
    Report report;
    BuildPriceListReport(report);
    return report.layout(list.reportRows());
}

ExportResult ExportPriceList(const LookupList& list, const QString& path) {
    ExportWriter file(path);
    file.addLine(kExportBanner);
    file.addLine(QString());
    file.addLine(kExportColumns);
    auto number = [](const QVariant& v) { return FormatMask(v.toDouble(), kExportNumber); };
    for (int row = 0; row < list.rowCount(); ++row) {
        auto text = [&](const char* column) {
            return list.value(row, QString::fromLatin1(column)).toString();
        };
        file.addRow({text("pro_no"), text("pro_name"), text("pro_group"),
                     number(list.value(row, QStringLiteral("pro_bprice"))),
                     number(list.value(row, QStringLiteral("pro_sprice"))),
                     number(list.value(row, QStringLiteral("balance"))), text("pro_unit")});
    }
    file.addLine(QStringLiteral(" "));
    file.addLine(QStringLiteral(" "));
    return file.finish();
}

} // namespace velmora
