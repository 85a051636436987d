/*
 * Reads a goods-in receipt together with its lines, supplier and clinic profile, works out its
 * totals and lays it out as a printed document. ReadGoodsInData gathers everything into
 * GoodsInData. BuildGoodsInReport then places the page header, the column heads, a detail band for
 * each line, and a footer with the totals and signature boxes. GoodsInDocument lays that report
 * out over one row per line. The column table below is shared by the heads and the detail band,
 * and the field names in the detail band must match the row names in lineRows, so these parts
 * change together.
 */
#include "stock/goods_in_document.h"

#include "common/money4.h"
#include "common/number_mask.h"
#include "common/thai_text.h"
#include "data/database.h"
#include "data/session.h"
#include "print/report_fonts.h"

namespace velmora {

namespace {

constexpr double kWidth = 190; // between the left margin and 10 mm from the right edge
constexpr double kRow = 7.1;   // a row of 12 pt Thai with its marks
// Mask for the unit price and the footer amounts; the quantity and the line amount use a wider
// mask in the detail band.
const QString kAmountMask = QStringLiteral("##,###,##0.00");

// Columns of the lines: left edge and width.
struct Column {
    double left;
    double width;
};
// The columns tile the full width with no gap: 0+24=24, 24+68=92 and so on, until the amount
// column ends at 164+26=190, which is kWidth.
constexpr Column kCode{0, 24};
constexpr Column kName{24, 68};
constexpr Column kQty{92, 20};
constexpr Column kUnit{112, 16};
constexpr Column kPrice{128, 24};
constexpr Column kDisc{152, 12};
constexpr Column kAmount{164, 26};

QRectF at(const Column& c, double top, double height) {
    return {c.left, top, c.width, height};
}

// A blank or whitespace-only value gives an empty string with no prefix; otherwise the prefix plus
// the trimmed value, e.g. " Tel. " and " 02 " give " Tel. 02".
QString trimmedPart(const QString& prefix, const QString& value) {
    return value.trimmed().isEmpty() ? QString() : prefix + value.trimmed();
}

// A caption and its value in one of the heading's boxes.
void addBoxRow(Band& band, double left, double top, double captionWidth, double valueWidth,
               const QString& caption, const QString& value) {
    band.addText({left, top, captionWidth, kRow}, caption).setBold(true);
    band.addText({left + captionWidth, top, valueWidth, kRow}, value);
}

// Draws a 44 by 16 mm box with a signing rule 10 mm down and the caption under it; hidden boxes
// are still added, so the visible ones keep their places.
void addSignatureBox(Band& band, double left, double top, const QString& caption, bool visible) {
    band.addBox({left, top, 44, 16}).setVisible(visible);
    band.addLine({left + 4, top + 10, left + 40, top + 10}).setWidth(0.1).setVisible(visible);
    band.addText({left, top + 10.5, 44, kRow}, caption)
        .setAlignment(Qt::AlignCenter)
        .setVisible(visible);
}

void addPageHeader(Report& report, const GoodsInData& d) {
    Band& band = report.pageHeader();
    band.addText({0, 0, kWidth, 10}, QStringLiteral("ใบนำเข้า"))
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // With the logo the clinic's name starts beside it.
    const double x = d.clinic.logo ? 26 : 0;
    if (d.clinic.logo)
        band.addPicture({0, 10, 24, 24}, d.logoPath);
    band.addText({x, 10, kWidth - x, 9}, d.clinic.name).setPointSize(16).setBold(true);
    band.addText({x, 19, kWidth - x, kRow}, GoodsInClinicAddress(d.clinic)).setPointSize(11);
    band.addText({x, 25, kWidth - x, kRow}, GoodsInClinicContact(d.clinic)).setPointSize(11);
    // A blank tax id leaves this row empty rather than printing the caption alone.
    band.addText({x, 31, kWidth - x, kRow},
                 d.clinic.taxId.trimmed().isEmpty()
                     ? QString()
                     : QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + d.clinic.taxId)
        .setPointSize(11);

    // Just below the contact rows, which end at 31 + 7.1 = 38.1.
    const double top = 38.5;
    const QStringList address = GoodsInSupplierAddress(d.supplier);
    // Five rows plus 1 mm above and below: 5 × 7.1 + 2 = 37.5 mm high.
    band.addBox({0, top, 116, 5 * kRow + 2});
    addBoxRow(band, 2, top + 1, 22, 90, QStringLiteral("รหัสผู้ขาย"), d.header.custNo);
    addBoxRow(band, 2, top + 1 + kRow, 22, 90, QStringLiteral("ชื่อผู้ขาย"), d.header.custName);
    addBoxRow(band, 2, top + 1 + 2 * kRow, 22, 90, QStringLiteral("ที่อยู่"), address.value(0));
    // The second address line has no caption and starts at 24, under the values above (2 + 22).
    band.addText({24, top + 1 + 3 * kRow, 90, kRow}, address.value(1));
    addBoxRow(band, 2, top + 1 + 4 * kRow, 22, 90, QStringLiteral("อ้างถึง"), d.header.reference);

    // The right box spans 118 to 190, so it ends at the working width.
    band.addBox({118, top, 72, 5 * kRow + 2});
    const QList<QPair<QString, QString>> right = {
        {QStringLiteral("วันที่"), d.header.date},
        {QStringLiteral("เลขที่ใบกำกับ"), DashedVoucherNumber(d.header.invNo)},
        {QStringLiteral("พนักงาน"), d.header.saleNo},
        {QStringLiteral("กำหนดชำระเงิน"), d.header.term},
        {QStringLiteral("วันครบกำหนด"), d.header.dueDate},
    };
    // The same five rows as the left box, one kRow apart.
    double y = top + 1;
    for (const auto& [caption, value] : right) {
        addBoxRow(band, 120, y, 28, 40, caption, value);
        y += kRow;
    }
}

void addColumnHeads(Report& report) {
    Band& band = report.columnHeader();
    // The heads sit between two rules, at 1 mm and 8 mm.
    band.addLine({0, 1, kWidth, 1});
    const QList<QPair<Column, QString>> heads = {
        {kCode, QStringLiteral("รหัสสินค้า")},    {kName, QStringLiteral("รายการ")},
        {kQty, QStringLiteral("จำนวน")},       {kUnit, QStringLiteral("หน่วย")},
        {kPrice, QStringLiteral("ราคา/หน่วย")}, {kDisc, QStringLiteral("ลด%")},
        {kAmount, QStringLiteral("จำนวนเงิน")},
    };
    for (const auto& [column, caption] : heads)
        band.addText(at(column, 1.5, 6), caption).setBold(true).setAlignment(Qt::AlignCenter);
    band.addLine({0, 8, kWidth, 8});
}

void addDetail(Report& report) {
    Band& band = report.detail();
    // The default height, for a line with no lot; beforePrint below may change it for each row.
    band.setHeight(kRow + 0.5);
    band.addField(at(kCode, 0, kRow), QStringLiteral("pro_no")).setAlignment(Qt::AlignCenter);
    band.addField(at(kName, 0, kRow), QStringLiteral("pro_name"));
    band.addField(at(kQty, 0, kRow), QStringLiteral("pro_qty"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band.addField(at(kUnit, 0, kRow), QStringLiteral("pro_unit")).setAlignment(Qt::AlignCenter);
    band.addField(at(kPrice, 0, kRow), QStringLiteral("unit_price"))
        .setMask(kAmountMask)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The discount percent prints as stored, with no mask.
    band.addField(at(kDisc, 0, kRow), QStringLiteral("discount")).setAlignment(Qt::AlignCenter);
    band.addField(at(kAmount, 0, kRow), QStringLiteral("price"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A second row under the name, indented 4 mm and in a smaller size; it is named lot so
    // beforePrint can show or hide it.
    band.addField({kName.left + 4, kRow, kName.width - 4, kRow}, QStringLiteral("attrib"))
        .setName(QStringLiteral("lot"))
        .setPointSize(11);
    // A line with a lot takes a second row for it.
    band.setBeforePrint([](BandStep& step) {
        const bool lot = !step.value(QStringLiteral("attrib")).toString().isEmpty();
        step.setItemVisible(QStringLiteral("lot"), lot);
        // That is 7.6 mm for a plain line and 14.7 mm for a line with a lot.
        step.setHeight(lot ? 2 * kRow + 0.5 : kRow + 0.5);
    });
}

void addPageFooter(Report& report, const GoodsInData& d) {
    const GoodsInAmounts a = ComputeGoodsInAmounts(d);
    // Any have_vat value other than "0", empty included, counts as a VAT clinic.
    const bool vatClinic = d.clinic.haveVat != QLatin1String("0");
    const bool discounted = a.discount > 0;
    // A clinic without value added tax prints no tax caption and shows the
    // discount only when there is one.
    const bool discountShown = vatClinic || discounted;

    Band& band = report.pageFooter();
    band.addLine({0, 0, kWidth, 0});
    const double captionLeft = 112;
    const double valueLeft = 160;
    const auto amount = [&](double top, const QString& text, bool visible) {
        band.addText({valueLeft, top, 30, kRow}, text)
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
            .setVisible(visible);
    };
    band.addText({captionLeft, 1, 48, kRow}, QStringLiteral("รวมเงิน ")).setBold(true);
    amount(1, FormatMask(a.lineSum, kAmountMask), true);
    band.addText({captionLeft, 1 + kRow, 48, kRow}, QStringLiteral("ส่วนลด"))
        .setBold(true)
        .setVisible(discountShown);
    // The discount figure is blank when it is zero, even where its row shows.
    amount(1 + kRow, discounted ? FormatMask(a.discount, kAmountMask) : QString(), discountShown);
    band.addText({captionLeft, 1 + 2 * kRow, 48, kRow}, QStringLiteral("ราคาหลังหักส่วนลด"))
        .setBold(true)
        .setVisible(discountShown);
    amount(1 + 2 * kRow, FormatMask(a.afterDiscount, kAmountMask), discountShown);
    // The tax caption, the rate and the percent sign show only for a VAT clinic.
    band.addText({captionLeft, 1 + 3 * kRow, 20, kRow}, QStringLiteral("ภาษี"))
        .setBold(true)
        .setVisible(vatClinic);
    band.addText({captionLeft + 20, 1 + 3 * kRow, 12, kRow}, QString::number(d.header.taxRate))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
        .setVisible(vatClinic);
    band.addText({captionLeft + 33, 1 + 3 * kRow, 6, kRow}, QStringLiteral("%"))
        .setVisible(vatClinic);
    // The tax amount prints only in PurchaseMode::Vat; otherwise the cell is visible but blank.
    amount(1 + 3 * kRow, d.mode == PurchaseMode::Vat ? FormatMask(a.tax, kAmountMask) : QString(),
           true);
    band.addText({captionLeft, 1 + 4 * kRow, 48, kRow}, QStringLiteral("รวมเงินทั้งสิ้น")).setBold(true);
    amount(1 + 4 * kRow, FormatMask(a.grandTotal, kAmountMask), true);
    // A rule under the grand total, across the value column only.
    band.addLine({valueLeft, 1 + 5 * kRow, kWidth, 1 + 5 * kRow});
    QFont italic = report.font();
    italic.setItalic(true);
    // The amount in words, in italic, right-aligned under the totals.
    band.addText({70, 2 + 5 * kRow, kWidth - 70, kRow}, a.words)
        .setFont(italic)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The deliverer's and the payee's signatures are not asked for on this slip.
    const double boxes = 4 + 6 * kRow;
    // The boxes sit at 4 + 6 × 7.1 = 46.6 mm, 48 mm apart.
    addSignatureBox(band, 0, boxes, QStringLiteral("ผู้นำเข้า"), true);
    addSignatureBox(band, 48, boxes, QStringLiteral("ผู้จัดการ"), true);
    addSignatureBox(band, 96, boxes, QStringLiteral("ผู้ส่งของ"), false);
    addSignatureBox(band, 144, boxes, QStringLiteral("ผู้รับเงิน"), false);
}

ReportRows lineRows(const QList<ReceiptLine>& lines) {
    // These names must match the fields added in addDetail, and each row's values follow the same
    // order.
    ReportRows rows({QStringLiteral("pro_no"), QStringLiteral("pro_name"),
                     QStringLiteral("pro_qty"), QStringLiteral("pro_unit"),
                     QStringLiteral("unit_price"), QStringLiteral("discount"),
                     QStringLiteral("price"), QStringLiteral("attrib")});
    for (const ReceiptLine& l : lines)
        rows.append({l.code, l.name, l.qty, l.unit, l.unitPrice, l.discount, l.price, l.lot});
    return rows;
}

} // namespace

bool ReadGoodsInData(Database& db, const Session& session, const QString& invNo, PurchaseMode mode,
                     GoodsInData* data, QString* error) {
    // Cleared first, so a caller can tell a missing receipt (false with an empty error) from a
    // failed read (false with text).
    error->clear();
    ReceiptStore store(db);
    GoodsInData d;
    d.mode = mode;
    bool found = false;
    // A receipt that is not found returns false with no error and leaves *data untouched.
    if (!store.header(invNo, &d.header, &found, error) || !found)
        return false;
    if (!store.lines(invNo, &d.lines, error))
        return false;
    std::optional<ReceiptSupplier> supplier;
    if (!store.supplier(d.header.custNo, &supplier, error))
        return false;
    // An unknown supplier leaves the default, empty supplier in place.
    if (supplier)
        d.supplier = *supplier;
    Query q(db, QStringLiteral(R"(
        select of_name, of_taxid, of_add1, of_add2, of_add4, of_zip, of_tel, of_fax, of_email,
            of_logo, have_vat, prn_top, prn_left
        from kelsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // Only the first kelsys row is read; with none, the clinic keeps its defaults.
    if (q.next()) {
        GoodsInClinic& c = d.clinic;
        c.name = q.text(QStringLiteral("of_name"));
        c.taxId = q.text(QStringLiteral("of_taxid"));
        c.address1 = q.text(QStringLiteral("of_add1"));
        c.address2 = q.text(QStringLiteral("of_add2"));
        c.address4 = q.text(QStringLiteral("of_add4"));
        c.zip = q.text(QStringLiteral("of_zip"));
        c.tel = q.text(QStringLiteral("of_tel"));
        c.fax = q.text(QStringLiteral("of_fax"));
        c.email = q.text(QStringLiteral("of_email"));
        // Compared as raw bytes: anything but "0", an empty value included, turns the logo on.
        c.logo = q.value(QStringLiteral("of_logo")).toByteArray() != QByteArrayLiteral("0");
        c.haveVat = q.text(QStringLiteral("have_vat"));
        c.top = q.number(QStringLiteral("prn_top"));
        c.left = q.number(QStringLiteral("prn_left"));
    }
    // The logo path is set whether or not the clinic prints a logo.
    d.logoPath = session.dataFile(QStringLiteral("logo.bmp"));
    *data = d;
    return true;
}

GoodsInAmounts ComputeGoodsInAmounts(const GoodsInData& data) {
    // Tax is added only when the fifth character of invNo is "4".
    const bool vatReceipt = data.header.invNo.mid(4, 1) == QLatin1String("4");
    Money4 lineSum, tax;
    for (const ReceiptLine& l : data.lines) {
        // Amounts far beyond any receipt are left out rather than wrapped.
        (void)lineSum.add(Money4::fromDouble(l.price).value_or(Money4()));
        if (vatReceipt)
            (void)tax.add(Money4::fromDouble(l.price * l.taxRate / 100).value_or(Money4()));
    }
    GoodsInAmounts a;
    a.lineSum = lineSum.toDouble();
    a.tax = tax.toDouble();
    // The discount is the header's bill discount, taken off after the lines are summed; the tax
    // was computed on the undiscounted line prices.
    a.discount = data.header.billDiscount;
    a.afterDiscount = a.lineSum - a.discount;
    // E.g. lines of 1,000.00, a discount of 50.00 and tax of 70.00 give 950.00 after the discount
    // and 1,020.00 in all.
    a.grandTotal = a.tax + a.afterDiscount;
    // The total is formatted without thousands separators before it is turned into words, and the
    // words are then wrapped in angle brackets.
    a.words = QLatin1Char('<') +
              MoneyToThaiWords(FormatMask(a.grandTotal, QStringLiteral("#######0.00"))) +
              QLatin1Char('>');
    return a;
}

QString GoodsInClinicAddress(const GoodsInClinic& c) {
    // Every part, empty or not, is trimmed and followed by one space, so blank parts leave doubled
    // spaces and the line ends in a space.
    QString line;
    for (const QString& part : {c.address1, c.address2, c.address4, c.zip})
        line += part.trimmed() + QLatin1Char(' ');
    return line;
}

QString GoodsInClinicContact(const GoodsInClinic& c) {
    // Each part that is present carries its own label; missing parts add nothing.
    return trimmedPart(QStringLiteral(" Tel. "), c.tel) +
           trimmedPart(QStringLiteral(" Fax. "), c.fax) +
           trimmedPart(QStringLiteral(" Email : "), c.email);
}

QStringList GoodsInSupplierAddress(const ReceiptSupplier& s) {
    // Returns two lines: the street parts, then the province, zip, phone and fax; the first line
    // keeps address1 even when it is blank.
    return {s.address1.trimmed() + trimmedPart(QStringLiteral(" "), s.address2),
            trimmedPart(QStringLiteral(" "), s.address4) + trimmedPart(QStringLiteral(" "), s.zip) +
                trimmedPart(QStringLiteral(" Tel. "), s.tel) +
                trimmedPart(QStringLiteral(" Fax. "), s.fax)};
}

void BuildGoodsInReport(Report& report, const GoodsInData& data) {
    PageSetup page = PageSetup::letter();
    // The left and top margins come from the clinic profile and the right is fixed at 10 mm, while
    // the bottom shrinks as the top grows: a top of 5 gives a bottom of 7.5.
    page.marginsMm = QMarginsF(data.clinic.left, data.clinic.top, 10, 12.5 - data.clinic.top);
    report.setPage(page);
    // The title carries the voucher number in its dashed form.
    report.setTitle(QStringLiteral("ใบนำเข้า ") + DashedVoucherNumber(data.header.invNo));
    report.setFont(DocumentFont(12));
    addPageHeader(report, data);
    addColumnHeads(report);
    addDetail(report);
    addPageFooter(report, data);
}

ReportDocument GoodsInDocument(const GoodsInData& data) {
    Report report;
    BuildGoodsInReport(report, data);
    // Lays the report out over one row per receipt line.
    return report.layout(lineRows(data.lines));
}

} // namespace velmora
