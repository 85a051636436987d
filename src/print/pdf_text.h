#pragma once

// Inside of the report engine: the text a PDF gives back when it is copied
// or searched.
//
// A PDF maps each glyph back to a character, and Qt takes that map from the
// font's own character map. Laksaman draws Thai marks with glyphs that stand
// in the private-use area (a tone mark lowered or moved left, a consonant
// without its tail) and Qt writes those code points; shaping also splits AM
// into its circle and vowel, and marks stand where readers split the word.
// So a line with Thai marks is drawn twice: its glyphs as shaped, in a copy
// of the face that maps no glyph to any character, and its characters one by
// one, each where a reader expects it, in ink that cannot be seen.

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

namespace velmora::detail {

// Whether a line's glyphs read back as other characters than its own.
bool NeedsTextLayer(QStringView line);

// The same face as `font`, at its size, but mapping no glyph to a character;
// invalid when it cannot be made (the caller then draws the glyphs as they are).
QRawFont GlyphsOnlyFont(const QRawFont& font);

// The characters of `line` in `font`, one glyph each, from `baselineStart`
// along the baseline by their own advances; a mark stands where its base ends.
QGlyphRun TextLayerRun(const QRawFont& font, QStringView line, const QPointF& baselineStart);

} // namespace velmora::detail
