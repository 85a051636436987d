#include "print/report_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace velmora {

QString DocumentFontFamily() {
    return QStringLiteral("Laksaman");
}

QFont DocumentFont(double pointSize, bool bold) {
    static const bool installed = [] {
        const bool found = QFontDatabase::families().contains(DocumentFontFamily());
        if (!found)
            qWarning("velmora print: font family Laksaman is not installed (fonts-thai-tlwg); "
                     "documents fall back to another font");
        return found;
    }();
    Q_UNUSED(installed);
    QFont font(DocumentFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Unhinted outlines scale the same on screen, paper and PDF, so the preview
    // shows the line breaks the printer makes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace velmora
