#pragma once

#include "print/report_document.h"
#include "reports/line_listing.h"

#include <QDateTime>
#include <QString>

namespace velmora {

// Report 1 prints on a portrait page, report 2 on a landscape one.
enum class ListingPaper : quint8 { Portrait = 1, Landscape = 2 };

inline const QString kSalesListingTitle = QStringLiteral("รายการใช้ - จำหน่าย");
inline const QString kPurchaseListingTitle = QStringLiteral("รายการซื้อ-นำเข้า");

QString ListingTitle(ListingKind kind);

// A listing's lines on Letter paper: the title and the printing time, the
// captions between rules, a line per listed line, the totals line (portrait:
// once at the end, or after each receipt in the purchase listing), the
// figures the tax system shows between rules, and the page number at the foot.
ReportDocument LineListingDocument(ListingKind kind, const ListingResult& result,
                                   FigureChoice shown, ListingPaper paper,
                                   const QDateTime& printedAt);

// The purchase listing with one line per receipt: its number, date and sums.
ReportDocument PurchaseSummaryDocument(const ListingResult& result, FigureChoice shown,
                                       ListingPaper paper, const QDateTime& printedAt);

} // namespace velmora
