#include "sales/sale_receipt_layouts.h"
#include "tickets/receipt_form.h"
#include "tickets/slip_column.h"

namespace velmora {

namespace {

constexpr double kTotalCaption = 30;
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// The flat-rate series: its slips show the bill discount where a value added
// tax slip shows the VAT.
bool FlatRateVoucher(const QString& servNo) {
    return servNo.mid(4, 1) == QLatin1String("1");
}

} // namespace

void BuildSaleSlip(Report& report, const SaleReceipt& r, bool withLines) {
    // The clinic profile's margins and logo switch; a slip has no
    // pre-printed stationery.
    ReceiptSettings slip = r.settings;
    slip.top = r.slipTop;
    slip.left = r.slipLeft;
    slip.logo = r.slipLogo;
    slip.preprinted = false;
    ReceiptForm form(report, slip);
    form.setPage(PageSetup::slip(r.slipPaper), kSlipWidth, slip.top + 4);
    report.setTitle(r.title);
    const TicketHeader& s = r.ticket;

    Band& head = report.pageHeader();
    SlipColumn column(form, head, kSlipWidth, kSlipPointSize, kSlipRow);
    column.line(r.title, 13, 8).setBold(true).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (slip.logo)
        column.picture(r.dataLogoPath, 18);
    column.pair(QStringLiteral("เลขที่"), s.servNo, kSlipCaption);
    column.pair(QStringLiteral("วันที่"), s.date, kSlipCaption);
    column.pair(QStringLiteral("เวลา"), r.printedAt.toString(QStringLiteral("HH:mm")),
                kSlipCaption);
    column.line(slip.clinic.name, 11, 6.6).setBold(true);
    column.pair(QStringLiteral("ลูกค้า"), s.custName, kSlipCaption);
    form.rule(head, {0, column.y() + 0.5, kSlipWidth, column.y() + 0.5});
    head.setHeight(column.y() + 1);

    if (withLines) {
        Band& heads = report.columnHeader();
        heads.setHeight(kSlipRow + 1);
        form.rule(heads, {0, kSlipRow + 0.5, kSlipWidth, kSlipRow + 0.5});
        form.lineColumns(
            heads, 0, report.detail(),
            {{QStringLiteral("จำนวน"), QStringLiteral("qty"), 0, 13, kRight, kReceiptLineMask},
             {QStringLiteral("รายการ"), QStringLiteral("descrip"), 14, kSlipWidth - 37,
              Qt::AlignLeft | Qt::AlignVCenter, QString(), true},
             {QStringLiteral("จำนวนเงิน"), QStringLiteral("sum"), kSlipWidth - 22, 22, kRight,
              kReceiptAmountMask}},
            kSlipPointSize, kSlipRow);
    }

    // The totals follow the last line, on a roll and on a sheet alike: the
    // amounts as stored, so the slip agrees with the sale to the satang.
    Band& end = report.summary();
    if (withLines) // without, the heading's rule stands right above
        form.rule(end, {0, 0, kSlipWidth, 0});
    SlipColumn totals(form, end, kSlipWidth, kSlipPointSize, kSlipRow, 0.5);
    if (withLines) {
        totals.amount(QStringLiteral("รวมเงิน"), s.sum, kTotalCaption);
        // The VAT as the sale stored it: a product rated 0 % pays none, so
        // 7 % of the whole sum would disagree with the total.
        if (FlatRateVoucher(s.servNo))
            totals.amount(QStringLiteral("ส่วนลด"), s.discount, kTotalCaption);
        else
            totals.amount(QStringLiteral("ภาษี"), s.stax, kTotalCaption);
        totals.amount(QStringLiteral("เป็นเงิน"), s.total, kTotalCaption, true);
    } else {
        totals.amount(QStringLiteral("รวมเงิน"), s.total, kTotalCaption, true);
    }
}

} // namespace velmora
