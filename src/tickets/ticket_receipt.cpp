/*
 * Prepares what the receipts shared by the visit and the counter sale print: the joined address,
 * the layout a setting picks, the stored totals, one ticket read with its lines, the grouped
 * receipt and the buyer rows. ReadTicketReceipt fills a TicketReceipt from the settings and a
 * TicketStore, and takes its totals from StoredTicketTotals, so the paper shows the header's
 * stored sums instead of recomputing them. TicketGroupedReceipt and AddBuyerRows then lay that
 * receipt out. Which buyer row they use depends on whether the TicketReceiptWording's
 * buyerForCaption is empty.
 */
#include "tickets/ticket_receipt.h"

#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"
#include "tickets/ticket_store.h"

namespace velmora {

QString ReceiptAddressLine(const QString& address1, const QString& address2,
                           const QString& province, const QString& zip) {
    QStringList parts;
    // Each part is trimmed before the test and again when kept, so "A", "  ", "B ", "C" joins to
    // "A  B  C".
    for (const QString& part : {address1, address2, province, zip})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral("  "));
}

QString TicketReceipt::addressLine() const {
    return ReceiptAddressLine(address1, address2, province, zip);
}

std::optional<int> ReceiptLayoutNumber(const QString& choice, int count) {
    const QString digits = choice.trimmed();
    if (digits.isEmpty())
        return 0;
    // One ASCII digit: "00", "1.5" or a Thai digit is no choice.
    if (digits.size() != 1 || digits.at(0) < u'0' || digits.at(0) > u'9')
        return std::nullopt;
    // The digit's value is its distance from '0'. With count 3, "2" gives 2, while "3" gives
    // nothing.
    const int number = digits.at(0).unicode() - u'0';
    return number < count ? std::optional<int>(number) : std::nullopt;
}

TicketTotals StoredTicketTotals(const TicketHeader& ticket) {
    TicketTotals t;
    t.sum = ticket.sum;
    t.billDiscount = ticket.sdisc;
    // The net is derived from the stored sum and sdisc, not read: sum 1000 with sdisc 50 gives net
    // 950, while vat and total are the stored stax and total.
    t.net = ticket.sum - ticket.sdisc;
    t.vat = ticket.stax;
    t.total = ticket.total;
    return t;
}

bool ReadTicketReceipt(Database& db, const TicketKind& kind, const QString& servNo,
                       TicketReceipt* receipt, bool* found, QString* error) {
    TicketReceipt r;
    // The settings are read before the ticket, so a settings failure returns false before any
    // ticket query runs.
    if (!ReadReceiptSettings(db, &r.settings, error))
        return false;
    r.title = r.settings.title;
    const TicketStore store(db, kind);
    if (!store.loadHeader(servNo, &r.ticket, found, error))
        return false;
    // A ticket that is gone is still a success, and *receipt is left as it was.
    if (!*found)
        return true;
    if (!store.loadLines(servNo, &r.lines, error))
        return false;
    // *receipt is written only after every read succeeds, so a failure part way leaves the
    // caller's receipt unchanged.
    r.totals = StoredTicketTotals(r.ticket);
    *receipt = r;
    return true;
}

GroupedReceipt TicketGroupedReceipt(const TicketReceipt& r, const TicketReceiptWording& w) {
    GroupedReceipt g;
    g.settings = r.settings;
    g.logoPath = r.logoPath;
    g.title = r.settings.title;
    g.servNo = r.ticket.servNo;
    g.date = r.ticket.date;
    g.credit = r.ticket.credit;
    g.dueDate = r.ticket.dueDate;
    g.sellerCaption = w.sellerCodeCaption;
    g.sellerCode = r.ticket.sellerNo;
    // A non-empty buyerForCaption switches both caption and name, so the grouped receipt names
    // what the ticket is for instead of the payer.
    const bool buyerFor = !w.buyerForCaption.isEmpty();
    g.buyerCaption = buyerFor ? w.buyerForCaption : w.buyerCaption;
    g.buyerName = buyerFor ? r.buyerFor : r.buyer;
    g.lines = r.lines;
    g.discount = r.totals.billDiscount;
    g.vat = r.totals.vat;
    g.vatRate = r.ticket.tax;
    g.total = r.totals.total;
    return g;
}

double AddBuyerRows(ReceiptForm& form, Band& band, double top, double width, const TicketReceipt& r,
                    const TicketReceiptWording& w, double pointSize, double rowHeight) {
    // The caption column grows with the point size: 10 points gives 22 units.
    const double caption = pointSize * 2.2; // the widest caption, "ได้รับเงินจาก"
    form.caption(band, {0, top, caption, rowHeight}, w.buyerCaption, pointSize);
    if (w.buyerForCaption.isEmpty()) {
        form.value(band, {caption, top, width - caption, rowHeight}, r.buyer, pointSize);
    } else {
        // The buyer's value ends 2 units short of 57 % of the width, and the second caption is 85
        // % of the first. At width 200 and 10 points: buyer value 22 to 112, second caption at 114
        // for 18.7, its value from 132.7 for 67.3.
        const double half = width * 0.57;
        const double forCaption = caption * 0.85;
        form.value(band, {caption, top, half - caption - 2, rowHeight}, r.buyer, pointSize);
        form.caption(band, {half, top, forCaption, rowHeight}, w.buyerForCaption, pointSize);
        form.value(band, {half + forCaption, top, width - half - forCaption, rowHeight}, r.buyerFor,
                   pointSize);
    }
    QList<ReceiptForm::Row> rows = {{QStringLiteral("ที่อยู่"), r.addressLine()}};
    // The treatment may have been typed on several lines; it prints on one.
    if (w.treatment)
        rows.append({QStringLiteral("รักษาอาการ"), r.ticket.rem2.simplified()});
    // The address and treatment rows start one row below `top`, under the buyer's row, and share
    // its caption column.
    return form.rows(band, 0, top + rowHeight, caption, width - caption, rowHeight, pointSize,
                     rows);
}

} // namespace velmora
