#include "print/report_painter.h"

#include <QPaintDevice>
#include <QPainter>

namespace velmora {

void PaintReportPage(QPainter* painter, const ReportDocument& document, int page) {
    if (page < 0 || page >= document.pageCount())
        return;
    const QPaintDevice* device = painter->device();
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentStyle = -1;
    for (const PlacedItem& item : document.items(page)) {
        switch (item.kind) {
        case PlacedItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            if (item.index != currentStyle) {
                currentStyle = item.index;
                painter->setFont(document.textStyle(item.index).font);
                painter->setPen(Qt::black);
            }
            // Never clipped: Thai marks above and below may reach past the box.
            painter->drawText(toDevice(item.rectMm), document.textStyle(item.index).flags,
                              item.text);
            break;
        }
        case PlacedItem::Kind::Line: {
            QPen pen(Qt::black, std::max(item.lineWidthMm * sx, 1.0));
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            const QRectF r = toDevice(item.rectMm);
            painter->drawLine(r.topLeft(), r.bottomRight());
            currentStyle = -1;
            break;
        }
        case PlacedItem::Kind::Box: {
            const QRectF r = toDevice(item.rectMm);
            if (qAlpha(item.fill) != 0)
                painter->fillRect(r, QColor::fromRgba(item.fill));
            if (item.lineWidthMm > 0) {
                QPen pen(Qt::black, std::max(item.lineWidthMm * sx, 1.0));
                pen.setJoinStyle(Qt::MiterJoin);
                painter->setPen(pen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(r);
            }
            currentStyle = -1;
            break;
        }
        case PlacedItem::Kind::Picture:
            painter->drawImage(toDevice(item.rectMm), document.picture(item.index));
            break;
        case PlacedItem::Kind::Barcode:
            document.barcode(item.index).paint(painter, toDevice(item.rectMm));
            currentStyle = -1;
            break;
        }
    }
    painter->restore();
}

} // namespace velmora
