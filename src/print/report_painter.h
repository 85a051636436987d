#pragma once

#include "print/report_document.h"

#include <memory>

class QPainter;

namespace velmora {

// Paints the pages of one document on one painter. The painter's origin is the
// paper's top-left corner and its device's resolution sets the scale, so a
// QImage, a printer set to full page and a QPdfWriter all get the same picture.
// Lines it has shaped are kept for the next pages: a long report repeats its
// names, dates and captions.
class ReportPainter {
public:
    ReportPainter(QPainter* painter, const ReportDocument& document);
    ~ReportPainter();
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    void paintPage(int page);
    // One item alone (to see where its ink falls).
    void paintItem(const PlacedItem& item);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// Paints one page, or one item, with a painter of its own.
void PaintReportPage(QPainter* painter, const ReportDocument& document, int page);
void PaintReportItem(QPainter* painter, const ReportDocument& document, const PlacedItem& item);

} // namespace velmora
