// Writes a receipt-like sample to PDF, to look at the print layer as a user
// would: Thai texts with tone marks, amounts, rules, a logo and both barcodes.
//   print_sample receipt.pdf [screen.png [dpi]]

#include "print/pdf_writer.h"
#include "print/report.h"
#include "print/report_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;

int main(int argc, char** argv) {
    // Choosing the offscreen platform before QGuiApplication is built lets the sample run with no
    // display attached, since the platform plugin is picked when the application object is
    // constructed; a value the user already set is left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With no arguments the PDF goes to receipt.pdf in the current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("receipt.pdf");

    // The header's picture item refers to the logo by file path, so the directory is kept alive
    // until main returns; QTemporaryDir deletes it on destruction.
    QTemporaryDir dir;
    // The logo is a green disc with a white cross made of two overlapping bars. The painter sits
    // in its own block so it is destroyed, and painting finished, before the image is saved.
    QImage logo(240, 240, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 120, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(20, 20, 200, 200);
        p.setBrush(Qt::white);
        p.drawRect(100, 50, 40, 140);
        p.drawRect(50, 100, 140, 40);
    }
    logo.save(dir.filePath(QStringLiteral("logo.bmp")));

    Report report(PageSetup::halfLetter());
    const double prnLeft = 8, prnTop = 6;
    // Left 8, top 6, right 8, and a bottom of 22 - 6 - 10 = 6 millimetres.
    report.page().marginsMm = QMarginsF(prnLeft, prnTop, 8, 22 - prnTop - 10);
    report.setTitle(QStringLiteral("ใบเสร็จรับเงิน"));
    // The summary band's total refers to this sum by the name "sum".
    report.addSum(QStringLiteral("sum"), QStringLiteral("sum"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // 215.9 minus two 8 mm side margins gives 199.9. Full-width rules, boxes and right-aligned
    // cells are sized so they end at w.
    const double w = 215.9 - 16;

    Band& header = report.pageHeader();
    header.addPicture({0, 0, 16, 16}, dir.filePath(QStringLiteral("logo.bmp")));
    header.addText({19, 0, 110, 8}, QStringLiteral("คลินิกรักษาสัตว์ปู่ฤๅษีน้ำใส"))
        .setPointSize(16)
        .setBold(true);
    header.addText({19, 7, 120, 6}, QStringLiteral(" 99/9 ถ.กี่หมื่นปี ต.บ้านใหม่ อ.เมือง จ.เชียงใหม่ 50000"))
        .setPointSize(12);
    header
        .addText({19, 12, 120, 6},
                 QStringLiteral(" Tel. 053-123456  เลขประจำตัวผู้เสียภาษี  0505551234567"))
        .setPointSize(12);
    // The right-hand block starts at x = 135, and each right-aligned cell is w minus its left edge
    // wide, so its text ends on the same edge as the rules.
    header.addText({135, 0, w - 135, 9}, QStringLiteral("ใบเสร็จรับเงิน"))
        .setPointSize(20)
        .setBold(true)
        .setAlignment(right);
    header.addText({135, 9, 30, 6}, QStringLiteral("เลขที่")).setPointSize(12);
    header.addText({160, 9, w - 160, 6}, QStringLiteral("VM011000123"))
        .setPointSize(12)
        .setAlignment(right);
    header.addText({135, 14, 30, 6}, QStringLiteral("วันที่")).setPointSize(12);
    header.addText({160, 14, w - 160, 6}, QStringLiteral("05/03/2567"))
        .setPointSize(12)
        .setAlignment(right);
    header.addLine(QLineF(0, 21, w, 21));
    header.addText({0, 22, 28, 7}, QStringLiteral("ได้รับเงินจาก"));
    header.addText({28, 22, 70, 7}, QStringLiteral("คุณน้ำผึ้ง ศรีสุขใจ"));
    header.addText({100, 22, 80, 7}, QStringLiteral("เพื่อรักษา  ปุ๊กกี้"));
    header.addText({0, 28, 28, 7}, QStringLiteral("รักษาอาการ"));
    header.addText({28, 28, w - 28, 7}, QStringLiteral("ซึม ไม่กินอาหาร มีไข้ ให้ยาฆ่าเชื้อและน้ำเกลือ"));

    Band& columns = report.columnHeader();
    columns.addBox({0, 0, w, 7}).setFill(QColor(235, 235, 235)).setLineWidth(0.2);
    // Captions and cells share an index. The detail band below reuses the same cells, so every
    // value sits under its caption. The last cell, 170 to w - 1, is 28.9 wide.
    const QStringList captions = {"ที่", "รายการ", "จำนวน", "หน่วย", "ราคา/หน่วย", "ส่วนลด%", "รวม"};
    const QList<QRectF> cells = {{1, 0, 8, 7},        {10, 0, 74, 7},  {84, 0, 20, 7},
                                 {106, 0, 16, 7},     {122, 0, 28, 7}, {150, 0, 20, 7},
                                 {170, 0, w - 171, 7}};
    // Indices 2, 4, 5 and 6 hold numbers and are right-aligned. 0, 1 and 3 stay left-aligned: the
    // row number, the description and the unit.
    for (int i = 0; i < captions.size(); ++i)
        columns.addText(cells[i], captions[i])
            .setBold(true)
            .setAlignment(i >= 2 && i != 3 ? right : Qt::AlignLeft | Qt::AlignVCenter);

    Band& detail = report.detail();
    detail.setHeight(6.5);
    // The row number comes from the print context at layout time, not from a data column.
    detail.addComputed(cells[0], [](const PrintContext& c) { return c.lineNumber(); });
    // Field names must match the column names given to ReportRows further down.
    detail.addField(cells[1], QStringLiteral("descrip"));
    detail.addField(cells[2], QStringLiteral("qty"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);
    detail.addField(cells[3], QStringLiteral("u_name"));
    detail.addField(cells[4], QStringLiteral("p_peru"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);
    detail.addField(cells[5], QStringLiteral("disc"))
        .setMask(QStringLiteral("##0.00"))
        .setAlignment(right);
    detail.addField(cells[6], QStringLiteral("sum"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);

    Band& summary = report.summary();
    summary.addLine(QLineF(0, 1, w, 1));
    summary.addText({128, 2, 40, 8}, QStringLiteral("รวมทั้งสิ้น")).setBold(true);
    // The sum has report scope and totals every detail row. For the three sample rows that is 300
    // + 1234.5 + 350 = 1884.5. The amount in words beside it is fixed text and matches only this
    // total.
    summary.addSum({160, 2, w - 161, 8}, QStringLiteral("sum"), SumScope::Report)
        .setMask(QStringLiteral("##,###,##0.00"))
        .setBold(true)
        .setAlignment(right);
    summary.addText({0, 2, 125, 8}, QStringLiteral("<หนึ่งพันแปดร้อยแปดสิบสี่บาทห้าสิบสตางค์>"));
    summary.addBarcode({2, 11, 42, 16}, Symbology::Ean13, QStringLiteral("885710646045"));
    summary.addBarcode({60, 11, 56, 16}, Symbology::Code128, QStringLiteral("VM011000123"));

    Band& footer = report.pageFooter();
    footer.addText({0, 0, 80, 7}, QStringLiteral("ลูกค้า ......................................"));
    footer
        .addText({w - 80, 0, 80, 7},
                 QStringLiteral("ผู้รับเงิน ......................................"))
        .setAlignment(right);
    footer
        .addText({0, 6, w, 6},
                 QStringLiteral("หมายเหตุ  นัดตรวจครั้งต่อไปวันที่ 12/03/2567  เวลา 10.00 น. เพื่อฉีดวัคซีน"))
        .setPointSize(11);

    // The values in each append follow this column order: descrip, qty, u_name, p_peru, disc, sum.
    ReportRows rows({QStringLiteral("descrip"), QStringLiteral("qty"), QStringLiteral("u_name"),
                     QStringLiteral("p_peru"), QStringLiteral("disc"), QStringLiteral("sum")});
    rows.append({QStringLiteral("ค่าตรวจรักษา"), 1, QStringLiteral("ครั้ง"), 300, 0, 300});
    rows.append(
        {QStringLiteral("ยาฆ่าเชื้อ อะม็อกซี่ 250 มก."), 10, QStringLiteral("เม็ด"), 123.45, 0, 1234.5});
    rows.append({QStringLiteral("น้ำเกลือ กี่ขวดก็ได้ (ฟุ่มเฟือย)"), 1, QStringLiteral("ขวด"), 350, 0, 350});

    // Layout turns the bands and rows into pages before anything is written. On failure the
    // writer's error text goes to stderr and the exit code is 1.
    const ReportDocument document = report.layout(rows);
    QString error;
    if (!WriteReportPdf(document, out, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("%s: %d page(s)\n", qUtf8Printable(out), document.pageCount());
    // The screen's path too: the preview paints pages into images like this one.
    if (argc > 2) {
        // The third argument sets the resolution, with 100 dpi as the default.
        const double dpi = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 100;
        const QSizeF mm = document.pageSizeMm();
        // Millimetres to pixels is mm / 25.4 * dpi. A 215.9 mm edge at 100 dpi gives 850 pixels.
        QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi),
                     QImage::Format_ARGB32_Premultiplied);
        // Setting the resolution in dots per metre lets the painter see the same dpi: 100 dpi /
        // 0.0254 gives 3937.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage holds undefined pixels, so it is cleared to white paper first.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Only the first page is rendered to the image.
        PaintReportPage(&painter, document, 0);
        // The painter is ended before saving so all drawing has reached the image.
        painter.end();
        image.save(QString::fromLocal8Bit(argv[2]));
    }
    return 0;
}
