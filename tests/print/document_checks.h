#pragma once

// Checks on laid-out documents shared by the print tests and the tests of the
// areas' print forms. Header only, so any test executable can use it.

#include "print/pdf_writer.h"
#include "print/report_document.h"
#include "print/report_painter.h"
#include "support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace velmora::test {

// Where an item's ink really falls, in millimetres on the paper: the item is
// painted alone at 300 dpi with room around its box, and the dark pixels found.
// Null when it leaves no ink.
inline QRectF InkRectMm(const ReportDocument& document, const PlacedItem& item) {
    constexpr double kDpi = 300;
    constexpr double kRoomMm = 6;
    const double pxPerMm = kDpi / 25.4;
    const QRectF area = item.rectMm.normalized().adjusted(-kRoomMm, -kRoomMm, kRoomMm, kRoomMm);
    QImage image(qCeil(area.width() * pxPerMm), qCeil(area.height() * pxPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-area.left() * pxPerMm, -area.top() * pxPerMm);
        PaintReportItem(&painter, document, item);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRectF(area.left() + left / pxPerMm, area.top() + top / pxPerMm,
                  (right + 1 - left) / pxPerMm, (bottom + 1 - top) / pxPerMm);
}

// Every item whose box leaves the paper, or whose text's ink leaves its box
// (tone marks above, tails below, a line too wide): one description each.
inline QStringList ItemsOutsideTheirBoxes(const ReportDocument& document) {
    constexpr double kToleranceMm = 0.15;
    const QRectF paper = QRectF(QPointF(0, 0), document.pageSizeMm())
                             .adjusted(-kToleranceMm, -kToleranceMm, kToleranceMm, kToleranceMm);
    QStringList out;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const PlacedItem& item : document.items(page)) {
            const QRectF box = item.rectMm.normalized();
            const QString where = QStringLiteral("page %1 %2 at %3,%4 \"%5\"")
                                      .arg(page + 1)
                                      .arg(BandKindName(item.band))
                                      .arg(box.x(), 0, 'f', 1)
                                      .arg(box.y(), 0, 'f', 1)
                                      .arg(item.text.left(30));
            if (box.left() < paper.left() || box.top() < paper.top() ||
                box.right() > paper.right() || box.bottom() > paper.bottom())
                out << where + QStringLiteral(": box off the paper");
            if (item.kind != PlacedItem::Kind::Text)
                continue;
            const QRectF ink = InkRectMm(document, item);
            const QRectF room =
                box.adjusted(-kToleranceMm, -kToleranceMm, kToleranceMm, kToleranceMm);
            if (!ink.isNull() && !room.contains(ink))
                out << where + QStringLiteral(": ink %1,%2 %3x%4 outside its box %5x%6")
                                   .arg(ink.x(), 0, 'f', 2)
                                   .arg(ink.y(), 0, 'f', 2)
                                   .arg(ink.width(), 0, 'f', 2)
                                   .arg(ink.height(), 0, 'f', 2)
                                   .arg(box.width(), 0, 'f', 2)
                                   .arg(box.height(), 0, 'f', 2);
        }
    }
    return out;
}

// Fails the test with the list of the items outside their boxes, if any.
#define VELMORA_VERIFY_INSIDE_BOXES(document)                                                      \
    do {                                                                                           \
        const QStringList outside = velmora::test::ItemsOutsideTheirBoxes(document);               \
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));                              \
    } while (false)

// How many items of a kind the document places, on all its pages.
inline int CountItems(const ReportDocument& document, PlacedItem::Kind kind) {
    int n = 0;
    for (int page = 0; page < document.pageCount(); ++page)
        for (const PlacedItem& item : document.items(page))
            n += item.kind == kind;
    return n;
}

// Writes the document as a PDF and checks that it is one, with the Thai
// document font embedded; false with the reason in *why. With
// VELMORA_KEEP_PDF set to a folder a copy stays there, to be looked at.
inline bool WritesPdfWithThaiFont(const ReportDocument& document, const QString& path,
                                  QString* why) {
    if (!WriteReportPdf(document, path, why))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    const QByteArray pdf = file.readAll();
    if (qEnvironmentVariableIsSet("VELMORA_KEEP_PDF"))
        QFile::copy(
            path,
            QDir(qEnvironmentVariable("VELMORA_KEEP_PDF")).filePath(QFileInfo(path).fileName()));
    if (!pdf.startsWith("%PDF-1."))
        *why = QStringLiteral("not a PDF");
    else if (!pdf.contains("/FontFile2") || !pdf.contains("/BaseFont /Laksaman"))
        *why = QStringLiteral("the Thai font is not embedded");
    else
        return true;
    return false;
}

} // namespace velmora::test
