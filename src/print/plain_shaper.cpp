/*
 * Shapes short printable-ASCII texts without a text layout. PlainShaper shapes each character and
 * each neighbouring pair through QTextLayout the first time it meets them and caches whether the
 * glyphs are simply the characters' glyphs laid end to end. Texts that pass are then built from
 * the cached glyph indexes and advances. PlainShaperOf keeps one shaper per font, hinting and
 * device resolution for the program's life. PlainShapers keeps pointers to those shapers per style
 * for one device. The width and run methods read the caches unchecked, so canShape must have
 * returned true for the text first.
 */
#include "print/plain_shaper.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace velmora::detail {

namespace {

// Positions come from 26.6 fixed point; anything closer is the same place.
constexpr double kSame = 1.0 / 128;

// `font` is made for the device: it carries the device's resolution.
QList<QGlyphRun> Shape(const QFont& font, const QString& text, double* lineAscent = nullptr) {
    // One line with a width no text reaches, so the text never wraps; each font used, a fallback
    // included, gives its own glyph run.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    if (lineAscent)
        *lineAscent = line.ascent();
    return layout.glyphRuns();
}

bool Same(double a, double b) {
    return std::abs(a - b) <= kSame;
}

} // namespace

PlainShaper::PlainShaper(const QFont& font, const QPaintDevice* device) : m_font(font, device) {
    // The font the digits come in; a character shaped in another is not plain.
    const QList<QGlyphRun> zero = Shape(m_font, QStringLiteral("0"), &m_lineAscent);
    if (zero.size() == 1 && zero[0].glyphIndexes().size() == 1) {
        m_raw = zero[0].rawFont();
        m_baseline = zero[0].positions().at(0).y();
    }
    // If even "0" is not one glyph in one run, every character is marked not plain, so canShape
    // fails for every text.
    if (!m_raw.isValid())
        m_single.fill(NotPlain);
}

bool PlainShaper::allPlain(QStringView text) {
    for (QChar c : text)
        if (c.unicode() < kFirst || c.unicode() > kLast)
            return false;
    return !text.isEmpty();
}

bool PlainShaper::single(int c) {
    if (m_single[c] != Unknown)
        return m_single[c] == Plain;
    // Marked not plain before shaping, so any early return below stays cached as a failure.
    m_single[c] = NotPlain;
    const QString text(QChar(char16_t(kFirst + c)));
    double lineAscent = 0;
    const QList<QGlyphRun> one = Shape(m_font, text, &lineAscent);
    // The character must be one glyph in the digits' font, at x = 0 on the digits' baseline, in a
    // line of the same ascent.
    if (one.size() != 1 || one[0].glyphIndexes().size() != 1 || !(one[0].rawFont() == m_raw) ||
        !Same(lineAscent, m_lineAscent) || !Same(one[0].positions().at(0).x(), 0) ||
        !Same(one[0].positions().at(0).y(), m_baseline))
        return false;
    m_glyph[c] = one[0].glyphIndexes().at(0);
    m_advance[c] = QFontMetricsF(m_font).horizontalAdvance(text);
    m_single[c] = Plain;
    return true;
}

// Reads m_glyph and m_advance for both characters, so it relies on single() having found both
// plain; canShape calls it only after that.
bool PlainShaper::pair(int a, int b) {
    if (m_pair[a][b] != Unknown)
        return m_pair[a][b] == Plain;
    m_pair[a][b] = NotPlain;
    // The same two glyphs, the second one the first one's advance further:
    // the font neither kerns nor joins them.
    const QList<QGlyphRun> two =
        Shape(m_font, QString(QChar(char16_t(kFirst + a))) + QChar(char16_t(kFirst + b)));
    if (two.size() != 1 || !(two[0].rawFont() == m_raw))
        return false;
    const QList<quint32> glyphs = two[0].glyphIndexes();
    const QList<QPointF> at = two[0].positions();
    // A kerned pair such as "AV" puts the second glyph short of the first one's advance, and a
    // joining font changes the glyphs; either makes the pair not plain.
    if (glyphs.size() != 2 || glyphs[0] != m_glyph[a] || glyphs[1] != m_glyph[b] ||
        !Same(at[0].x(), 0) || !Same(at[0].y(), m_baseline) || !Same(at[1].x(), m_advance[a]) ||
        !Same(at[1].y(), m_baseline))
        return false;
    m_pair[a][b] = Plain;
    return true;
}

// Each character is checked on its own before its pair with the previous one, so pair() always
// finds both characters' glyphs cached.
bool PlainShaper::canShape(QStringView text) {
    if (!allPlain(text))
        return false;
    int previous = -1;
    for (QChar c : text) {
        const int now = c.unicode() - kFirst;
        if (!single(now) || (previous >= 0 && !pair(previous, now)))
            return false;
        previous = now;
    }
    return true;
}

double PlainShaper::width(QStringView text) const {
    double width = 0;
    for (QChar c : text)
        width += m_advance[c.unicode() - kFirst];
    return width;
}

QGlyphRun PlainShaper::run(QStringView text) const {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    // With advances of 10 for "1" and "2", the text "12" gives glyphs at (0, baseline) and (10,
    // baseline).
    for (QChar c : text) {
        const int i = c.unicode() - kFirst;
        glyphs.append(m_glyph[i]);
        positions.append(QPointF(x, m_baseline));
        x += m_advance[i];
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

PlainShaper& PlainShaperOf(const QFont& font, const QPaintDevice* device) {
    // Shapers are held through shared_ptr, so the references handed out stay valid when the hash
    // grows and moves its entries.
    static QHash<QString, std::shared_ptr<PlainShaper>> shapers;
    const QString key = font.key() + u'@' + QString::number(int(font.hintingPreference())) + u'@' +
                        QString::number(device->logicalDpiX()) + u'x' +
                        QString::number(device->logicalDpiY());
    std::shared_ptr<PlainShaper>& shaper = shapers[key];
    if (!shaper)
        shaper = std::make_shared<PlainShaper>(font, device);
    return *shaper;
}

PlainShaper* PlainShapers::forText(int style, const QFont& font, QStringView text) {
    if (!PlainShaper::allPlain(text))
        return nullptr;
    // The list grows to cover the style, and new places are null until the style's first plain
    // text.
    if (m_byStyle.size() <= style)
        m_byStyle.resize(style + 1);
    // The shaper for a style is chosen from the font given the first time; later calls for that
    // style do not look at `font`.
    if (!m_byStyle[style])
        m_byStyle[style] = &PlainShaperOf(font, m_device);
    return m_byStyle[style]->canShape(text) ? m_byStyle[style] : nullptr;
}

} // namespace velmora::detail
