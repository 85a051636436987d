#pragma once

#include "print/report_document.h"

class QPainter;

namespace velmora {

// Paints one page of a document. The painter's origin is the paper's top-left
// corner and its device's resolution sets the scale, so a QImage, a printer set
// to full page and a QPdfWriter all get the same picture.
void PaintReportPage(QPainter* painter, const ReportDocument& document, int page);
// Paints one item of a page the same way, alone (to see where its ink falls).
void PaintReportItem(QPainter* painter, const ReportDocument& document, const PlacedItem& item);

} // namespace velmora
