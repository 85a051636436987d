#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace velmora {

// Where a slip prints: on the roll of a slip printer, or as the same narrow
// column on a Letter sheet for a clinic that prints slips on sheets.
enum class SlipPaper : quint8 { Roll, Letter };

// Paper and margins of a report, all in millimetres. Margins are plain values so
// a print form can set them at run time from the clinic's settings (PRN_TOP and
// the like) just before it lays the report out.
struct PageSetup {
    QSizeF sizeMm{215.9, 279.4}; // portrait width x height
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
    // Roll paper: the page ends below its content (the page footer follows the
    // last band), so nothing is wasted; sizeMm's height is the longest page.
    bool heightFollowsContent = false;

    static PageSetup letter() { return {}; }
    static PageSetup a4() { return custom(210, 297); }
    // Half a Letter sheet: the clinic's receipts and tax invoices.
    static PageSetup halfLetter() { return custom(215.9, 139.7); }
    static PageSetup custom(double widthMm, double heightMm) {
        PageSetup p;
        p.sizeMm = QSizeF(widthMm, heightMm);
        return p;
    }
    // The narrow receipts and till slips: an 80 mm roll page as long as its
    // content (a 72 mm column inside 4 mm margins), or a Letter sheet that
    // carries the same column at its usual margins.
    static PageSetup slip(SlipPaper paper = SlipPaper::Roll) {
        if (paper == SlipPaper::Letter)
            return letter();
        PageSetup p = custom(kSlipWidthMm, kSlipMaxLengthMm);
        p.marginsMm = QMarginsF(4, 4, 4, 4);
        p.heightFollowsContent = true;
        return p;
    }
    static constexpr double kSlipWidthMm = 80;
    // Beyond this a roll slip continues on a new page, as a PDF page cannot be
    // longer than about 5 m.
    static constexpr double kSlipMaxLengthMm = 3000;

    // The paper as it lies under the print head: width and height swapped in landscape.
    QSizeF orientedSizeMm() const {
        return orientation == QPageLayout::Landscape ? sizeMm.transposed() : sizeMm;
    }
    // The area inside the margins, in page coordinates.
    QRectF printableRectMm() const {
        const QSizeF s = orientedSizeMm();
        return QRectF(marginsMm.left(), marginsMm.top(),
                      s.width() - marginsMm.left() - marginsMm.right(),
                      s.height() - marginsMm.top() - marginsMm.bottom());
    }
};

} // namespace velmora
