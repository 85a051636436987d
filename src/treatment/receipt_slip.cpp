/*
 * Lays out the visit's receipt on slip paper as three bands. The page header stacks the title, an
 * optional logo, the visit's number and date, the clinic's lines, the customer and the doctor down
 * one SlipColumn, then closes with a rule. The detail band prints each receipt line as a running
 * number, its description and its amount. The summary prints only the totals rows that matter, the
 * grand total, the total in words and the receiver's signature. Each SlipColumn tracks its own y
 * position, and the rules, the band height and the signature are placed from that position.
 */
#include "tickets/receipt_form.h"
#include "tickets/slip_column.h"
#include "treatment/visit_receipt_layouts.h"

namespace velmora {

namespace {

const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void BuildReceiptSlip(Report& report, const VisitReceipt& r) {
    ReceiptForm form(report, r.settings);
    // The slip width comes from kSlipWidth rather than the paper, and the top margin is the
    // settings' own value plus 4.
    form.setPage(PageSetup::slip(r.slipPaper), kSlipWidth, r.settings.top + 4);
    report.setTitle(r.settings.title);
    const TicketHeader& v = r.visit;
    const ReceiptClinic& clinic = r.settings.clinic;

    Band& head = report.pageHeader();
    SlipColumn column(form, head, kSlipWidth, kSlipPointSize, kSlipRow);
    column.line(r.settings.title, 13, 8)
        .setBold(true)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The logo row is added only when the settings ask for it, so without a logo every row below
    // moves up.
    if (r.settings.logo)
        column.picture(r.logoPath, 18);
    column.pair(QStringLiteral("เลขที่   "), v.servNo, kSlipCaption);
    column.pair(QStringLiteral("วันที่   "), v.date, kSlipCaption);
    column.line(clinic.name, 11, 6.6).setBold(true);
    column.line(clinic.addressLine());
    // A blank telephone number yields an empty line rather than a bare " Tel. " caption. The
    // number is trimmed both for the test and for the print.
    column.line(clinic.tel.trimmed().isEmpty() ? QString()
                                               : QStringLiteral(" Tel. ") + clinic.tel.trimmed());
    column.line(clinic.taxIdLine());
    column.pair(QStringLiteral("ลูกค้า"), r.owner + u'(' + r.animalName + u')', kSlipCaption);
    column.pair(QStringLiteral("ที่อยู่"), r.addressLine(), kSlipCaption);
    column.pair(QStringLiteral("โทร."), r.tel, kSlipCaption);
    column.pair(QStringLiteral("แพทย์"), v.seller, kSlipCaption);
    // The rule sits half a unit below the last row, and the band ends half a unit below the rule.
    // This keeps the rule inside the header band.
    form.rule(head, {0, column.y() + 0.5, kSlipWidth, column.y() + 0.5});
    head.setHeight(column.y() + 1);

    Band& detail = report.detail();
    // The running number is computed per printed line from the print context, not read from a
    // field, and is right-aligned in a 6-unit column.
    detail
        .addComputed({0, 0, 6, kSlipRow},
                     [](const PrintContext& c) { return QVariant(c.lineNumber()); })
        .setPointSize(kSlipPointSize)
        .setAlignment(kRight);
    // The description starts at 7 and is kSlipWidth - 31 wide, so it ends at kSlipWidth - 24,
    // exactly where the amount column starts. It wraps and grows down for long text.
    detail.addField({7, 0, kSlipWidth - 31, kSlipRow}, QStringLiteral("descrip"))
        .setPointSize(kSlipPointSize)
        .setWordWrap(true)
        .setCanGrow(true);
    detail.addField({kSlipWidth - 24, 0, 24, kSlipRow}, QStringLiteral("sum"))
        .setPointSize(kSlipPointSize)
        .setMask(kReceiptAmountMask)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The totals follow the last line, on a roll and on a sheet alike.
    Band& end = report.summary();
    const TicketTotals& t = r.totals;
    // The lines' sum, less the bill discount taken, plus the VAT charged,
    // make the total: each row prints when it counts.
    const bool discount = v.discount > 0 || t.billDiscount != 0;
    const bool vat = t.vat != 0;
    form.rule(end, {0, 0, kSlipWidth, 0});
    SlipColumn totals(form, end, kSlipWidth, kSlipPointSize, kSlipRow, 0.5);
    // The subtotal "รวม" prints only when something stands between it and the grand total. With no
    // tax, no discount and no VAT, only "รวมทั้งสิ้น" prints.
    if (v.tax > 0 || discount || vat)
        totals.amount(QStringLiteral("รวม"), t.sum, 30);
    if (discount)
        totals.amount(QStringLiteral("ส่วนลด"), t.billDiscount, 30);
    if (vat)
        totals.amount(QStringLiteral("ภาษี"), t.vat, 30);
    // The grand total prints in every case.
    totals.amount(QStringLiteral("รวมทั้งสิ้น"), t.total, 30, true);
    totals.line(AmountInWordsLine(t.total));
    totals.skip(10);
    // The signature is inset 8 from each side, giving a width of kSlipWidth - 16, and sits 10
    // below the words line.
    form.signature(end, 8, totals.y(), kSlipWidth - 16, QStringLiteral("ผู้รับเงิน"), kSlipPointSize);
}

} // namespace velmora
