/*
 * Paints a laid-out report page onto a white 300 dpi image, cuts each barcode item's box plus a 2
 * mm margin into its own PNG in a temporary folder, and runs zbarimg once over all of them. The
 * XML it prints is read in order: a source element selects the picture by its path, a symbol
 * element sets the type, and each data element adds "type:text" to that picture's slot. ItemsOf
 * picks the items of one kind, and ScannerAvailable lets the tests skip when zbarimg is absent.
 */
#include "label_scan.h"

#include "print/report_painter.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace velmora::test {

namespace {

// This gives 300 / 25.4, about 11.81 pixels per millimetre.
constexpr double kDpi = 300;
// White around a barcode's box: its own quiet zone lies inside the box, and
// the neighbouring stickers are further away than this.
constexpr double kRoomMm = 2;

} // namespace

QList<PlacedItem> ItemsOf(const ReportDocument& document, PlacedItem::Kind kind) {
    QList<PlacedItem> items;
    for (const PlacedItem& item : document.items(0))
        if (item.kind == kind)
            items << item;
    return items;
}

bool ScannerAvailable(QString* why) {
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return true;
    *why = QStringLiteral("needs zbarimg (zbar-tools)");
    return false;
}

QStringList ScanBarcodes(const ReportDocument& document, int page) {
    const double pxPerMm = kDpi / 25.4;
    const QSizeF paper = document.pageSizeMm();
    // Sizes are rounded up, so 210 mm becomes ceil(2480.3) = 2481 pixels.
    QImage sheet(qCeil(paper.width() * pxPerMm), qCeil(paper.height() * pxPerMm),
                 QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
    sheet.fill(Qt::white);
    {
        // The painter is scoped so that painting ends before the image is cut up.
        QPainter painter(&sheet);
        PaintReportPage(&painter, document, page);
    }

    QTemporaryDir dir;
    QStringList files;
    for (const PlacedItem& item : document.items(page)) {
        if (item.kind != PlacedItem::Kind::Barcode)
            continue;
        const QRectF mm = item.rectMm.adjusted(-kRoomMm, -kRoomMm, kRoomMm, kRoomMm);
        // The corner is rounded down and the size rounded up, so the crop never cuts into the box.
        const QRect px(qFloor(mm.left() * pxPerMm), qFloor(mm.top() * pxPerMm),
                       qCeil(mm.width() * pxPerMm), qCeil(mm.height() * pxPerMm));
        const QString file = dir.filePath(QStringLiteral("label%1.png").arg(files.size() + 1));
        sheet.copy(px).save(file);
        files << file;
    }
    // One run for the whole sheet; the XML names the picture of each result.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--xml")} + files);
    // If zbarimg does not finish within 120 seconds, an empty list is returned, whose size cannot
    // match the number of barcodes.
    if (!zbar.waitForFinished(120000))
        return {};
    QStringList found(files.size());
    QXmlStreamReader xml(zbar.readAllStandardOutput());
    int picture = -1;
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // An href that is not one of the files gives -1, and the data after it is then
            // ignored.
            picture = int(files.indexOf(xml.attributes().value(QLatin1String("href")).toString()));
        } else if (xml.name() == QLatin1String("symbol")) {
            type = xml.attributes().value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("data") && picture >= 0) {
            const QString data = type + u':' + xml.readElementText();
            // A second symbol in one picture would be a neighbour's: keep both to show it.
            found[picture] = found[picture].isEmpty() ? data : found[picture] + u' ' + data;
        }
    }
    return found;
}

} // namespace velmora::test
