/*
 * Gathers a stored visit with its lines, totals, settings and current animal into a VisitReceipt,
 * then turns it into a printable document in the layout the settings choose. Reading goes through
 * the shared ticket receipt reader inside one snapshot transaction, then lays the animal
 * register's names and address over it. For printing, the shared layouts get a TicketReceipt plus
 * the visit wording, while the full-page receipt and the slip take the VisitReceipt directly.
 */
#include "treatment/visit_receipt.h"

#include "data/database.h"
#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"
#include "treatment/visit_animal.h"
#include "treatment/visit_receipt_layouts.h"

namespace velmora {

QString VisitReceipt::addressLine() const {
    return ReceiptAddressLine(address1, address2, province, zip);
}

TicketReceiptWording VisitReceiptWording() {
    TicketReceiptWording w;
    w.buyerCaption = QStringLiteral("ได้รับเงินจาก");
    w.buyerForCaption = QStringLiteral("เพื่อรักษา  ");
    w.treatment = true;
    w.sellerCodeCaption = QStringLiteral("รหัสแพทย์");
    w.sellerCaption = QStringLiteral("แพทย์");
    w.remark = true;
    return w;
}

// Copies only what the shared layouts print: the owner goes in the buyer's place and the animal's
// name in the "for" place; tel and slipPaper are not carried over.
TicketReceipt VisitTicketReceipt(const VisitReceipt& r) {
    TicketReceipt t;
    t.settings = r.settings;
    t.title = r.settings.title;
    t.ticket = r.visit;
    t.lines = r.lines;
    t.totals = r.totals;
    t.buyer = r.owner;
    t.buyerFor = r.animalName;
    t.address1 = r.address1;
    t.address2 = r.address2;
    t.province = r.province;
    t.zip = r.zip;
    t.logoPath = r.logoPath;
    t.dataLogoPath = r.dataLogoPath;
    return t;
}

bool ReadVisitReceipt(Database& db, const QString& servNo, VisitReceipt* receipt, bool* found,
                      QString* error) {
    // One read: the lines and the totals printed are of the same moment even
    // while another computer adds a line.
    Transaction read(db, Transaction::Kind::Snapshot);
    if (!read.ok()) {
        *error = read.error();
        return false;
    }
    TicketReceipt t;
    if (!ReadTicketReceipt(db, VisitTicketKind(), servNo, &t, found, error))
        return false;
    // A vanished visit is not an error: true is returned with *found false, and *receipt is left
    // untouched.
    if (!*found)
        return true;
    VisitReceipt r;
    r.settings = t.settings;
    r.visit = t.ticket;
    r.lines = t.lines;
    r.totals = t.totals;
    std::optional<VisitAnimal> animal;
    if (!ReadVisitAnimal(db, r.visit.custNo, &animal, error))
        return false;
    if (animal) {
        r.animalName = animal->name;
        r.owner = animal->owner;
        r.address1 = animal->address1;
        r.address2 = animal->address2;
        r.province = animal->province;
        r.zip = animal->zip;
        r.tel = animal->tel;
    } else {
        r.animalName = r.visit.custName;
        r.owner = r.visit.custOwner;
    }
    if (!read.commit()) {
        *error = read.error();
        return false;
    }
    *receipt = r;
    return true;
}

std::optional<VisitReceiptLayout> VisitReceiptLayoutOf(const QString& paper1) {
    // The shared ReceiptLayoutOf handles the "0".."5" mapping and the empty choice.
    return ReceiptLayoutOf(paper1, VisitReceiptLayout::Grouped);
}

GroupedReceipt VisitGroupedReceipt(const VisitReceipt& r) {
    return TicketGroupedReceipt(VisitTicketReceipt(r), VisitReceiptWording());
}

std::optional<ReportDocument> VisitReceiptDocument(const QString& paper1,
                                                   const VisitReceipt& receipt) {
    const std::optional<VisitReceiptLayout> layout = VisitReceiptLayoutOf(paper1);
    if (!layout)
        return std::nullopt;
    return VisitReceiptDocument(*layout, receipt);
}

ReportDocument VisitReceiptDocument(VisitReceiptLayout layout, const VisitReceipt& receipt) {
    Report report;
    switch (layout) {
    case VisitReceiptLayout::Grouped:
        // The grouped receipt returns its own document here and never reaches the report.layout
        // call below.
        return GroupedReceiptDocument(VisitGroupedReceipt(receipt));
    case VisitReceiptLayout::HalfPage:
    case VisitReceiptLayout::HalfPageWithCodes:
        BuildHalfPageReceipt(report, VisitTicketReceipt(receipt), VisitReceiptWording(),
                             layout == VisitReceiptLayout::HalfPageWithCodes);
        break;
    case VisitReceiptLayout::FullPage:
        BuildFullPageReceipt(report, receipt);
        break;
    case VisitReceiptLayout::DeliveryNote:
        BuildDeliveryNote(report, VisitTicketReceipt(receipt), VisitReceiptWording(), true);
        break;
    case VisitReceiptLayout::Slip:
        BuildReceiptSlip(report, receipt);
        break;
    }
    // The other layouts have only set up the report; it is laid out here over TicketLineRows of
    // the visit's lines.
    return report.layout(TicketLineRows(receipt.lines));
}

} // namespace velmora
