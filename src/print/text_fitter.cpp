#include "print/text_fitter.h"

#include "print/plain_shaper.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora::detail {

namespace {

constexpr double kToleranceMm = 0.05;
// A fixed box's text shrinks to 70 % of its size before it is cut.
constexpr double kShrinkFloor = 0.7;
constexpr double kShrinkStepPoints = 0.5;
// Widths and fits are kept for texts that repeat (names and units; a year's
// listing holds some 10,000 names). A longer report forgets them now and then
// rather than hold every text.
constexpr qsizetype kMaxKept = 100000;

double PxPerMm() {
    return MeasuringDevice()->logicalDpiY() / 25.4;
}

// The ink of a text laid out on one line, in measuring-device pixels: how far
// it reaches above and below the baseline, and left of each glyph's origin and
// right of its advance. Marks are measured where shaping put them.
struct Ink {
    double ascent = 0;
    double descent = 0;
    double left = 0;
    double right = 0;
};

Ink MeasureInk(const QFont& font, const QString& text) {
    QTextLayout layout(text, font, MeasuringDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const double baseline = line.ascent();
    Ink ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = raw.boundingRect(glyphs[i]);
            if (box.isEmpty())
                continue;
            ink.ascent = std::max(ink.ascent, baseline - (positions[i].y() + box.top()));
            ink.descent = std::max(ink.descent, positions[i].y() + box.bottom() - baseline);
            // Marks sit over their base; only glyphs that advance start or end a line.
            if (advances[i].x() > 0) {
                ink.left = std::max(ink.left, -box.left());
                ink.right = std::max(ink.right, box.right() - advances[i].x());
            }
        }
    }
    return ink;
}

// Whether a character joins the one before it on the page: a mark, or the
// Thai and Lao AM whose circle sits on the consonant before.
bool JoinsPrevious(QChar c) {
    return c.isMark() || c == u'\u0E33' || c == u'\u0EB3';
}

} // namespace

// How far the ink of a font's texts reaches above and below their baselines,
// cluster by cluster (a character with its marks): a text reaches as far as
// its tallest and deepest clusters. Kept per font for the program's life.
class InkReach {
public:
    explicit InkReach(const QFont& font) : m_font(font) {}

    // Millimetres above and below the baseline.
    QPair<double, double> ofText(QStringView text) {
        double ascent = 0;
        double descent = 0;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype start = i;
            i += text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            while (i < text.size() && JoinsPrevious(text[i]))
                ++i;
            if (i - start == 1 && text[start].isSpace())
                continue;
            const QPair<double, double> cluster = ofCluster(text.mid(start, i - start));
            ascent = std::max(ascent, cluster.first);
            descent = std::max(descent, cluster.second);
        }
        return {ascent, descent};
    }

private:
    QPair<double, double> ofCluster(QStringView cluster) {
        // Up to four UTF-16 units make the key; a longer cluster is rare and measured each time.
        quint64 key = 0;
        const bool keep = cluster.size() <= 4;
        if (keep) {
            for (QChar c : cluster)
                key = key << 16 | c.unicode();
            const auto found = m_clusters.constFind(key);
            if (found != m_clusters.constEnd())
                return *found;
        }
        const Ink ink = MeasureInk(m_font, cluster.toString());
        const QPair<double, double> reach(ink.ascent / PxPerMm(), ink.descent / PxPerMm());
        if (keep)
            m_clusters.insert(key, reach);
        return reach;
    }

    QFont m_font;
    QHash<quint64, QPair<double, double>> m_clusters;
};

namespace {

InkReach& InkReachOf(const QFont& font) {
    static QHash<QString, std::shared_ptr<InkReach>> fonts;
    std::shared_ptr<InkReach>& reach = fonts[font.key()];
    if (!reach)
        reach = std::make_shared<InkReach>(font);
    return *reach;
}

// Leading vowels, tails, Latin letters and marks placed on every Thai
// consonant: how far a line's first and last glyphs may reach sideways.
const QString& SideSample() {
    static const QString sample = [] {
        QString text = QStringLiteral("เแโใไฤๅฦๅฯๆ฿ 0123456789 ÁÉÍÓÚÂÊÔÖÜÇ AVWfgjpqy|()[]{}/…");
        for (char16_t consonant = u'ก'; consonant <= u'ฮ'; ++consonant)
            text += QChar(consonant) + QStringLiteral("ิุ้");
        return text;
    }();
    return sample;
}

} // namespace

const QPaintDevice* MeasuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

int TextFitter::styleOf(const QFont& font, int flags) {
    static QHash<QString, Ink> sides;
    auto side = sides.constFind(font.key());
    if (side == sides.constEnd())
        side = sides.insert(font.key(), MeasureInk(font, SideSample()));
    TextStyle style;
    style.font = font;
    style.flags = flags;
    const QFontMetricsF metrics(font, MeasuringDevice());
    style.lineStepMm = std::max(metrics.lineSpacing(), metrics.height()) / PxPerMm();
    style.ascentMm = metrics.ascent() / PxPerMm();
    style.descentMm = metrics.descent() / PxPerMm();
    style.inkLeftMm = side->left / PxPerMm();
    style.inkRightMm = side->right / PxPerMm();
    int index = int(m_styles->indexOf(style));
    if (index < 0) {
        index = int(m_styles->size());
        m_styles->append(style);
    }
    if (m_reach.size() <= index)
        m_reach.resize(index + 1);
    if (!m_reach[index])
        m_reach[index] = &InkReachOf(style.font); // `font` may lie in the list that grew
    return index;
}

int TextFitter::smaller(int style, double pointSize) {
    const QPair<int, int> key(style, qRound(pointSize * 10));
    const auto found = m_smaller.constFind(key);
    if (found != m_smaller.constEnd())
        return *found;
    const TextStyle& design = m_styles->at(style);
    QFont font = design.font;
    font.setPointSizeF(pointSize);
    const int index = styleOf(font, design.flags);
    m_smaller.insert(key, index);
    return index;
}

double TextFitter::widthMm(int style, const QString& line) {
    // Amounts, dates and codes rarely repeat: they are added up from their characters.
    if (PlainShaper* plain = m_plain.forText(style, m_styles->at(style).font, line))
        return plain->width(line) / PxPerMm();
    const QPair<int, QString> key(style, line);
    const auto found = m_widths.constFind(key);
    if (found != m_widths.constEnd())
        return *found;
    if (m_widths.size() >= kMaxKept)
        m_widths.clear();
    const QFontMetricsF metrics(m_styles->at(style).font, MeasuringDevice());
    const double width = metrics.horizontalAdvance(line) / PxPerMm();
    m_widths.insert(key, width);
    return width;
}

TextFitter::Lines TextFitter::breakLines(int style, const QString& text, double boxWidthMm,
                                         bool wrap) {
    const TextStyle& s = m_styles->at(style);
    const double roomMm = s.lineRoomMm(boxWidthMm);
    Lines out;
    std::tie(out.ascentMm, out.descentMm) = m_reach.at(style)->ofText(text);
    if (!text.contains(u'\n')) {
        // Most texts are one line that fits: no layout needed.
        const double width = widthMm(style, text);
        if (!wrap || width <= roomMm + kToleranceMm) {
            out.count = 1;
            out.widestMm = width;
            return out;
        }
    }
    QString prepared = text;
    prepared.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(prepared, s.font, MeasuringDevice());
    QTextOption option;
    // Qt finds Thai word breaks with libthai; a word wider than the box
    // breaks between characters, never between a character and its marks.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    const double px = PxPerMm();
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrap ? roomMm * px : 1e9);
        if (line.textStart() > 0)
            out.starts.append(line.textStart());
        out.widestMm = std::max(out.widestMm, line.naturalTextWidth() / px);
        ++out.count;
    }
    layout.endLayout();
    return out;
}

bool TextFitter::fitsIn(int style, const Lines& lines, const QSizeF& boxMm) const {
    const TextStyle& s = m_styles->at(style);
    const bool wide = lines.widestMm > s.lineRoomMm(boxMm.width()) + kToleranceMm;
    // One line shrinks only when it is too wide: its row is sized for the
    // font's line, and a word with stacked marks prints at its neighbours'
    // size. A text that names its smallest size (a sticker's, a label's line)
    // is fitted to its box both ways.
    if (lines.count == 1 && !m_fitHeight)
        return !wide;
    // The ink where the lines stand, not the whole line: a text without tall
    // marks may fit a box lower than the font's line.
    const QRectF box(QPointF(0, 0), boxMm);
    const double first = s.firstBaselineMm(box, lines.count, lines.ascentMm, lines.descentMm);
    const double inkTop = first - lines.ascentMm;
    const double inkBottom = first + (lines.count - 1) * s.lineStepMm + lines.descentMm;
    return !wide && inkTop >= -kToleranceMm && inkBottom <= boxMm.height() + kToleranceMm;
}

FittedText TextFitter::fit(const FitRequest& request, const QString& text) {
    // Amounts rarely repeat; their widths and those of codes and dates come
    // quickly from their characters.
    const bool keep = request.item && !PlainShaper::allPlain(text);
    const QPair<quintptr, QString> key(quintptr(request.item) | (request.grow ? 1 : 0), text);
    if (keep) {
        const auto found = m_fitted.constFind(key);
        if (found != m_fitted.constEnd())
            return *found;
        if (m_fitted.size() >= kMaxKept)
            m_fitted.clear();
    }
    FittedText out = fitAnew(request, text);
    if (keep)
        m_fitted.insert(key, out);
    return out;
}

FittedText TextFitter::fitAnew(const FitRequest& request, const QString& text) {
    m_fitHeight = request.minPointSize > 0;
    FittedText out;
    out.text = text;
    out.style = request.style;
    out.heightMm = request.boxMm.height();
    if (text.isEmpty())
        return out;

    const bool grow = request.grow && request.wrap;
    // A text that may grow needs only the width; the box takes its height.
    QSizeF box = request.boxMm;
    if (grow)
        box.setHeight(1e9);
    int style = request.style;
    Lines lines = breakLines(style, text, box.width(), request.wrap);
    const double designPoints = m_styles->at(style).font.pointSizeF();
    if (!fitsIn(style, lines, box) && request.fit != TextFit::Elide && designPoints > 0) {
        const double floor = request.minPointSize > 0 ? std::min(request.minPointSize, designPoints)
                                                      : designPoints * kShrinkFloor;
        // One line scales with its size: start near the size it needs.
        double start = designPoints - kShrinkStepPoints;
        if (lines.count == 1) {
            const TextStyle& s = m_styles->at(style);
            double ratio = s.lineRoomMm(box.width()) / lines.widestMm;
            if (m_fitHeight)
                ratio = std::min(ratio, box.height() / (lines.ascentMm + lines.descentMm));
            start = std::min(start, std::ceil(designPoints * ratio / kShrinkStepPoints) *
                                        kShrinkStepPoints);
        }
        for (double points = start;; points -= kShrinkStepPoints) {
            points = std::max(points, floor);
            style = smaller(request.style, points);
            lines = breakLines(style, text, box.width(), request.wrap);
            if (fitsIn(style, lines, box)) {
                out.fitted = PlacedItem::Fitted::Shrunk;
                break;
            }
            if (points <= floor)
                break;
        }
    }
    out.style = style;
    out.inkAscentMm = lines.ascentMm;
    out.inkDescentMm = lines.descentMm;
    if (fitsIn(style, lines, box)) {
        out.lineStarts = lines.starts;
        // A text that outgrows its box takes whole lines: its block fills the box.
        if (grow && !fitsIn(style, lines, request.boxMm))
            out.heightMm =
                m_styles->at(style).blockHeightMm(lines.count, lines.ascentMm, lines.descentMm);
        return out;
    }
    if (request.fit == TextFit::Shrink) {
        out.fits = false;
        out.lineStarts = lines.starts;
        return out;
    }
    return elide(style, text, lines, request.boxMm);
}

FittedText TextFitter::elide(int style, const QString& text, const Lines& lines,
                             const QSizeF& boxMm) {
    FittedText out;
    out.style = style;
    out.heightMm = boxMm.height();
    out.fitted = PlacedItem::Fitted::Elided;
    const TextStyle& s = m_styles->at(style);
    // As many lines as fit where they stand.
    int room = 0;
    for (Lines probe = lines; room < lines.count; ++room) {
        probe.count = room + 1;
        probe.widestMm = 0;
        if (!fitsIn(style, probe, boxMm))
            break;
    }
    if (room == 0) {
        out.text = text;
        out.lineStarts = lines.starts;
        out.fits = false;
        return out;
    }
    const QFontMetricsF metrics(s.font, MeasuringDevice());
    const double roomMm = s.lineRoomMm(boxMm.width());
    auto startOf = [&](int line) { return line == 0 ? 0 : lines.starts.at(line - 1); };
    const int keep = std::min(room, lines.count);
    for (int i = 0; i < keep; ++i) {
        const bool last = i == keep - 1;
        // The last line kept carries the rest of the text, on one line.
        QString line =
            last ? text.mid(startOf(i)) : text.mid(startOf(i), startOf(i + 1) - startOf(i));
        const bool hardBreak = !last && line.endsWith(u'\n');
        if (hardBreak)
            line.chop(1);
        if (last)
            line.replace(u'\n', u' ');
        if (widthMm(style, line) > roomMm + kToleranceMm) {
            line = metrics.elidedText(line, Qt::ElideRight, roomMm * PxPerMm());
            if (line.isEmpty() || widthMm(style, line) > roomMm + kToleranceMm)
                out.fits = false;
        }
        if (i > 0)
            out.lineStarts.append(qint32(out.text.size()));
        out.text += line;
        if (hardBreak)
            out.text += u'\n';
    }
    // Cutting may have dropped the tallest or deepest marks.
    std::tie(out.inkAscentMm, out.inkDescentMm) = m_reach.at(style)->ofText(out.text);
    return out;
}

} // namespace velmora::detail
