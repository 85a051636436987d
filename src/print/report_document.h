#pragma once

#include "print/barcode.h"
#include "print/report_types.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace velmora {

namespace detail {
class ReportLayout;
}

// One thing on a laid-out page, with its final text, in millimetres from the
// paper's top-left corner.
struct PlacedItem {
    enum class Kind : quint8 { Text, Line, Box, Picture, Barcode };

    Kind kind = Kind::Text;
    BandKind band = BandKind::Detail;
    qint16 groupLevel = -1;
    // Text: index of its TextStyle; Picture: of the picture; Barcode: of the barcode.
    qint32 index = -1;
    // Line: from rect.topLeft() to rect.bottomRight() (a zero width or height is a rule).
    QRectF rectMm;
    // Text: the text printed; Barcode: the code carried; Picture: the file.
    QString text;
    // Text: where each line after the first starts in `text`. Layout has
    // broken the lines; the painter draws them as they are.
    QList<qint32> lineStarts;
    // Text: how far its ink reaches above its lines' baselines (stacked Thai
    // marks) and below them (tails, vowels below), as measured on its glyphs.
    double inkAscentMm = 0;
    double inkDescentMm = 0;
    // Line and box frame width; a box with 0 has no frame.
    double lineWidthMm = 0;
    // Box fill, ARGB; 0 is none.
    quint32 fill = 0;
    // Line: dotted rather than solid.
    bool dotted = false;
    // Text: printed smaller than designed, or cut with "…", to fit its box.
    enum class Fitted : quint8 { AsDesigned, Shrunk, Elided };
    Fitted fitted = Fitted::AsDesigned;

    int lineCount() const { return int(lineStarts.size()) + 1; }
};

// How a text item is drawn. The line geometry is measured once at print
// resolution, so screen, paper and PDF place the lines alike.
struct TextStyle {
    QFont font;
    int flags = 0;         // Qt::Alignment | Qt::TextWordWrap
    double lineStepMm = 0; // from one baseline to the next
    double ascentMm = 0;   // the font's line above its baseline
    double descentMm = 0;  // and below it
    double inkLeftMm = 0;  // how far ink may reach left of where a line starts
    double inkRightMm = 0; // and right of where it ends
    friend bool operator==(const TextStyle&, const TextStyle&) = default;

    // The width left for a line's advances in a box, its ink kept inside.
    double lineRoomMm(double boxWidthMm) const { return boxWidthMm - inkLeftMm - inkRightMm; }
    // Where a line of that width starts in a box, by the horizontal alignment.
    double lineStartMm(const QRectF& boxMm, double lineWidthMm) const;
    // Lines stand on the font's line, so texts side by side share their
    // baselines whatever marks they carry; only ink reaching past the line
    // (a tail under a tail) moves its text. The block of `lines` lines:
    double blockHeightMm(int lines, double inkAscentMm, double inkDescentMm) const;
    // The first baseline of a block aligned in a box as the vertical
    // alignment asks (top when none is given).
    double firstBaselineMm(const QRectF& boxMm, int lines, double inkAscentMm,
                           double inkDescentMm) const;
    double firstBaselineMm(const PlacedItem& item) const {
        return firstBaselineMm(item.rectMm, item.lineCount(), item.inkAscentMm, item.inkDescentMm);
    }
};

// The result of layout: pages of positioned items. The preview, the printer and
// the PDF writer paint it; tests read it.
class ReportDocument {
public:
    QString title() const { return m_title; }
    QSizeF pageSizeMm() const { return m_pageSizeMm; } // as oriented
    QPageLayout::Orientation orientation() const { return m_orientation; }

    int pageCount() const { return int(m_pages.size()); }
    const QList<PlacedItem>& items(int page) const { return m_pages.at(page); }
    const TextStyle& textStyle(int index) const { return m_styles.at(index); }
    const QImage& picture(int index) const { return m_pictures.at(index); }
    const Barcode& barcode(int index) const { return m_barcodes.at(index); }

    // Programming errors found by layout; a document with errors has no pages.
    QStringList errors() const { return m_errors; }
    bool isValid() const { return m_errors.isEmpty(); }

    // Texts of the text items in page order (one page, or all pages with -1).
    QStringList texts(int page = -1) const;
    // A stable text form for golden files, one line per item:
    // "page band[level] kind x,y wxh text", millimetres to two decimals. A
    // wrapped text shows its line breaks as "\n"; a text fitted to its box
    // shows its size first ("[11.5pt]" shrunk, "[9.5pt …]" cut); a dotted
    // line says "dotted".
    QString dump() const;

private:
    friend class detail::ReportLayout;
    QString m_title;
    QSizeF m_pageSizeMm;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QList<QList<PlacedItem>> m_pages;
    QList<TextStyle> m_styles;
    QList<QImage> m_pictures;
    QList<Barcode> m_barcodes;
    QStringList m_errors;
};

} // namespace velmora
