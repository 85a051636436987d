/*
 * Lays out a visit's receipt on a letter page through ReceiptForm. The page header holds the
 * title, the clinic heading beside the number, date, credit and due date, then the buyer's rows;
 * the column header ties the line columns to the detail rows; the page footer holds the totals,
 * the amount in words, the signatures and the appointment remark. The totals carry the
 * last-page-only name, so pages before the last print a continuation note instead.
 */
#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"
#include "treatment/visit_receipt_layouts.h"

#include <algorithm>

namespace velmora {

namespace {

// Content width in millimetres; every column and footer position is measured within it.
constexpr double kWidth = 195;
constexpr double kPoint = 12;
constexpr double kSmall = 11;
constexpr double kRow = 7.2;      // a row of 12 pt Thai with its marks
constexpr double kSmallRow = 6.6; // of 11 pt
const auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void BuildFullPageReceipt(Report& report, const VisitReceipt& r) {
    ReceiptForm form(report, r.settings);
    form.setPage(PageSetup::letter(), kWidth, 12.5);
    report.setTitle(r.settings.title);
    const TicketHeader& v = r.visit;

    Band& head = report.pageHeader();
    form.value(head, {0, 0, kWidth, 10}, r.settings.title, 18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    ReceiptForm::Heading heading;
    heading.namePointSize = 15;
    heading.nameHeight = 9;
    heading.linePointSize = 10.5;
    heading.lineHeight = 6.3;
    heading.logoSize = 26;
    const double clinicBottom = form.clinicHeading(head, 12, 132, r.logoPath, heading);
    const double particularsBottom = form.rows(head, 138, 12, 22, kWidth - 160, kSmallRow, kSmall,
                                               {{QStringLiteral("เลขที่"), v.servNo},
                                                {QStringLiteral("วันที่"), v.date},
                                                {QStringLiteral("เครดิต"), v.credit},
                                                {QStringLiteral("กำหนดชำระ"), v.dueDate}});
    // Both blocks return their bottom; the rule goes 1 mm under the lower one so neither runs into
    // it.
    double y = std::max(clinicBottom, particularsBottom) + 1;
    form.rule(head, {0, y, kWidth, y});
    // AddBuyerRows starts 1 mm under the rule and returns the y below its rows, which sets the
    // header's height with 1.5 mm to spare.
    y = AddBuyerRows(form, head, y + 1, kWidth, VisitTicketReceipt(r), VisitReceiptWording(),
                     kPoint, kRow);
    head.setHeight(y + 1.5);

    Band& heads = report.columnHeader();
    // One row plus 1 mm high, ruled at its top and bottom.
    heads.setHeight(kRow + 1);
    form.rule(heads, {0, 0, kWidth, 0});
    form.rule(heads, {0, kRow + 1, kWidth, kRow + 1});
    // Each column gives a caption, a field name, its left and width in millimetres, an alignment
    // and a mask; the first has no field name, and the last takes what is left of the width, 195 -
    // 168 = 27 mm.
    form.lineColumns(
        heads, 0.5, report.detail(),
        {{QStringLiteral("ที่"), QString(), 0, 10, kRight, QString()},
         {QStringLiteral("รายการ"), QStringLiteral("descrip"), 13, 75, kLeft, QString()},
         {QStringLiteral("จำนวน"), QStringLiteral("qty"), 88, 22, kRight, kReceiptLineMask},
         {QStringLiteral("หน่วย"), QStringLiteral("u_name"), 113, 16, kLeft, QString()},
         {QStringLiteral("ราคา/หน่วย"), QStringLiteral("p_peru"), 129, 26, kRight, kReceiptLineMask},
         {QStringLiteral("ลด %"), QStringLiteral("disc"), 156, 12, kRight, QString()},
         {QStringLiteral("รวม"), QStringLiteral("sum"), 168, kWidth - 168, kRight,
          kReceiptLineMask}},
        kSmall, kSmallRow);

    // The totals stacked at the right: the sum, the discount under flat-rate
    // tax or the VAT under value added tax, the total; the words at the left.
    Band& foot = report.pageFooter();
    const TicketTotals& t = r.totals;
    // The totals are of the whole receipt: its last page prints them, the
    // pages before say it goes on.
    const QString& last = ReceiptForm::kLastPageOnly;
    form.rule(foot, {0, 0, kWidth, 0});
    // The top of footer row n: row(2) = 1 + 2 * 7.2 = 15.4 mm.
    auto row = [](int n) { return 1 + n * kRow; };
    form.caption(foot, {125, row(0), 30, kRow}, QStringLiteral("รวม"), kPoint).setName(last);
    form.amount(foot, {155, row(0), kWidth - 155, kRow}, t.sum, kPoint).setName(last);
    // The second row shows the VAT rate and amount when settings.vat is set, otherwise the bill
    // discount.
    if (r.settings.vat) {
        form.caption(foot, {125, row(1), 14, kRow}, QStringLiteral("ภาษี"), kPoint).setName(last);
        form.amount(foot, {139, row(1), 10, kRow}, v.tax, kPoint, QStringLiteral("##.#"))
            .setName(last);
        form.caption(foot, {149, row(1), 5, kRow}, QStringLiteral("%"), kPoint).setName(last);
        form.amount(foot, {155, row(1), kWidth - 155, kRow}, t.vat, kPoint).setName(last);
    } else {
        form.caption(foot, {125, row(1), 30, kRow}, QStringLiteral("ส่วนลด"), kPoint).setName(last);
        form.amount(foot, {155, row(1), kWidth - 155, kRow}, t.billDiscount, kPoint).setName(last);
    }
    form.rule(foot, {125, row(2), kWidth, row(2)}).setName(last);
    form.caption(foot, {125, row(2), 30, kRow}, QStringLiteral("ยอดรวม"), kPoint)
        .setBold(true)
        .setName(last);
    form.amount(foot, {155, row(2), kWidth - 155, kRow}, t.total, kPoint)
        .setBold(true)
        .setName(last);
    // The amount in words stands at the left of the total's row.
    form.value(foot, {0, row(2), 122, kRow}, AmountInWordsLine(t.total), kPoint).setName(last);
    form.continuedOnNextPage(foot, {125, row(2), kWidth - 125, kRow}, kPoint).setAlignment(kRight);

    // The signatures stand 14 mm under the fourth row's top: 1 + 3 * 7.2 + 14 = 36.6 mm.
    const double signAt = row(3) + 14;
    const QStringList signers = {QStringLiteral("แพทย์"), QStringLiteral("ผู้รับเงิน"),
                                 QStringLiteral("ลูกค้า")};
    // Three 55 mm signature lines starting at 5, 70 and 135 mm.
    for (int i = 0; i < signers.size(); ++i)
        form.signature(foot, 5 + i * 65, signAt, 55, signers.at(i), kSmall);
    // The remark follows the signatures after one small row and 2 mm, at 45.2 mm, so the footer is
    // 45.2 + 7.2 = 52.4 mm high.
    const double remarkAt = signAt + kSmallRow + 2;
    form.caption(foot, {0, remarkAt, 18, kRow}, QStringLiteral("หมายเหตุ"), kPoint);
    form.value(foot, {18, remarkAt, kWidth - 18, kRow},
               AppointmentRemark(QStringLiteral(" นัดตรวจครั้งต่อไปวันที่ "), v), kPoint);
    foot.setHeight(remarkAt + kRow);
}

} // namespace velmora
