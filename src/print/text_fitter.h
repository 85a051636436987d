#pragma once

// Inside of the report engine: breaks texts into lines and makes them fit
// their boxes. Not for print forms; they set TextItem's wrap, grow and fit.

#include "print/plain_shaper.h"
#include "print/report_document.h"
#include "print/report_items.h"

#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPair>

namespace velmora::detail {

// Texts are measured at print resolution, where unhinted outlines scale
// exactly: the same lines then break alike on screen, paper and PDF.
const QPaintDevice* MeasuringDevice();

class InkReach;

struct FitRequest {
    // Who asks: texts fitted for the same item, growth and text are kept and
    // given again (names, dates and units repeat down a report).
    const void* item = nullptr;
    int style = -1;    // the item's own style
    QSizeF boxMm;      // its box as designed
    bool wrap = false; // break lines to the box's width
    bool grow = false; // a wrapped text may make the box taller
    TextFit fit = TextFit::ShrinkThenElide;
    double minPointSize = 0;
};

// A text ready to place in its box.
struct FittedText {
    QString text;             // as printed: the text, or its start cut with "…"
    QList<qint32> lineStarts; // where each line after the first starts
    int style = -1;           // the item's style, or a smaller one
    double heightMm = 0;      // the box's height: as designed unless it grew
    double inkAscentMm = 0;   // of the printed text, above its baselines
    double inkDescentMm = 0;  // and below them
    PlacedItem::Fitted fitted = PlacedItem::Fitted::AsDesigned;
    bool fits = true; // false: no rule made it fit; the layout reports it
};

class TextFitter {
public:
    // Styles are added to `styles`, the document's list.
    explicit TextFitter(QList<TextStyle>* styles) : m_styles(styles), m_plain(MeasuringDevice()) {}

    // The style of a font and alignment flags, measured for placing lines.
    int styleOf(const QFont& font, int flags);
    FittedText fit(const FitRequest& request, const QString& text);

private:
    struct Lines {
        QList<qint32> starts;
        int count = 0;
        double widestMm = 0;
        double ascentMm = 0;
        double descentMm = 0;
    };
    Lines breakLines(int style, const QString& text, double boxWidthMm, bool wrap);
    double widthMm(int style, const QString& line);
    int smaller(int style, double pointSize);
    bool fitsIn(int style, const Lines& lines, const QSizeF& boxMm) const;
    FittedText fitAnew(const FitRequest& request, const QString& text);
    FittedText elide(int style, const QString& text, const Lines& lines, const QSizeF& boxMm);

    bool m_fitHeight = false; // the text being fitted shrinks for its height too
    QList<TextStyle>* m_styles;
    QList<InkReach*> m_reach; // per style, kept for the font's life
    PlainShapers m_plain;
    QHash<QPair<int, int>, int> m_smaller;       // (style, size in tenths of a point) -> style
    QHash<QPair<int, QString>, double> m_widths; // single lines measured so far
    QHash<QPair<quintptr, QString>, FittedText> m_fitted; // (item and growth, text) -> fit
};

} // namespace velmora::detail
