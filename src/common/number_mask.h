#pragma once

#include <QString>

namespace velmora {

// Formats a number with a display mask such as "###,###,##0.00", "##,###,#00.00",
// "##.#" or "########0.00":
//   0  a digit that is always shown,
//   #  a digit shown only when significant,
//   ,  thousands grouping (shown only between shown digits),
//   .  the decimal point; the digits after it fix the number of decimals.
// Rounds half away from zero; a negative amount keeps its minus sign.
// FormatMask(5, "##,###,#00.00") == "05.00"; FormatMask(7.5, "###,###,##0.00") == "7.50".
QString FormatMask(double value, const QString& mask);

} // namespace velmora
