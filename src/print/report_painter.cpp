#include "print/report_painter.h"

#include "print/pdf_text.h"
#include "print/plain_shaper.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace velmora {

namespace {

// Shaped lines kept per painter; a report longer than this forgets them now and then.
constexpr qsizetype kMaxKeptLines = 20000;
// From this resolution on (printers, PDF) a glyph stands on a whole device
// unit, at most 0.02 mm from where shaping put it: a PDF then writes short
// integer positions, which makes a long report's file and its writing much
// smaller. A screen keeps the exact positions.
constexpr int kWholeUnitDpi = 600;

void Prepare(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

} // namespace

class ReportPainter::Private {
public:
    Private(QPainter* painter, const ReportDocument& document)
        : m_painter(painter), m_document(document), m_sx(painter->device()->logicalDpiX() / 25.4),
          m_sy(painter->device()->logicalDpiY() / 25.4),
          m_wholeUnits(painter->device()->logicalDpiX() >= kWholeUnitDpi &&
                       painter->device()->logicalDpiY() >= kWholeUnitDpi),
          m_pdf(painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Pdf),
          m_plain(painter->device()) {}

    void paint(const PlacedItem& item);
    // Draws the glyphs gathered so far; before anything else is drawn, so
    // lines and boxes keep their place among the texts.
    void flushGlyphs();
    QPainter* painter() const { return m_painter; }
    const ReportDocument& document() const { return m_document; }
    void forgetPen() { m_penBlack = false; }

private:
    // A line shaped once for this device: its glyphs, width and ascent in pixels.
    struct Shaped {
        Shaped() = default;
        Shaped(QList<QGlyphRun> r, double w, double a) : runs(std::move(r)), width(w), ascent(a) {}
        QList<QGlyphRun> runs;
        double width = 0;
        double ascent = 0;
        // A PDF's text layer of the line (see pdf_text.h), made at its first
        // drawing: names repeat on every page of a listing.
        enum class Layer { Unknown, None, Made };
        mutable Layer layer = Layer::Unknown;
        mutable QGlyphRun seen;
        mutable QGlyphRun unseen;
    };
    const Shaped& shaped(int style, const QString& line);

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

    // Glyphs of one font from consecutive texts, drawn as one run: a page of a
    // listing is hundreds of short texts, and each drawn alone costs a PDF
    // its own text object. Unseen ones carry a PDF's text (see pdf_text.h).
    struct Gathered {
        QRawFont font;
        bool unseen = false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    void gather(const QPointF& origin, const QGlyphRun& run, bool unseen = false);
    // A PDF's line with Thai marks: its glyphs in a face that reads back as
    // nothing, its characters unseen. False when the line is drawn as it is.
    bool gatherWithTextLayer(const QPointF& origin, const Shaped& glyphs, const QString& line);

    QPainter* m_painter;
    const ReportDocument& m_document;
    double m_sx;
    double m_sy;
    bool m_wholeUnits;
    bool m_pdf;
    bool m_penBlack = false;
    QHash<QPair<int, QString>, Shaped> m_lines;
    Shaped m_plainLine; // the last line shaped from its characters
    detail::PlainShapers m_plain;
    QList<Gathered> m_gathered;
};

void ReportPainter::Private::gather(const QPointF& origin, const QGlyphRun& run, bool unseen) {
    const QRawFont font = run.rawFont();
    Gathered* into = nullptr;
    for (Gathered& g : m_gathered)
        if (g.font == font && g.unseen == unseen) {
            into = &g;
            break;
        }
    if (!into) {
        m_gathered.append({font, unseen, {}, {}});
        into = &m_gathered.last();
    }
    into->glyphs.append(run.glyphIndexes());
    const QList<QPointF> positions = run.positions();
    for (const QPointF& p : positions) {
        const QPointF at = origin + p;
        into->positions.append(m_wholeUnits ? QPointF(std::round(at.x()), std::round(at.y())) : at);
    }
}

void ReportPainter::Private::flushGlyphs() {
    bool unseen = false;
    for (const bool drawUnseen : {false, true}) {
        for (const Gathered& g : std::as_const(m_gathered)) {
            if (g.unseen != drawUnseen)
                continue;
            if (g.unseen && !unseen) {
                unseen = true;
                m_painter->setPen(Qt::transparent);
            }
            QGlyphRun run;
            run.setRawFont(g.font);
            run.setGlyphIndexes(g.glyphs);
            run.setPositions(g.positions);
            m_painter->drawGlyphRun(QPointF(0, 0), run);
        }
    }
    if (unseen)
        m_painter->setPen(Qt::black);
    m_gathered.clear();
}

bool ReportPainter::Private::gatherWithTextLayer(const QPointF& origin, const Shaped& glyphs,
                                                 const QString& line) {
    if (!m_pdf || glyphs.layer == Shaped::Layer::None)
        return false;
    if (glyphs.layer == Shaped::Layer::Unknown) {
        glyphs.layer = Shaped::Layer::None;
        if (glyphs.runs.size() != 1 || !detail::NeedsTextLayer(line))
            return false;
        const QGlyphRun& shapedRun = glyphs.runs.first();
        const QRawFont face = shapedRun.rawFont();
        const QRawFont glyphsOnly = detail::GlyphsOnlyFont(face);
        if (!glyphsOnly.isValid())
            return false;
        glyphs.seen = shapedRun;
        glyphs.seen.setRawFont(glyphsOnly);
        glyphs.unseen = detail::TextLayerRun(face, line, QPointF(0, glyphs.ascent));
        glyphs.layer = Shaped::Layer::Made;
    }
    gather(origin, glyphs.seen);
    gather(origin, glyphs.unseen, true);
    return true;
}

const ReportPainter::Private::Shaped& ReportPainter::Private::shaped(int style,
                                                                     const QString& line) {
    if (detail::PlainShaper* plain =
            m_plain.forText(style, m_document.textStyle(style).font, line)) {
        // Kept in one place: amounts and dates rarely repeat.
        m_plainLine = Shaped({plain->run(line)}, plain->width(line), plain->lineAscent());
        return m_plainLine;
    }
    const QPair<int, QString> key(style, line);
    auto found = m_lines.constFind(key);
    if (found != m_lines.constEnd())
        return *found;
    if (m_lines.size() >= kMaxKeptLines)
        m_lines.clear();
    QTextLayout layout(line, m_document.textStyle(style).font, m_painter->device());
    layout.beginLayout();
    QTextLine shapedLine = layout.createLine();
    shapedLine.setLineWidth(1e9);
    layout.endLayout();
    return *m_lines.insert(
        key, {layout.glyphRuns(), shapedLine.naturalTextWidth(), shapedLine.ascent()});
}

void ReportPainter::Private::paintText(const PlacedItem& item) {
    if (item.text.isEmpty())
        return;
    const TextStyle& style = m_document.textStyle(item.index);
    if (!m_penBlack) {
        m_penBlack = true;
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
        const Shaped& glyphs = shaped(item.index, line);
        // Never clipped: layout has fitted the ink to the box.
        const QPointF origin(style.lineStartMm(item.rectMm, glyphs.width / m_sx) * m_sx,
                             (firstBaseline + i * style.lineStepMm) * m_sy - glyphs.ascent);
        if (!gatherWithTextLayer(origin, glyphs, line))
            for (const QGlyphRun& run : glyphs.runs)
                gather(origin, run);
    }
}

void ReportPainter::Private::paint(const PlacedItem& item) {
    if (item.kind != PlacedItem::Kind::Text)
        flushGlyphs();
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
    m_penBlack = false; // the pen changed
}

ReportPainter::ReportPainter(QPainter* painter, const ReportDocument& document)
    : d(std::make_unique<Private>(painter, document)) {}

ReportPainter::~ReportPainter() = default;

void ReportPainter::paintPage(int page) {
    if (page < 0 || page >= d->document().pageCount())
        return;
    QPainter* painter = d->painter();
    painter->save();
    Prepare(painter);
    for (const PlacedItem& item : d->document().items(page))
        d->paint(item);
    d->flushGlyphs();
    painter->restore();
    d->forgetPen();
}

void ReportPainter::paintItem(const PlacedItem& item) {
    QPainter* painter = d->painter();
    painter->save();
    Prepare(painter);
    d->paint(item);
    d->flushGlyphs();
    painter->restore();
    d->forgetPen();
}

void PaintReportPage(QPainter* painter, const ReportDocument& document, int page) {
    ReportPainter(painter, document).paintPage(page);
}

void PaintReportItem(QPainter* painter, const ReportDocument& document, const PlacedItem& item) {
    ReportPainter(painter, document).paintItem(item);
}

} // namespace velmora
