#pragma once

#include "print/report.h"
#include "treatment/visit_receipt.h"

namespace velmora {

// The visit's own layouts; the grouped receipt is the tickets' (shared with
// the counter sale). Each sets the report's paper and margins and is laid
// out over TicketLineRows of the visit's lines.

class ReceiptForm;

// "ได้รับเงินจาก" the owner and "เพื่อรักษา  " the animal, "ที่อยู่" and
// "รักษาอาการ", one row each from `top`. Returns the bottom of the last row.
double AddVisitBuyerRows(ReceiptForm& form, Band& band, double top, double width,
                         const VisitReceipt& receipt, double pointSize, double rowHeight);

// Half a Letter sheet (215.9 x 139.7 mm): the heading, the animal and its
// owner, one row per line numbered (or with its product code), and at the
// foot the totals, the amount in words, the signatures and the remark.
void BuildHalfPageReceipt(Report& report, const VisitReceipt& receipt, bool withCodes);
// A Letter sheet: the same with the totals stacked at the right, the
// discount row under flat-rate tax and the VAT row under value added tax.
void BuildFullPageReceipt(Report& report, const VisitReceipt& receipt);
// A Letter sheet in the style of a delivery note and tax invoice: product
// codes, the payment box and four signature boxes.
void BuildDeliveryNote(Report& report, const VisitReceipt& receipt);
// One narrow column for a slip printer: number, description and amount per
// line, the totals following the last line.
void BuildReceiptSlip(Report& report, const VisitReceipt& receipt);

} // namespace velmora
