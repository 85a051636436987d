#pragma once

// Inside of the report engine: shapes numbers, dates and codes without a
// text layout.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>

class QPaintDevice;

namespace velmora::detail {

// A long report is mostly amounts, quantities, dates and codes, nearly every
// one of them a text never seen before. Made of printable ASCII, such a text
// shapes, in a font that neither kerns nor joins its characters, as its
// characters one after the other. The shaper finds out, by shaping each
// character and each neighbouring pair the first time they come, which of
// them shape so, and builds those texts from the parts. Every other text, or
// one with a pair the font kerns, goes through the full shaping.
class PlainShaper {
public:
    PlainShaper(const QFont& font, const QPaintDevice* device);

    // Whether every character of a text is one the shaper may know; false
    // for an empty text.
    static bool allPlain(QStringView text);
    // Whether every character and every neighbouring pair of `text` shapes
    // on its own; false for an empty text.
    bool canShape(QStringView text);
    // The advance of such a text in device pixels.
    double width(QStringView text) const;
    // Its glyphs as one line shaped from x = 0, on the font's baseline as a
    // text layout puts it.
    QGlyphRun run(QStringView text) const;
    // The ascent of the line such a text makes, in device pixels.
    double lineAscent() const { return m_lineAscent; }

private:
    static constexpr char16_t kFirst = u' ';
    static constexpr char16_t kLast = u'~';
    static constexpr int kChars = kLast - kFirst + 1;
    enum Known : qint8 { Unknown, Plain, NotPlain };

    bool single(int c);
    bool pair(int a, int b);

    QFont m_font; // made for the device, which need not outlive the shaper
    QRawFont m_raw;
    double m_baseline = 0;
    double m_lineAscent = 0;
    std::array<Known, kChars> m_single{};
    std::array<quint32, kChars> m_glyph{};
    std::array<double, kChars> m_advance{};
    std::array<std::array<Known, kChars>, kChars> m_pair{};
};

// The shaper of a font on a device, made on first use and kept for the
// program's life (report fonts are few).
PlainShaper& PlainShaperOf(const QFont& font, const QPaintDevice* device);

// The shapers of a document's text styles on one device, found when a style
// first has a plain text.
class PlainShapers {
public:
    explicit PlainShapers(const QPaintDevice* device) : m_device(device) {}
    // The shaper that builds `text` in `style` (whose font is `font`), or
    // null when the text needs the full shaping.
    PlainShaper* forText(int style, const QFont& font, QStringView text);

private:
    const QPaintDevice* m_device;
    QList<PlainShaper*> m_byStyle;
};

} // namespace velmora::detail
