#pragma once

#include "print/report.h"
#include "tickets/grouped_receipt.h"
#include "tickets/ticket_receipt.h"

namespace velmora {

// The layouts the visit and the counter sale print alike but for their
// buyer, seller and title. Each sets the report's paper and margins and is
// laid out over TicketLineRows of the ticket's lines.

class ReceiptForm;

// The grouped receipt of the ticket: the settings' own title (Line2) for
// either kind, the seller's code, and what the receipt is for (the animal)
// or else the buyer.
GroupedReceipt TicketGroupedReceipt(const TicketReceipt& receipt,
                                    const TicketReceiptWording& wording);

// The buyer's row (with what it is for beside it), "ที่อยู่" and, when the
// wording asks for it, "รักษาอาการ", one row each from `top`. Returns the
// bottom of the last row.
double AddBuyerRows(ReceiptForm& form, Band& band, double top, double width,
                    const TicketReceipt& receipt, const TicketReceiptWording& wording,
                    double pointSize, double rowHeight);

// Half a Letter sheet (215.9 x 139.7 mm): the heading, the buyer, one row
// per line numbered (or with its product code), and at the foot the totals,
// the amount in words, the signatures and the remark.
void BuildHalfPageReceipt(Report& report, const TicketReceipt& receipt,
                          const TicketReceiptWording& wording, bool withCodes);
// A Letter sheet in the style of a delivery note and tax invoice: product
// codes (or line numbers), the payment box and four signature boxes.
void BuildDeliveryNote(Report& report, const TicketReceipt& receipt,
                       const TicketReceiptWording& wording, bool withCodes);

} // namespace velmora
