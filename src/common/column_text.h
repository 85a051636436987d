#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// Characters as a text column counts them: code points, one for each Thai
// letter, vowel or tone mark (as the Thai code page stored them, a byte each,
// and as PostgreSQL counts a varchar) and one for an emoji, which a QString
// holds as two UTF-16 units.
int ColumnCharCount(QStringView text);

// The longest start of `text` with at most `width` characters that ends
// between two whole characters as the eye sees them (graphemes): never inside
// an emoji's surrogate pair, never between a Thai letter and its marks.
QString CutToColumn(const QString& text, int width);

// Whether `text` holds half of a surrogate pair, and `text` without such
// halves. Beside Thai letters Qt's cursor can step inside an emoji, so a
// Backspace or a selection there leaves half of it, which no UTF-8 can hold.
bool HasBrokenPair(QStringView text);
QString DropBrokenPairs(QStringView text);

} // namespace velmora
