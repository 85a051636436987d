/*
 * Reads a counter sale for printing and lays it out in the layout the settings choose.
 * ReadSaleReceipt opens one snapshot and lets the shared ticket reader fill the sale. It then adds
 * the customer's current address and the clinic profile's slip settings from kelsys before it
 * commits. SaleReceiptDocument sends each layout to the grouped receipt, to the half-page and
 * delivery-note builders shared with the visit, or to the till slip.
 */
#include "sales/sale_receipt.h"

#include "data/database.h"
#include "sales/sale_receipt_layouts.h"
#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"

namespace velmora {

namespace {

// The customer's address as the register holds it now; it stays empty when
// the customer has gone from the register.
bool ReadCustomerAddress(Database& db, SaleReceipt* r, QString* error) {
    // Looks the customer up by the cust_no the sale has stored.
    Query q(db, QStringLiteral(R"(
        select cust_add1, cust_add2, cust_add4, cust_zip from customer where cust_no = :cust_no)"));
    q.bind(QStringLiteral("cust_no"), r->ticket.custNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // When no customer matches, the address fields are left untouched and the read still succeeds.
    if (q.next()) {
        r->address1 = q.text(QStringLiteral("cust_add1"));
        r->address2 = q.text(QStringLiteral("cust_add2"));
        r->province = q.text(QStringLiteral("cust_add4"));
        r->zip = q.text(QStringLiteral("cust_zip"));
    }
    return true;
}

// The clinic profile's logo switch and margins, which the till slips follow.
bool ReadSlipSettings(Database& db, SaleReceipt* r, QString* error) {
    Query q(db, QStringLiteral(R"(
        select line4, prn_top, prn_left from kelsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // Only the first kelsys row is read; with none, the slip keeps no logo and zero margins.
    if (q.next()) {
        // Blanks around the switch are ignored: " 1 " turns the logo on, while "0", empty or
        // anything else leaves it off.
        r->slipLogo = q.text(QStringLiteral("line4")).trimmed() == QLatin1String("1");
        r->slipTop = q.number(QStringLiteral("prn_top"));
        r->slipLeft = q.number(QStringLiteral("prn_left"));
    }
    return true;
}

} // namespace

TicketReceiptWording SaleReceiptWording() {
    TicketReceiptWording w;
    w.buyerCaption = QStringLiteral("ลูกค้า");
    w.sellerCodeCaption = QStringLiteral("รหัสพนักงาน");
    w.sellerCaption = QStringLiteral("พนักงาน");
    return w;
}

bool ReadSaleReceipt(Database& db, const QString& servNo, SaleReceipt* receipt, bool* found,
                     QString* error) {
    // One read: the lines and the totals printed are of the same moment even
    // while another computer adds a line.
    Transaction read(db, Transaction::Kind::Snapshot);
    if (!read.ok()) {
        *error = read.error();
        return false;
    }
    SaleReceipt r;
    if (!ReadTicketReceipt(db, CounterSaleTicketKind(), servNo, &r, found, error))
        return false;
    // A sale that is gone returns success with *found false and *receipt left as it was.
    if (!*found)
        return true;
    r.title = r.settings.saleTitle;
    r.buyer = r.ticket.custName;
    // If either read fails, this returns before *receipt is touched.
    if (!ReadCustomerAddress(db, &r, error) || !ReadSlipSettings(db, &r, error))
        return false;
    if (!read.commit()) {
        *error = read.error();
        return false;
    }
    // Taken from the local clock after the read; it is never stored.
    r.printedAt = QTime::currentTime();
    *receipt = r;
    return true;
}

std::optional<SaleReceiptLayout> SaleReceiptLayoutOf(const QString& paper) {
    return ReceiptLayoutOf(paper, SaleReceiptLayout::Grouped);
}

GroupedReceipt SaleGroupedReceipt(const SaleReceipt& r) {
    return TicketGroupedReceipt(r, SaleReceiptWording());
}

std::optional<ReportDocument> SaleReceiptDocument(const QString& paper,
                                                  const SaleReceipt& receipt) {
    // An unknown paper value gives nothing, before any layout is built.
    const std::optional<SaleReceiptLayout> layout = SaleReceiptLayoutOf(paper);
    if (!layout)
        return std::nullopt;
    return SaleReceiptDocument(*layout, receipt);
}

ReportDocument SaleReceiptDocument(SaleReceiptLayout layout, const SaleReceipt& receipt) {
    using Layout = SaleReceiptLayout;
    Report report;
    // Grouped returns its own document, and the total-only slip lays out with no rows; every other
    // layout falls through to the layout with one row per sale line.
    switch (layout) {
    case Layout::Grouped:
        return GroupedReceiptDocument(SaleGroupedReceipt(receipt));
    case Layout::HalfPageWithCodes:
    case Layout::HalfPage:
        // Each WithCodes variant differs from its plain pair only by this flag.
        BuildHalfPageReceipt(report, receipt, SaleReceiptWording(),
                             layout == Layout::HalfPageWithCodes);
        break;
    case Layout::DeliveryNoteWithCodes:
    case Layout::DeliveryNote:
        BuildDeliveryNote(report, receipt, SaleReceiptWording(),
                          layout == Layout::DeliveryNoteWithCodes);
        break;
    case Layout::SlipWithLines:
        BuildSaleSlip(report, receipt, true);
        break;
    case Layout::SlipTotalOnly:
        // The total alone: no line is laid out at all.
        BuildSaleSlip(report, receipt, false);
        return report.layout();
    }
    return report.layout(TicketLineRows(receipt.lines));
}

} // namespace velmora
