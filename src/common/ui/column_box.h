#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace velmora {

// A text box takes at most `width` characters of its column (ColumnCharCount)
// as the user types, pastes or drops: what goes past the width is left out
// on a whole character, never half an emoji or a Thai letter without its
// marks. The box's tooltip tells the width, and a short note beside it says
// so when an entry was cut. Text the program puts in (a stored record shown)
// is never cut. A width of 0 leaves the box without a limit; a multi-line
// box (a memo column) still keeps its characters whole.
void LimitToColumn(QLineEdit* box, int width);
void LimitToColumn(QPlainTextEdit* box, int width);

// The width LimitToColumn gave the box; 0 when it has none.
int ColumnLimitOf(const QWidget* box);

// "ไม่เกิน N ตัวอักษร": the tooltip of a limited box.
QString ColumnLimitText(int width);
// The note shown beside a box when an entry did not fit.
QString ColumnCutText(int width);

} // namespace velmora
