#pragma once

#include <QFont>
#include <QString>

namespace velmora {

// Documents print in Laksaman (TLWG), which reads like the Thai government
// standard fonts and is embedded in PDFs so they read anywhere.
QString DocumentFontFamily();
// The document font at a size; warns once when the family is not installed.
QFont DocumentFont(double pointSize = 14, bool bold = false);

} // namespace velmora
