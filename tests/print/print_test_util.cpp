/*
 * Helpers for the print tests. Two read a laid-out document: they walk one page's text items in
 * order and return either the texts of one band or the band name of each item. The rest build
 * inputs or read files: a Thai receipt report, its three rows, Thai filler text of a chosen
 * length, and a whole file read into bytes. BuildReceipt and ReceiptRows go together, since the
 * report's group key and fields name the rows' columns.
 */
#include "print_test_util.h"

#include <QFile>

namespace velmora::test {

// Only Text items count. Lines, barcodes and other kinds are skipped, and the kept texts stay in
// items(page) order.
QStringList BandTexts(const ReportDocument& document, int page, BandKind band) {
    QStringList out;
    for (const PlacedItem& item : document.items(page))
        if (item.kind == PlacedItem::Kind::Text && item.band == band)
            out.append(item.text);
    return out;
}

// Gives one entry per text item, so its length is the number of text items on the page.
QStringList BandSequence(const ReportDocument& document, int page) {
    QStringList out;
    for (const PlacedItem& item : document.items(page))
        if (item.kind == PlacedItem::Kind::Text)
            out.append(BandKindName(item.band));
    return out;
}

void BuildReceipt(Report& report) {
    report.setPage(PageSetup::halfLetter());
    report.page().marginsMm = QMarginsF(8, 6, 8, 6);
    report.setTitle(QStringLiteral("ใบเสร็จรับเงิน"));
    // Declares a sum named "sum" over the "sum" column; the group footer and summary bands refer
    // to it by that name.
    report.addSum(QStringLiteral("sum"), QStringLiteral("sum"));

    Band& header = report.pageHeader();
    header.addText({0, 0, 120, 9}, QStringLiteral("ใบเสร็จรับเงิน")).setPointSize(18).setBold(true);
    // Right edges end at 199.9 mm (150 + 49.9), the same x at which the rules are drawn.
    header.addPageNumber({150, 0, 49.9, 7}, QStringLiteral("หน้า %1 / %2"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Mixes letters with marks above and below the base line, so its ink reaches past plain
    // letters.
    header.addText({0, 9, 140, 7}, QStringLiteral("คลินิกรักษาสัตว์ กี่ น้ำ ปู่ ฤๅษี"));
    header.addBarcode({150, 8, 49.9, 16}, Symbology::Ean13, QStringLiteral("885710646045"));
    header.addLine(QLineF(0, 25, 199.9, 25));

    Band& columns = report.columnHeader();
    columns.addText({0, 0, 10, 7}, QStringLiteral("ที่"));
    columns.addText({12, 0, 110, 7}, QStringLiteral("รายการ"));
    columns.addText({150, 0, 49.9, 7}, QStringLiteral("รวม"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    columns.addLine(QLineF(0, 7, 199.9, 7));

    Group& group = report.addGroup(QStringLiteral("group"));
    group.header().addField({0, 0, 100, 7}, QStringLiteral("group_name")).setBold(true);
    group.footer().addText({100, 0, 40, 7}, QStringLiteral("รวมกลุ่ม"));
    group.footer()
        .addSum({150, 0, 49.9, 7}, QStringLiteral("sum"))
        .setMask(QStringLiteral("##,###,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Band& detail = report.detail();
    // The number shown comes from the print context, since the rows hold no such column.
    detail.addComputed({0, 0, 10, 7}, [](const PrintContext& c) { return c.lineNumber(); });
    detail.addField({12, 0, 110, 7}, QStringLiteral("descrip"));
    detail.addField({150, 0, 49.9, 7}, QStringLiteral("sum"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Band& summary = report.summary();
    summary.addLine(QLineF(100, 1, 199.9, 1));
    summary.addText({100, 2, 40, 8}, QStringLiteral("รวมทั้งสิ้น")).setBold(true);
    // Here the scope is given as Report, so this is the total over all rows; the group footer's
    // sum names no scope.
    summary.addSum({150, 2, 49.9, 8}, QStringLiteral("sum"), SumScope::Report)
        .setMask(QStringLiteral("##,###,##0.00"))
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summary.addBarcode({0, 2, 60, 16}, Symbology::Code128, QStringLiteral("VM-2566-000123"));

    Band& footer = report.pageFooter();
    footer.addLine(QLineF(0, 0, 199.9, 0));
    footer.addText({0, 1, 60, 7}, QStringLiteral("ลูกค้า ........................"));
    footer.addText({120, 1, 79.9, 7}, QStringLiteral("ผู้รับเงิน ........................"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Rows come in key order, the two "03" rows and then one "15" row. The "03" rows sum to 1484.5 and
// all three to 1884.5.
ReportRows ReceiptRows() {
    ReportRows rows({QStringLiteral("group"), QStringLiteral("group_name"),
                     QStringLiteral("descrip"), QStringLiteral("sum")});
    rows.append(
        {QStringLiteral("03"), QStringLiteral("ค่ายา"), QStringLiteral("ยาฆ่าเชื้อ 10 เม็ด"), 1234.5});
    rows.append(
        {QStringLiteral("03"), QStringLiteral("ค่ายา"), QStringLiteral("วิตามินบำรุงขน"), 250.0});
    rows.append(
        {QStringLiteral("15"), QStringLiteral("ค่า Grooming"), QStringLiteral("อาบน้ำ ตัดขน"), 400.0});
    return rows;
}

QString ThaiNotes(int chars) {
    const QStringList sentences = {
        QStringLiteral("ตรวจเลือดพบเม็ดเลือดขาวสูงกว่าปกติเล็กน้อย "),
        QStringLiteral("ค่าไตและค่าตับอยู่ในเกณฑ์ปกติ "),
        QStringLiteral("พบพยาธิเม็ดเลือดชนิดบาบีเซียจากการส่องกล้องจุลทรรศน์ "),
        QStringLiteral("ให้ยาฆ่าเชื้อต่อเนื่องสิบสี่วันแล้วนัดตรวจเลือดซ้ำ "),
        QStringLiteral("เจ้าของแจ้งว่าสุนัขซึมและกินอาหารน้อยลงมาสามวันก่อนมาพบแพทย์ "),
        QStringLiteral("ปัสสาวะมีสีเข้มและพบเลือดปนเล็กน้อย ควรดื่มน้ำให้มากขึ้น "),
    };
    QString text;
    // Whole sentences are appended in turn from the six until the text reaches chars. A newline
    // follows every fifth sentence (i = 4, 9, …). If chars is zero or less, the loop never runs
    // and the result is empty.
    for (int i = 0; text.size() < chars; ++i) {
        text += sentences[i % sentences.size()];
        if (i % 5 == 4)
            text += u'\n';
    }
    // The cut may end inside a sentence. Trimming drops spaces or a newline at the ends, so the
    // result can be shorter than chars.
    return text.left(chars).trimmed();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace velmora::test
