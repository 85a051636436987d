#pragma once

#include "tickets/receipt_settings.h"
#include "tickets/ticket_totals.h"
#include "tickets/ticket_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// A ticket as the receipts the visit and the counter sale share print it.
// Each kind fills in its own buyer and title; what differs in the captions
// is its TicketReceiptWording.
struct TicketReceipt {
    ReceiptSettings settings;
    QString title;           // the visit's Line2, the sale's Line3
    TicketHeader ticket;     // as stored
    QList<TicketLine> lines; // in stored order
    TicketTotals totals;     // as stored with the ticket (StoredTicketTotals)
    QString buyer;           // who pays: the animal's owner, the customer
    QString buyerFor;        // what for, beside the buyer: the animal; empty on a sale
    QString address1;
    QString address2;
    QString province;
    QString zip;
    QString logoPath;     // logo.bmp beside the program
    QString dataLogoPath; // logo.bmp in the data folder, for the delivery note

    QString addressLine() const;
};

// What a kind of ticket prints in the buyer's and the seller's places.
struct TicketReceiptWording {
    QString buyerCaption;    // before the buyer on the half-page receipt
    QString buyerForCaption; // before buyerFor; empty: the buyer's row has no second part
    bool treatment = false; // "รักษาอาการ" with the ticket's rem2 under the address
    QString sellerCodeCaption; // before maker_no on the half-page receipt
    QString sellerCaption;     // before maker_no on the delivery note
    // The half-page receipt's foot: the appointment remark with the amount
    // in words beside the grand total, or no remark and the words on a line
    // of their own below the totals.
    bool remark = false;
};

// Address lines, province and postcode, each trimmed, the empty ones left
// out, joined by two blanks.
QString ReceiptAddressLine(const QString& address1, const QString& address2,
                           const QString& province, const QString& zip);

// The number a layout setting chooses ("0", "1", ...) when it is below
// `count`; an empty choice (a clinic that never saved its settings) is the
// first, as the settings window shows it. Nothing for any other value.
std::optional<int> ReceiptLayoutNumber(const QString& choice, int count);
// The same as a kind's own layouts, numbered 0 to `last`.
template <typename Layout>
std::optional<Layout> ReceiptLayoutOf(const QString& choice, Layout last) {
    const std::optional<int> number = ReceiptLayoutNumber(choice, int(last) + 1);
    return number ? std::optional<Layout>(Layout(*number)) : std::nullopt;
}

// The totals the ticket's header stores, written with its lines in one
// transaction: sum, the bill discount taken (sdisc), the VAT (stax) and the
// total. What every receipt prints, so the paper agrees with the books.
TicketTotals StoredTicketTotals(const TicketHeader& ticket);

// Reads the settings afresh, the ticket of that number and kind, its lines
// and its stored totals; the title the settings' Line2. The caller reads
// within one Transaction::Kind::Snapshot, so that the lines and the totals
// are of the same moment. *found is false when the ticket has gone; false
// with the engine's text in *error when the database fails.
bool ReadTicketReceipt(Database& db, const TicketKind& kind, const QString& servNo,
                       TicketReceipt* receipt, bool* found, QString* error);

} // namespace velmora
