#pragma once

#include "print/page_setup.h"
#include "print/report.h"
#include "tickets/grouped_receipt.h"
#include "tickets/receipt_settings.h"
#include "tickets/ticket_totals.h"
#include "tickets/ticket_types.h"

#include <optional>

namespace velmora {

class Database;

// What the receipts and tax invoices of a visit print.
struct VisitReceipt {
    ReceiptSettings settings;
    TicketHeader visit;      // the stored visit
    QList<TicketLine> lines; // in stored order
    TicketTotals totals;     // as stored with the visit
    // The animal as the register holds it now; the visit's own names when
    // the animal has gone from the register.
    QString animalName;
    QString owner;
    QString address1;
    QString address2;
    QString province;
    QString zip;
    QString tel;
    QString logoPath;     // logo.bmp beside the program
    QString dataLogoPath; // logo.bmp in the data folder, for the delivery note
    SlipPaper slipPaper = SlipPaper::Roll;

    // The animal's address lines, province and postcode, each trimmed, the
    // empty ones left out, joined by two blanks.
    QString addressLine() const;
};

// Reads the visit of that number, its lines, stored totals and animal, and
// the settings afresh, all in one read.
// *found is false when the visit has gone; false with the engine's text in
// *error when the database fails.
bool ReadVisitReceipt(Database& db, const QString& servNo, VisitReceipt* receipt, bool* found,
                      QString* error);

// The six layouts the working settings choose from (sevrsys.paper1).
enum class VisitReceiptLayout {
    HalfPage,          // 0
    HalfPageWithCodes, // 1
    FullPage,          // 2
    DeliveryNote,      // 3
    Slip,              // 4
    Grouped,           // 5
};
// "0".."5"; an empty choice (a clinic that never saved its settings) is the
// first, as the settings window shows it. Nothing for any other value.
std::optional<VisitReceiptLayout> VisitReceiptLayoutOf(const QString& paper1);

// The grouped receipt of the visit: its title, doctor code, animal and total.
GroupedReceipt VisitGroupedReceipt(const VisitReceipt& receipt);

// The visit's receipt in a layout, laid out; nothing when `paper1` names none.
std::optional<ReportDocument> VisitReceiptDocument(const QString& paper1,
                                                   const VisitReceipt& receipt);
ReportDocument VisitReceiptDocument(VisitReceiptLayout layout, const VisitReceipt& receipt);

} // namespace velmora
