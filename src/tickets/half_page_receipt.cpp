/*
 * Lays out the half-letter ticket receipt through ReceiptForm, so that on pre-printed stationery
 * only the data print. The page header holds the title, the clinic heading, the voucher
 * particulars and the buyer rows. The column header and the detail row come from one column list.
 * The page footer holds the totals, the remark, the signatures and the amount in words. The totals
 * and the words are named kLastPageOnly, and continuedOnNextPage hides them on every page before
 * the last.
 */
#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr double kWidth = 195;
constexpr double kPoint = 10;
constexpr double kSmall = 9;
constexpr double kRow = 5.8;      // a row of 10 pt Thai with its marks
constexpr double kSmallRow = 5.4; // of 9 pt
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void BuildHalfPageReceipt(Report& report, const TicketReceipt& r, const TicketReceiptWording& w,
                          bool withCodes) {
    ReceiptForm form(report, r.settings);
    // Content is 195 mm wide; setPage splits the 22 mm between the top and bottom margins, so a
    // larger top margin moves the body down without shortening it.
    form.setPage(PageSetup::halfLetter(), kWidth, 22);
    report.setTitle(r.title);
    const TicketHeader& v = r.ticket;

    // Title and clinic at the left, the voucher's particulars at the right.
    Band& head = report.pageHeader();
    form.value(head, {0, 0, 128, 8}, r.title, 14).setBold(true);
    ReceiptForm::Heading heading;
    heading.namePointSize = 12;
    heading.nameHeight = 7.2;
    heading.linePointSize = kSmall;
    heading.lineHeight = kSmallRow;
    heading.logoSize = 20;
    const double clinicBottom = form.clinicHeading(head, 8, 128, r.logoPath, heading);
    // The particulars run from x 135: a 20 mm caption and a 40 mm value reach the 195 mm edge.
    const double particularsBottom = form.rows(head, 135, 0, 20, kWidth - 155, kSmallRow, kSmall,
                                               {{QStringLiteral("เลขที่"), v.servNo},
                                                {QStringLiteral("วันที่"), v.date},
                                                {QStringLiteral("เครดิต"), v.credit},
                                                {QStringLiteral("วันครบชำระ"), v.dueDate},
                                                {w.sellerCodeCaption, v.sellerNo}});
    // The rule goes under whichever block reaches lower. With the heading at 8, a 7.2 mm name and
    // three 5.4 mm lines, the clinic ends at 31.4; the five particulars end at 27. The rule is
    // drawn at 31.9.
    double y = std::max(clinicBottom, particularsBottom) + 0.5;
    form.rule(head, {0, y, kWidth, y});
    y += 0.5;
    y = AddBuyerRows(form, head, y, kWidth, r, w, kPoint, kRow);
    head.setHeight(y + 0.5);

    // The first column holds the line number, or the product code.
    const double first = withCodes ? 24 : 9;
    // The description always ends at 88 mm: with codes it spans 26 to 88, with line numbers 11 to
    // 88. The line-number column has an empty field, so lineColumns prints the running line number
    // there.
    const QList<ReceiptColumn> columns = {
        withCodes ? ReceiptColumn{QStringLiteral("รหัส"), QStringLiteral("spr_no"), 0, first,
                                  Qt::AlignLeft | Qt::AlignVCenter, QString()}
                  : ReceiptColumn{QStringLiteral("ที่"), QString(), 0, first, kRight, QString()},
        {QStringLiteral("รายการ"), QStringLiteral("descrip"), first + 2, 88 - first - 2,
         Qt::AlignLeft | Qt::AlignVCenter, QString()},
        {QStringLiteral("จำนวน"), QStringLiteral("qty"), 90, 19, kRight, kReceiptLineMask},
        {QStringLiteral("หน่วย"), QStringLiteral("u_name"), 111, 15,
         Qt::AlignLeft | Qt::AlignVCenter, QString()},
        {QStringLiteral("ราคา/หน่วย"), QStringLiteral("p_peru"), 126, 24, kRight, kReceiptLineMask},
        {QStringLiteral("ส่วนลด%"), QStringLiteral("disc"), 150, 17, kRight, QString()},
        {QStringLiteral("รวม"), QStringLiteral("sum"), 168, kWidth - 168, kRight, kReceiptLineMask},
    };
    Band& heads = report.columnHeader();
    heads.setHeight(kRow + 0.7);
    form.rule(heads, {0, 0, kWidth, 0});
    form.rule(heads, {0, kRow + 0.7, kWidth, kRow + 0.7});
    // The heads sit 0.35 mm down, inside the 6.5 mm band between the two rules.
    form.lineColumns(heads, 0.35, report.detail(), columns, kPoint, kRow);

    // The foot: the totals at the right, each row in its own place so that
    // on a pre-printed form it meets its caption; the remark, the signatures
    // and the amount in words at the left.
    Band& foot = report.pageFooter();
    const TicketTotals& t = r.totals;
    const bool discount = v.discount > 0;
    // Row n of the foot starts at 0.5 + n × 5.8 mm: row(3) is 17.9, row(4) is 23.7.
    auto row = [](int n) { return 0.5 + n * kRow; };
    // The totals are of the whole receipt: its last page prints them, the
    // pages before say it goes on.
    const QString& last = ReceiptForm::kLastPageOnly;
    // A row that is not shown leaves its slot empty; the rows below keep their places.
    auto total = [&](int n, const QString& caption, double amount, bool shown, bool bold = false) {
        if (!shown)
            return;
        form.caption(foot, {125, row(n), 28, kRow}, caption, kPoint).setBold(bold).setName(last);
        form.amount(foot, {153, row(n), kWidth - 153, kRow}, amount, kPoint)
            .setBold(bold)
            .setName(last);
    };
    form.rule(foot, {0, 0, kWidth, 0});
    // The plain sum prints only when a tax or a discount stands between it and the total.
    total(0, QStringLiteral("รวม"), t.sum, v.tax > 0 || discount);
    total(1, QStringLiteral("ส่วนลด"), t.billDiscount, discount);
    total(2, QStringLiteral("ราคาสุทธิ"), t.net, discount);
    // The VAT row follows the settings, not the ticket: with VAT on, it prints even when the tax
    // is 0.
    if (r.settings.vat) {
        form.caption(foot, {125, row(3), 12, kRow}, QStringLiteral("ภาษี"), kPoint).setName(last);
        form.amount(foot, {137, row(3), 10, kRow}, v.tax, kPoint, QStringLiteral("##.#"))
            .setName(last);
        form.caption(foot, {147, row(3), 5, kRow}, QStringLiteral("%"), kPoint).setName(last);
        form.amount(foot, {153, row(3), kWidth - 153, kRow}, t.vat, kPoint).setName(last);
    }
    total(4, QStringLiteral("รวมทั้งสิ้น"), t.total, true, true);
    // The note takes the total's place, and shows only on the pages that do not print the total.
    form.continuedOnNextPage(foot, {125, row(4), kWidth - 125, kRow}, kPoint).setAlignment(kRight);

    if (w.remark) {
        form.caption(foot, {0, row(0), 18, kRow}, QStringLiteral("หมายเหตุ"), kPoint);
        form.value(foot, {18, row(0), 104, 12.6},
                   AppointmentRemark(QStringLiteral(" นัดตรวจครั้งต่อไปวันที่ "), v), kPoint)
            .setWordWrap(true)
            .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The signatures start at 17.4 mm, below the remark box, which runs from 0.5 to 13.1 mm.
    form.signature(foot, 4, row(3) - 0.5, 50, QStringLiteral("ลูกค้า"), kSmall);
    form.signature(foot, 68, row(3) - 0.5, 50, QStringLiteral("ผู้รับเงิน"), kSmall);
    if (w.remark) {
        form.value(foot, {0, row(4), 122, kRow}, AmountInWordsLine(t.total), kPoint).setName(last);
        // row(5) is 29.5 mm, the bottom of the words line at row(4).
        foot.setHeight(row(5));
    } else {
        // Nothing to remark: the words take the line under the totals.
        form.value(foot, {0, row(5), kWidth, kRow}, AmountInWordsLine(t.total), kPoint)
            .setAlignment(kRight)
            .setName(last);
        // row(6) is 35.3 mm, the bottom of the words line at row(5).
        foot.setHeight(row(6));
    }
}

} // namespace velmora
