#pragma once

#include "print/page_setup.h"
#include "print/report.h"
#include "tickets/grouped_receipt.h"
#include "tickets/ticket_receipt.h"

#include <QTime>

#include <optional>

namespace velmora {

class Database;

// What the documents and till slips of a counter sale print: the sale as
// the layouts it shares with the visit take it (`ticket` is the stored sale,
// `buyer` its own customer name, `title` the settings' sale title, the
// address the customer's as the register holds it now, empty when the
// customer has gone), and what the till slips need besides.
struct SaleReceipt : TicketReceipt {
    SlipPaper slipPaper = SlipPaper::Roll;
    // The till slips follow the clinic profile (kelsys), not the working
    // settings: its logo switch line4 (the logo from the data folder) and
    // its margins.
    bool slipLogo = false;
    double slipTop = 0;
    double slipLeft = 0;
    QTime printedAt; // the time the till slips print
};

// Reads the sale of that number, its lines, stored totals and customer and
// the settings afresh, all in one read, and the time of printing from the
// clock; the title Line3. *found is false when the
// sale has gone; false with the engine's text in *error when the database
// fails.
bool ReadSaleReceipt(Database& db, const QString& servNo, SaleReceipt* receipt, bool* found,
                     QString* error);

// The seven layouts the working settings choose from (sevrsys.paper).
enum class SaleReceiptLayout {
    HalfPageWithCodes,     // 0
    DeliveryNoteWithCodes, // 1
    HalfPage,              // 2, lines numbered
    DeliveryNote,          // 3, lines numbered
    SlipWithLines,         // 4
    SlipTotalOnly,         // 5
    Grouped,               // 6
};
// "0".."6"; an empty choice (a clinic that never saved its settings) is the
// first, as the settings window shows it, the way the visit's choice works.
// Nothing for any other value.
std::optional<SaleReceiptLayout> SaleReceiptLayoutOf(const QString& paper);

// The grouped receipt of the sale: the visit's title, the employee's code,
// the customer and the sale's total.
GroupedReceipt SaleGroupedReceipt(const SaleReceipt& receipt);

// The sale's document in a layout, laid out; nothing when `paper` names none.
std::optional<ReportDocument> SaleReceiptDocument(const QString& paper, const SaleReceipt& receipt);
ReportDocument SaleReceiptDocument(SaleReceiptLayout layout, const SaleReceipt& receipt);

} // namespace velmora
