#include "labels/label_sheet_layout.h"

namespace velmora {

namespace {

constexpr double kFixedMarginMm = 10;
constexpr double kStickerPaperWidthMm = 160;
constexpr double kStickerPaperHeightMm = 220;
// Everything on a sheet is placed from its top and left; a bottom margin
// would only forbid paper that the last row needs (the A10 EAN-13 bars end
// 0.7 mm above the paper's edge at the usual top margin of 2 mm).
constexpr double kStickerBottomMarginMm = 0;
constexpr double kStickerRightMarginMm = 1;

// One sheet a row, in millimetres. Where a row has less room than 10 pt
// over the bars and 7 pt under them take, the lines print smaller: a tone
// mark over a name must not meet the price of the row above.
struct SheetRow {
    LabelSheetSize size;
    Symbology symbology;
    const char* name;
    double paperWidth, paperHeight;
    int rows;
    double columnPitch, rowPitch;
    double barsWidth, barsHeight;
    double firstX, firstY;
    int firstRule, ruleCount;
    double upperPoints, lowerPoints;
};

// Plain paper or a Letter sheet of stickers (A4), and the two sticker sheets.
// The A4 EAN-13 rules frame the rows, above the first and below the last;
// the A4 Code 128 ones stand below each row; the others only between rows.
constexpr SheetRow kSheets[] = {
    {LabelSheetSize::A4, Symbology::Ean13, "A4 EAN13", 215.9, 279.4, 10, 59.8, 21.5, 29.9, 15.1,
     6.9, 10.6, 0, 11, 7, 5},
    {LabelSheetSize::A4, Symbology::Code128, "A4 Code128", 210, 297, 10, 59.8, 21.4, 31.8, 13.2,
     1.3, 1.1, 1, 10, 9, 7},
    {LabelSheetSize::A9, Symbology::Ean13, "A9 EAN13", kStickerPaperWidthMm, kStickerPaperHeightMm,
     10, 54.2, 22.1, 29.9, 14.6, 4.8, 2.4, 1, 9, 8.5, 5.5},
    {LabelSheetSize::A9, Symbology::Code128, "A9 Code128", kStickerPaperWidthMm,
     kStickerPaperHeightMm, 10, 53.8, 22.1, 31.8, 14.6, 4.8, 2.4, 1, 9, 8.5, 5.5},
    {LabelSheetSize::A10, Symbology::Ean13, "A10 EAN13", kStickerPaperWidthMm,
     kStickerPaperHeightMm, 8, 53.5, 27.9, 29.9, 14.3, 6.1, 7.7, 1, 7, 10, 10},
    {LabelSheetSize::A10, Symbology::Code128, "A10 Code128", kStickerPaperWidthMm,
     kStickerPaperHeightMm, 8, 53.3, 27.8, 31.8, 15.1, 6.1, 5.3, 1, 7, 10, 7},
};

QList<LabelSheetLayout> MakeLayouts() {
    QList<LabelSheetLayout> all;
    for (const SheetRow& row : kSheets) {
        LabelSheetLayout l;
        l.size = row.size;
        l.symbology = row.symbology;
        l.name = QString::fromLatin1(row.name);
        l.paperMm = QSizeF(row.paperWidth, row.paperHeight);
        l.jobMargins = row.size != LabelSheetSize::A4;
        l.rightMarginMm = l.jobMargins ? kStickerRightMarginMm : kFixedMarginMm;
        l.rows = row.rows;
        l.columnPitchMm = row.columnPitch;
        l.rowPitchMm = row.rowPitch;
        l.barcodeMm = QSizeF(row.barsWidth, row.barsHeight);
        l.firstBarcodeMm = QPointF(row.firstX, row.firstY);
        l.firstRule = row.firstRule;
        l.ruleCount = row.ruleCount;
        l.upperPointSize = row.upperPoints;
        l.lowerPointSize = row.lowerPoints;
        all << l;
    }
    return all;
}

} // namespace

QMarginsF LabelSheetLayout::marginsMm(double topMm, double leftMm) const {
    if (!jobMargins)
        return QMarginsF(kFixedMarginMm, kFixedMarginMm, kFixedMarginMm, kFixedMarginMm);
    return QMarginsF(leftMm, topMm, rightMarginMm, kStickerBottomMarginMm);
}

QRectF LabelSheetLayout::barcodeRectMm(int position) const {
    const int row = position / columns;
    const int column = position % columns;
    return QRectF(firstBarcodeMm + QPointF(column * columnPitchMm, row * rowPitchMm), barcodeMm);
}

const QList<LabelSheetLayout>& LabelSheetLayouts() {
    static const QList<LabelSheetLayout> layouts = MakeLayouts();
    return layouts;
}

const LabelSheetLayout& SheetLayout(LabelSheetSize size, Symbology symbology) {
    for (const LabelSheetLayout& layout : LabelSheetLayouts())
        if (layout.size == size && layout.symbology == symbology)
            return layout;
    return LabelSheetLayouts().first(); // every size has both; not reached
}

} // namespace velmora
