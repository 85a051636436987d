#include "print/report_painter.h"

#include <QPaintDevice>
#include <QPainter>

namespace velmora {

namespace {

class ItemPainter {
public:
    ItemPainter(QPainter* painter, const ReportDocument& document)
        : m_painter(painter), m_document(document), m_sx(painter->device()->logicalDpiX() / 25.4),
          m_sy(painter->device()->logicalDpiY() / 25.4) {}

    void paint(const PlacedItem& item);

private:
    QRectF toDevice(const QRectF& mm) const {
        return QRectF(mm.x() * m_sx, mm.y() * m_sy, mm.width() * m_sx, mm.height() * m_sy);
    }
    void paintText(const PlacedItem& item);
    QPen pen(double widthMm) const {
        QPen pen(Qt::black, std::max(widthMm * m_sx, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QPainter* m_painter;
    const ReportDocument& m_document;
    double m_sx;
    double m_sy;
    int m_style = -1;
};

void ItemPainter::paintText(const PlacedItem& item) {
    if (item.text.isEmpty())
        return;
    const TextStyle& style = m_document.textStyle(item.index);
    if (item.index != m_style) {
        m_style = item.index;
        m_painter->setFont(style.font);
        m_painter->setPen(Qt::black);
    }
    // The lines as layout broke them, each on the baseline layout gave it, so
    // the text stays where layout measured it on every device.
    const int lines = item.lineCount();
    const double firstBaseline = style.firstBaselineMm(item);
    for (int i = 0; i < lines; ++i) {
        const qsizetype start = i == 0 ? 0 : item.lineStarts[i - 1];
        const qsizetype end = i + 1 < lines ? item.lineStarts[i] : item.text.size();
        QString line = item.text.mid(start, end - start);
        while (!line.isEmpty() && (line.back() == u'\n' || line.back().isSpace()))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const double width = style.flags & (Qt::AlignRight | Qt::AlignHCenter)
                                 ? m_painter->fontMetrics().horizontalAdvance(line) / m_sx
                                 : 0;
        // Never clipped: layout has fitted the ink to the box.
        m_painter->drawText(QPointF(style.lineStartMm(item.rectMm, width) * m_sx,
                                    (firstBaseline + i * style.lineStepMm) * m_sy),
                            line);
    }
}

void ItemPainter::paint(const PlacedItem& item) {
    switch (item.kind) {
    case PlacedItem::Kind::Text:
        paintText(item);
        return;
    case PlacedItem::Kind::Line: {
        QPen line = pen(item.lineWidthMm);
        if (item.dotted) {
            // Square dots one pen width wide, two widths apart.
            line.setDashPattern({1, 2});
        }
        m_painter->setPen(line);
        const QRectF r = toDevice(item.rectMm);
        m_painter->drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    case PlacedItem::Kind::Box: {
        const QRectF r = toDevice(item.rectMm);
        if (qAlpha(item.fill) != 0)
            m_painter->fillRect(r, QColor::fromRgba(item.fill));
        if (item.lineWidthMm > 0) {
            m_painter->setPen(pen(item.lineWidthMm));
            m_painter->setBrush(Qt::NoBrush);
            m_painter->drawRect(r);
        }
        break;
    }
    case PlacedItem::Kind::Picture:
        m_painter->drawImage(toDevice(item.rectMm), m_document.picture(item.index));
        return;
    case PlacedItem::Kind::Barcode:
        m_document.barcode(item.index).paint(m_painter, toDevice(item.rectMm));
        break;
    }
    m_style = -1; // the pen changed
}

void Prepare(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

} // namespace

void PaintReportPage(QPainter* painter, const ReportDocument& document, int page) {
    if (page < 0 || page >= document.pageCount())
        return;
    painter->save();
    Prepare(painter);
    ItemPainter items(painter, document);
    for (const PlacedItem& item : document.items(page))
        items.paint(item);
    painter->restore();
}

void PaintReportItem(QPainter* painter, const ReportDocument& document, const PlacedItem& item) {
    painter->save();
    Prepare(painter);
    ItemPainter(painter, document).paint(item);
    painter->restore();
}

} // namespace velmora
