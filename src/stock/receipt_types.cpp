/*
 * Derives the mode-dependent parts of a purchase receipt from PurchaseSettings: the type digit,
 * series head, tax rate, counter series and caption. It also loads those settings and computes
 * line and receipt amounts, along with the billing key, paid flag and time text stored with a
 * header. Every derived value branches only on PurchaseMode::Vat versus Flat.
 */
#include "stock/receipt_types.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "tickets/ticket_types.h"

namespace velmora {

QString PurchaseSettings::typeDigit() const {
    return mode == PurchaseMode::Vat ? QStringLiteral("4") : QStringLiteral("3");
}

QString PurchaseSettings::head() const {
    // The prefix of the current mode plus its digit: prefix3 "RCPT" in flat-rate mode gives
    // "RCPT3".
    return (mode == PurchaseMode::Vat ? prefix4 : prefix3) + typeDigit();
}

int PurchaseSettings::taxRate() const {
    return mode == PurchaseMode::Vat ? 7 : 0;
}

VoucherSeries PurchaseSettings::series() const {
    // Value added tax receipts count in que_ord_v and flat-rate ones in que_ord_n, each under its
    // own head.
    return {mode == PurchaseMode::Vat ? QStringLiteral("que_ord_v") : QStringLiteral("que_ord_n"),
            head()};
}

QString PurchaseSettings::caption() const {
    return mode == PurchaseMode::Vat ? QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม")
                                     : QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  ");
}

bool LoadPurchaseSettings(Database& db, PurchaseSettings* settings, QString* error) {
    // The tax system and the office number as the ticket windows read them.
    TicketSettings tickets;
    if (!LoadTicketSettings(db, &tickets, error))
        return false;
    Query q(db, QStringLiteral(R"(select prefix3, prefix4 from sevrsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    PurchaseSettings s;
    // Only "1" is value added tax here; the ticket windows take anything but "0".
    s.mode = tickets.taxSetting == QLatin1String("1") ? PurchaseMode::Vat : PurchaseMode::Flat;
    s.officeNo = tickets.officeNo;
    // Without a sevrsys row the prefixes stay empty, and head() is then just the type digit.
    if (q.next()) {
        s.prefix3 = q.text(QStringLiteral("prefix3"));
        s.prefix4 = q.text(QStringLiteral("prefix4"));
    }
    *settings = s;
    return true;
}

namespace {

double lineNet(const ReceiptLine& line) {
    const double gross = line.qty * line.unitPrice;
    // A zero or negative discount leaves gross as it is; qty 2 at 50 with a 10% discount gives 100
    // − 10 = 90.
    return line.discount > 0 ? gross - gross * line.discount / 100 : gross;
}

} // namespace

ReceiptTotals ComputeReceiptTotals(const QList<ReceiptLine>& lines, PurchaseMode mode,
                                   double billDiscount) {
    ReceiptTotals t;
    for (const ReceiptLine& line : lines) {
        const double net = lineNet(line);
        t.total += net;
        // Flat-rate mode never adds tax; in Vat mode the 90 above at rate 7 adds 6.3.
        if (mode == PurchaseMode::Vat && line.taxRate > 0)
            t.tax += net * line.taxRate / 100;
    }
    if (mode == PurchaseMode::Vat) {
        t.sumTotal = t.total + t.tax;
    } else {
        // Flat-rate: a total of 90 with a bill discount of 5 gives 85. In Vat mode the discount
        // field stays 0.
        t.discount = billDiscount;
        t.sumTotal = t.total - billDiscount;
    }
    return t;
}

void ComputeLineAmounts(ReceiptLine* line, PurchaseMode mode) {
    const double gross = line->qty * line->unitPrice;
    line->price = gross - gross * line->discount / 100;
    line->tax = mode == PurchaseMode::Vat ? line->price * line->taxRate / 100 : 0;
    line->total = line->price + line->tax;
}

QString ReceiptBillingKey(const QString& dueDate, const QString& typeDigit, const QString& custNo) {
    // Expects dd/mm/yyyy. mid past the end of the string yields empty text, so a short or empty
    // due date drops those pieces from the key.
    return dueDate.mid(8, 2) + dueDate.mid(3, 2) + typeDigit + custNo;
}

int ReceiptPaidFlag(const QString& term) {
    // Only the exact text "สด" counts as paid; any other term, empty included, gives 0.
    return term == QStringLiteral("สด") ? 1 : 0;
}

QString ReceiptTimeText(const QTime& time) {
    // "H:mm:ss" writes a morning hour with one digit, as in 9:05:03, and PadTo8 brings it to the
    // eight-character form.
    return PadTo8(time.toString(QStringLiteral("H:mm:ss")));
}

} // namespace velmora
