#pragma once

#include "print/report.h"
#include "tickets/ticket_receipt.h"
#include "treatment/visit_receipt.h"

namespace velmora {

// The visit as the shared layouts take it, and what it prints in the buyer's
// and the doctor's places.
TicketReceipt VisitTicketReceipt(const VisitReceipt& receipt);
TicketReceiptWording VisitReceiptWording();

// The visit's own layouts; the half-page receipt, the delivery note and the
// grouped receipt are the tickets' (shared with the counter sale). Each sets
// the report's paper and margins and is laid out over TicketLineRows of the
// visit's lines.

// A Letter sheet: the half-page receipt with the totals stacked at the right, the
// discount row under flat-rate tax and the VAT row under value added tax.
void BuildFullPageReceipt(Report& report, const VisitReceipt& receipt);
// One narrow column for a slip printer: number, description and amount per
// line, the totals following the last line.
void BuildReceiptSlip(Report& report, const VisitReceipt& receipt);

} // namespace velmora
