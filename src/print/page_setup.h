#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace velmora {

// Paper and margins of a report, all in millimetres. Margins are plain values so
// a print form can set them at run time from the clinic's settings (PRN_TOP and
// the like) just before it lays the report out.
struct PageSetup {
    QSizeF sizeMm{215.9, 279.4}; // portrait width x height
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom

    static PageSetup letter() { return {}; }
    static PageSetup a4() { return custom(210, 297); }
    // Half a Letter sheet: the clinic's receipts and tax invoices.
    static PageSetup halfLetter() { return custom(215.9, 139.7); }
    static PageSetup custom(double widthMm, double heightMm) {
        PageSetup p;
        p.sizeMm = QSizeF(widthMm, heightMm);
        return p;
    }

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
