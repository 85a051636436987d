/*
 * Implements the text geometry helpers of TextStyle and the read-only views of a laid-out
 * ReportDocument. The style helpers combine a style's measured font metrics with an item's ink
 * extents to find where a text block and each of its lines sit in the box. Painters call them with
 * a PlacedItem. texts() and dump() walk the pages in order; dump() gives one line per item naming
 * its page, band, kind, rectangle and final text.
 */
#include "print/report_document.h"

#include <QFileInfo>

namespace velmora {

// These names appear in dump lines and in layout error messages. "?" covers any value outside the
// listed enumerators.
QString BandKindName(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader:
        return QStringLiteral("PageHeader");
    case BandKind::ColumnHeader:
        return QStringLiteral("ColumnHeader");
    case BandKind::GroupHeader:
        return QStringLiteral("GroupHeader");
    case BandKind::Detail:
        return QStringLiteral("Detail");
    case BandKind::GroupFooter:
        return QStringLiteral("GroupFooter");
    case BandKind::Summary:
        return QStringLiteral("Summary");
    case BandKind::PageFooter:
        return QStringLiteral("PageFooter");
    }
    return QStringLiteral("?");
}

// Ink counts only where it reaches past the font's own ascent or descent. Example: 3 lines with a
// 7 mm step, 5 mm ascent, 2 mm descent, and ink of 6 mm above and 1 mm below give 2*7 + 6 + 2 = 22
// mm.
double TextStyle::blockHeightMm(int lines, double inkAscentMm, double inkDescentMm) const {
    return (lines - 1) * lineStepMm + std::max(ascentMm, inkAscentMm) +
           std::max(descentMm, inkDescentMm);
}

double TextStyle::firstBaselineMm(const QRectF& boxMm, int lines, double inkAscentMm,
                                  double inkDescentMm) const {
    const double block = blockHeightMm(lines, inkAscentMm, inkDescentMm);
    double top = boxMm.top();
    // Bottom wins when both vertical bits are set, and with neither the block stays at the box
    // top. A centred block taller than its box spills evenly above and below.
    if (flags & Qt::AlignBottom)
        top = boxMm.bottom() - block;
    else if (flags & Qt::AlignVCenter)
        top = boxMm.top() + (boxMm.height() - block) / 2;
    return top + std::max(ascentMm, inkAscentMm);
}

double TextStyle::lineStartMm(const QRectF& boxMm, double lineWidthMm) const {
    // spare is negative when the line is wider than the room, which shifts right- and
    // centre-aligned lines left of the normal start.
    const double spare = lineRoomMm(boxMm.width()) - lineWidthMm;
    if (flags & Qt::AlignRight)
        return boxMm.left() + inkLeftMm + spare;
    if (flags & Qt::AlignHCenter)
        return boxMm.left() + inkLeftMm + spare / 2;
    return boxMm.left() + inkLeftMm;
}

QStringList ReportDocument::texts(int page) const {
    QStringList out;
    // Any negative page means all pages. A non-negative page must be below pageCount().
    const int first = page < 0 ? 0 : page;
    const int last = page < 0 ? pageCount() - 1 : page;
    for (int p = first; p <= last; ++p)
        for (const PlacedItem& item : m_pages.at(p))
            if (item.kind == PlacedItem::Kind::Text)
                out.append(item.text);
    return out;
}

QString ReportDocument::dump() const {
    // Indexed by int(PlacedItem::Kind), whose enumerators run Text, Line, Box, Picture, Barcode in
    // this same order.
    static const char* const kinds[] = {"text", "line", "box", "picture", "barcode"};
    auto mm = [](double v) { return QString::number(v, 'f', 2); };
    QString out;
    for (int p = 0; p < pageCount(); ++p) {
        for (const PlacedItem& item : m_pages.at(p)) {
            QString band = BandKindName(item.band);
            if (item.groupLevel >= 0)
                band += QStringLiteral("[%1]").arg(item.groupLevel);
            QString text = item.text;
            // Only the file name: the folder differs from one machine to the next.
            if (item.kind == PlacedItem::Kind::Picture)
                text = QFileInfo(text).fileName();
            // Wrapped lines show where they break.
            for (qsizetype i = item.lineStarts.size() - 1; i >= 0; --i) {
                // Breaks are inserted from the last backwards so the earlier offsets stay valid. A
                // break already preceded by a newline is an explicit one and gets no second
                // newline.
                const qint32 start = item.lineStarts[i];
                if (start > 0 && text.at(start - 1) != u'\n')
                    text.insert(start, u'\n');
            }
            // Backslashes are doubled before newlines become "\n", so a literal backslash followed
            // by n in the text stays distinguishable from a break.
            text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
            if (item.kind == PlacedItem::Kind::Line && item.dotted)
                text = QStringLiteral("dotted");
            if (item.fitted != PlacedItem::Fitted::AsDesigned) {
                // The size shown is that of the fitted style, because fitting replaces the item's
                // style index.
                const double points = m_styles.at(item.index).font.pointSizeF();
                text = QStringLiteral("[%1pt%2] ")
                           .arg(points)
                           .arg(item.fitted == PlacedItem::Fitted::Elided ? QStringLiteral(" …")
                                                                          : QString()) +
                       text;
            }
            out += QStringLiteral("%1 %2 %3 %4,%5 %6x%7")
                       .arg(p + 1)
                       .arg(band, QLatin1String(kinds[int(item.kind)]), mm(item.rectMm.x()),
                            mm(item.rectMm.y()), mm(item.rectMm.width()), mm(item.rectMm.height()));
            if (!text.isEmpty())
                out += u' ' + text;
            out += u'\n';
        }
    }
    return out;
}

} // namespace velmora
