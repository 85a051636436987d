/*
 * Lays out the delivery note on letter paper through ReceiptForm, in three bands. The page header
 * holds the title, the clinic heading, a buyer box and the voucher's particulars. In the column
 * header, each column also binds a field of the detail band. The page footer holds the totals, a
 * payment-method box, four signature boxes and the appointment remark. Rows stack at multiples of
 * kRow, and the totals are named for the last page only, with the continuation note placed where
 * the grand total would be.
 */
#include "tickets/receipt_form.h"
#include "tickets/ticket_receipt_layouts.h"

namespace velmora {

namespace {

// Every x position and width on the note is measured against this printable width.
constexpr double kWidth = 195;
constexpr double kPoint = 11;
constexpr double kRow = 6.6; // a row of 11 pt Thai with its marks
const auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// The delivery note's contact line starts with the telephone, unindented.
QString ContactLine(const ReceiptClinic& clinic) {
    QString line = clinic.contactLine();
    // Only the one leading space before "Tel." is dropped; a line that starts any other way is
    // kept as it is.
    if (line.startsWith(QStringLiteral(" Tel. ")))
        line.remove(0, 1);
    return line;
}

void AddPaymentBox(ReceiptForm& form, Band& foot, double top, double width) {
    // Rows inside the payment box start one below its top and are kRow apart; with top 1, row(3)
    // is 1 + 1 + 19.8 = 21.8.
    auto row = [top](int n) { return top + 1 + n * kRow; };
    // The box is five rows tall plus 2, matching the five rows placed inside it.
    form.box(foot, {0, top, width, 5 * kRow + 2});
    form.caption(foot, {2, row(0), 40, kRow}, QStringLiteral("ชำระเงินโดย"), kPoint).setBold(true);
    form.caption(foot, {4, row(1), 30, kRow}, QStringLiteral("(  ) เงินสด"), kPoint);
    form.caption(foot, {4, row(2), 30, kRow}, QStringLiteral("(  ) บัตรเครดิต"), kPoint);
    // This dotted line runs from x 34 to four short of the box's right edge, one above the cheque
    // row, so it underlines the credit card row.
    form.dots(foot, {34, row(3) - 1, width - 4, row(3) - 1});
    form.caption(foot, {4, row(3), 30, kRow}, QStringLiteral("(  ) เช็คธนาคาร"), kPoint);
    // The cheque's blanks: branch, number and date.
    struct Blank {
        QString caption;
        double x;
        double captionWidth;
    };
    const QList<Blank> blanks = {{QStringLiteral("สาขา"), 34, 9},
                                 {QStringLiteral("เลขที่"), 62, 10},
                                 {QStringLiteral("ลงวันที่"), 88, 13}};
    for (int i = 0; i < blanks.size(); ++i) {
        const Blank& b = blanks[i];
        // Each blank's dots end 2 before the next caption starts, and the last blank's dots end 4
        // inside the box; the "สาขา" dots run from 43 to 60.
        const double end = i + 1 < blanks.size() ? blanks[i + 1].x - 2 : width - 4;
        form.caption(foot, {b.x, row(3), b.captionWidth, kRow}, b.caption, kPoint);
        // The dots sit one above row 4, so they underline the row 3 captions.
        form.dots(foot, {b.x + b.captionWidth, row(4) - 1, end, row(4) - 1});
    }
    form.caption(foot, {2, row(4), width - 4, kRow},
                 QStringLiteral("( ในกรณีชำระด้วยเช็ค โปรดสั่งจ่ายและขีดคร่อมในนาม บริษัทฯ เท่านั้น )"), 9.5);
}

} // namespace

void BuildDeliveryNote(Report& report, const TicketReceipt& r, const TicketReceiptWording& w,
                       bool withCodes) {
    ReceiptForm form(report, r.settings);
    // Only the top and left margins come from the settings.
    form.setPage(PageSetup::letter(), kWidth, r.settings.top + 10);
    report.setTitle(r.title);
    const TicketHeader& v = r.ticket;

    Band& head = report.pageHeader();
    ReceiptForm::Heading heading;
    heading.namePointSize = 17;
    heading.nameHeight = 10.5;
    heading.linePointSize = 11;
    heading.lineHeight = 6.6;
    heading.logoSize = 30;
    heading.contactLine = ContactLine(r.settings.clinic);
    // The title across the top at the right, the clinic under it.
    form.value(head, {0, 0, kWidth, 10}, r.title, 18)
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // clinicHeading returns the y below the heading, and the buyer and particulars boxes start
    // from it.
    const double y = form.clinicHeading(head, 10, kWidth, r.dataLogoPath, heading);

    // The buyer in a box at the left, the voucher's particulars at the right.
    const double top = y + 2;
    // The buyer box ends 2 before the split, and the particulars box takes the remaining 67 of the
    // width.
    const double split = 128;
    form.box(head, {0, top, split - 2, 5 * kRow + 2});
    form.box(head, {split, top, kWidth - split, 5 * kRow + 2});
    const double inner = top + 1;
    // The captions are 24 wide from x 2, and the values fill the rest of the buyer box.
    form.rows(head, 2, inner, 24, split - 28, kRow, kPoint,
              {{QStringLiteral("รหัสลูกค้า"), v.custNo}});
    // The buyer; on a visit "เพื่อรักษา  " the animal follows on the same row.
    const bool buyerFor = !w.buyerForCaption.isEmpty();
    // When there is a buyerFor caption, the name value narrows to 43 so that the caption at x 70
    // and the animal at x 88 fit on the same row.
    form.rows(head, 2, inner + kRow, 24, buyerFor ? 43 : split - 28, kRow, kPoint,
              {{QStringLiteral("ชื่อลูกค้า"), r.buyer}});
    form.caption(head, {2, inner + 2 * kRow, 24, kRow}, QStringLiteral("ที่อยู่"), kPoint);
    // Each address part is trimmed, the parts are joined by one space, and the result is trimmed
    // again, so a missing part leaves no stray space.
    const QString street = (r.address1.trimmed() + u' ' + r.address2.trimmed()).trimmed();
    const QString province = (r.province.trimmed() + u' ' + r.zip.trimmed()).trimmed();
    form.value(head, {26, inner + 2 * kRow, split - 30, kRow}, street, kPoint);
    form.value(head, {26, inner + 3 * kRow, split - 30, kRow}, province, kPoint);
    form.caption(head, {2, inner + 4 * kRow, 24, kRow}, QStringLiteral("อ้างถึง"), kPoint);
    if (buyerFor) {
        form.caption(head, {70, inner + kRow, 18, kRow}, w.buyerForCaption, kPoint);
        form.value(head, {88, inner + kRow, split - 90, kRow}, r.buyerFor, kPoint);
    }
    form.rows(head, split + 2, inner, 28, kWidth - split - 32, kRow, kPoint,
              {{QStringLiteral("วันที่"), v.date},
               {QStringLiteral("เลขที่"), DashedVoucherNumber(v.servNo)},
               {w.sellerCaption, v.sellerNo},
               {QStringLiteral("กำหนดชำระเงิน"), v.credit},
               {QStringLiteral("วันครบกำหนด"), v.dueDate}});
    // The header's height covers the five-row boxes plus 4 below them.
    head.setHeight(top + 5 * kRow + 4);

    Band& heads = report.columnHeader();
    heads.setHeight(kRow + 1.5);
    form.box(heads, {0, 0, kWidth, kRow + 1.5});
    // The first column holds the product code, or the line number.
    const double first = withCodes ? 25 : 9;
    // The line-number column names no field; the quantity, unit price and amount columns share the
    // receipt's line mask.
    form.lineColumns(
        heads, 0.75, report.detail(),
        {withCodes ? ReceiptColumn{QStringLiteral("รหัส"), QStringLiteral("spr_no"), 1, 24, kLeft,
                                   QString()}
                   : ReceiptColumn{QStringLiteral("ที่"), QString(), 1, 7, kRight, QString()},
         {QStringLiteral("รายการ"), QStringLiteral("descrip"), first + 1, 89 - first, kLeft,
          QString()},
         {QStringLiteral("จำนวน"), QStringLiteral("qty"), 90, 21, kRight, kReceiptLineMask},
         {QStringLiteral("หน่วย"), QStringLiteral("u_name"), 113, 16, kLeft, QString()},
         {QStringLiteral("ราคา/หน่วย"), QStringLiteral("p_peru"), 129, 24, kRight, kReceiptLineMask},
         {QStringLiteral("ลด%"), QStringLiteral("disc"), 154, 10, kRight, QString()},
         {QStringLiteral("จำนวนเงิน"), QStringLiteral("sum"), 165, kWidth - 166, kRight,
          kReceiptLineMask}},
        kPoint, kRow);

    // The totals at the right; the payment box beside them.
    Band& foot = report.pageFooter();
    const TicketTotals& t = r.totals;
    // The discount and net rows print only for a bill discount above zero. Otherwise rows 1 and 2
    // stay blank, and the grand total stays on row 4.
    const bool discount = t.billDiscount > 0;
    form.rule(foot, {0, 0, kWidth, 0});
    auto row = [](int n) { return 1 + n * kRow; };
    // The totals are of the whole receipt: its last page prints them, the
    // pages before say it goes on.
    const QString& last = ReceiptForm::kLastPageOnly;
    auto total = [&](int n, const QString& caption, double amount, bool bold = false) {
        form.caption(foot, {122, row(n), 38, kRow}, caption, kPoint).setBold(bold).setName(last);
        form.amount(foot, {160, row(n), kWidth - 160, kRow}, amount, kPoint)
            .setBold(bold)
            .setName(last);
    };
    total(0, QStringLiteral("รวมเงิน "), t.sum);
    if (discount) {
        total(1, QStringLiteral("ส่วนลด"), t.billDiscount);
        total(2, QStringLiteral("ราคาหลังหักส่วนลด"), t.net);
    }
    // With VAT on, row 3 shows the ticket's rate with one decimal, followed by the VAT amount at
    // the right.
    if (r.settings.vat) {
        form.caption(foot, {122, row(3), 14, kRow}, QStringLiteral("ภาษี"), kPoint).setName(last);
        form.amount(foot, {136, row(3), 12, kRow}, v.tax, kPoint, QStringLiteral("##.#"))
            .setName(last);
        form.caption(foot, {148, row(3), 6, kRow}, QStringLiteral("%"), kPoint).setName(last);
        form.amount(foot, {160, row(3), kWidth - 160, kRow}, t.vat, kPoint).setName(last);
    }
    total(4, QStringLiteral("รวมเงินทั้งสิ้น"), t.total, true);
    // The amount in words sits on row 5, under the grand total, aligned right.
    form.value(foot, {40, row(5), kWidth - 40, kRow}, AmountInWordsLine(t.total), kPoint)
        .setAlignment(kRight)
        .setName(last);
    // The continuation note takes row 4, the grand total's place, so earlier pages show it where
    // the last page shows the total.
    form.continuedOnNextPage(foot, {122, row(4), kWidth - 122, kRow}, kPoint).setAlignment(kRight);
    // The payment box starts at 1 and is 118 wide, so it ends before the totals' captions at 122.
    AddPaymentBox(form, foot, 1, 118);

    const double boxes = row(6) + 2;
    const QStringList signers = {QStringLiteral("ผู้รับของ"), QStringLiteral("ผู้ส่งของ"),
                                 QStringLiteral("ผู้รับเงิน"), QStringLiteral("ผู้มีอำนาจ")};
    // Four boxes with three gaps of 3 share the width, so each box is (195 − 9) / 4 = 46.5 wide.
    const double boxWidth = (kWidth - 3 * 3) / 4;
    for (int i = 0; i < signers.size(); ++i) {
        const double x = i * (boxWidth + 3);
        form.box(foot, {x, boxes, boxWidth, 24});
        // The signature line sits 14 into each 24-tall box and is inset by 4 on each side.
        form.signature(foot, x + 4, boxes + 14, boxWidth - 8, signers.at(i), kPoint);
    }
    // The remark starts 2 below the 24-tall signature boxes.
    const double remark = boxes + 26;
    form.value(foot, {0, remark, kWidth, kRow},
               AppointmentRemark(QStringLiteral("*** นัดตรวจครั้งต่อไปวันที่ "), v), kPoint);
    // The footer's height ends with the remark row.
    foot.setHeight(remark + kRow);
}

} // namespace velmora
