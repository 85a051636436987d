#pragma once

#include "print/barcode.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace velmora {

// The three sticker sheets the clinic buys; each prints in either symbology.
enum class LabelSheetSize { A4, A9, A10 };

// Where the stickers of one sheet lie, in millimetres. Positions are numbered
// row by row from the top left, from 0 here (the window shows them from 1).
struct LabelSheetLayout {
    LabelSheetSize size = LabelSheetSize::A4;
    Symbology symbology = Symbology::Ean13;
    QString name; // "A4 EAN13": the print button says "พิมพ์ " and this
    QSizeF paperMm;
    // The A4 sheets keep 10 mm all round whatever the job asks; the others take
    // the job's top and left margins, as the sticker sheets sit in the printer.
    bool jobMargins = false;
    double rightMarginMm = 10;
    int columns = 3;
    int rows = 10;
    double columnPitchMm = 0;
    double rowPitchMm = 0;
    QSizeF barcodeMm;
    // The first position's barcode, from the top-left corner of the area
    // inside the margins.
    QPointF firstBarcodeMm;
    // Rules lie between the rows: rule k above row k, so 0 is above the first
    // row and `rows` below the last. The sheet prints ruleCount of them from firstRule.
    int firstRule = 1;
    int ruleCount = 0;
    // The name (or price) above the bars, and the price below them.
    double upperPointSize = 10;
    double lowerPointSize = 7;

    int positions() const { return columns * rows; }
    // The page's margins for a job's top and left margins.
    QMarginsF marginsMm(double topMm, double leftMm) const;
    // A position's barcode box from the top-left corner inside the margins.
    QRectF barcodeRectMm(int position) const;
};

// The six sheets: each size in EAN-13 and in Code 128.
const QList<LabelSheetLayout>& LabelSheetLayouts();
const LabelSheetLayout& SheetLayout(LabelSheetSize size, Symbology symbology);

} // namespace velmora
