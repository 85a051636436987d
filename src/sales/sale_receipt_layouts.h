#pragma once

#include "print/report.h"
#include "sales/sale_receipt.h"
#include "tickets/ticket_receipt.h"

namespace velmora {

// What the sale prints in the buyer's and the employee's places of the
// layouts it shares with the visit.
TicketReceiptWording SaleReceiptWording();

// The till slip: one narrow column with the title, the voucher, the clinic
// and the customer; with `withLines` a row per line (quantity, description,
// amount) and the sum, discount or VAT and total; otherwise the total alone.
void BuildSaleSlip(Report& report, const SaleReceipt& receipt, bool withLines);

} // namespace velmora
