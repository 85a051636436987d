/*
 * Lays out the two printed forms of a bill, the billing note and its receipt, on Letter paper
 * through ReceiptForm. Both documents build a Report in the same order: the page header with the
 * clinic, the number and the customer, then the column header tied to the detail band, then a
 * footer that opens with the amount in words and figures. The form-specific captions come from a
 * BillForm. The detail rows come from saleRows, whose column names must match those the line
 * columns read, and the footer's amount is BillAmount of the same sales.
 */
#include "accounts/billing_note.h"

#include "accounts/bill_status.h"
#include "data/database.h"
#include "print/report_fonts.h"
#include "tickets/receipt_form.h"

namespace velmora {

namespace {

// The printable width; every full rule, the last column and the last blank end at it.
constexpr double kWidth = 190;
// Height of one form line; captions, rows and blanks step down by it.
constexpr double kRow = 7;
// Point size of the body text, also used for the document font.
constexpr double kPoint = 12;

// What differs between the billing note and the receipt above the lines.
struct BillForm {
    QString title;
    QString customerCaption;
    QString intro;
    QString numberHead;
    // True on the receipt: the customer's address then replaces the line naming the clinic the
    // bill came from.
    bool customerAddress = false;
};

// Copies only the clinic and the two margins into otherwise default receipt settings.
ReceiptSettings plainPaper(const BillClinic& c) {
    ReceiptSettings s;
    s.top = c.top;
    s.left = c.left;
    s.clinic = c.clinic;
    return s;
}

void addHeader(ReceiptForm& form, Report& report, const BillingNoteData& d, const BillForm& f) {
    Band& band = report.pageHeader();
    form.caption(band, {0, 0, kWidth, 11}, f.title, 20).setBold(true).setAlignment(Qt::AlignCenter);
    // The number and a blank for the date written by hand, at the right.
    form.rows(band, 132, 12, 16, 42, kRow, kPoint,
              {{QStringLiteral("เลขที่"), d.billKey}, {QStringLiteral("วันที่   "), QString()}});
    // Dots under the second row: rows start at 12 and two rows of 7 end at 26, less 1 gives y 25,
    // from x 148 to the width, for the date written by hand.
    form.dots(band, {148, 12 + 2 * kRow - 1, kWidth, 12 + 2 * kRow - 1});

    const ReceiptClinic& c = d.clinic.clinic;
    // The name shrinks toward 8 points rather than overflow its 128-wide box, which stops before
    // the number column at 132.
    band.addText({0, 12, 128, 8}, c.name).setPointSize(16).setMinPointSize(8).setBold(true);
    form.rows(band, 0, 20, 14, 114, kRow, kPoint,
              {{QStringLiteral("ที่อยู่"), BillClinicAddress(c)},
               {QStringLiteral("โทร."), c.contactLine().trimmed()}});
    // The rule at 35 closes the clinic block, whose two rows start at 20 and end at 34.
    form.rule(band, {0, 35, kWidth, 35});

    QList<ReceiptForm::Row> customer = {{f.customerCaption, d.customerName}};
    if (f.customerAddress)
        customer.append({QStringLiteral("ที่อยู่"), d.customerAddress});
    else
        customer.append({QStringLiteral("ได้รับบิลจาก"), c.name});
    // rows returns the next free y, so the intro follows however many customer rows were laid out.
    const double y = form.rows(band, 0, 37, 30, kWidth - 30, kRow, kPoint, customer);
    form.caption(band, {0, y, kWidth, kRow}, f.intro, kPoint);
}

void addLines(ReceiptForm& form, Report& report, const BillForm& f) {
    Band& heads = report.columnHeader();
    form.rule(heads, {0, 0.5, kWidth, 0.5});
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Columns sit side by side inside kWidth: 0-12, 14-76, 78-112, 114-148 and 150-190. The first
    // has no field; the others read the names saleRows gives, and only the amount is right-aligned
    // with the line mask.
    form.lineColumns(
        heads, 1, report.detail(),
        {{QStringLiteral("ที่"), QString(), 0, 12, centre, QString()},
         {f.numberHead, QStringLiteral("serv_no"), 14, 62, centre, QString()},
         {QStringLiteral("วันที่สั่งซื้อ"), QStringLiteral("serv_date"), 78, 34, centre, QString()},
         {QStringLiteral("กำหนดชำระ"), QStringLiteral("due_date"), 114, 34, centre, QString()},
         {QStringLiteral("เป็นเงิน"), QStringLiteral("total"), 150, 40, right, kReceiptLineMask}},
        kPoint, kRow);
    // The lower rule lies half a unit under the header row, which starts at 1 and is kRow high.
    form.rule(heads, {0, 1 + kRow + 0.5, kWidth, 1 + kRow + 0.5});
}

// The amount in words and figures at the top of the footer; returns the
// footer's next free line.
double addAmount(ReceiptForm& form, Band& band, double amount) {
    form.rule(band, {0, 0, kWidth, 0});
    band.addText({0, 1, 118, kRow}, AmountInWordsLine(amount)).setPointSize(kPoint);
    form.caption(band, {120, 1, 18, kRow}, QStringLiteral("รวมเงิน"), kPoint).setBold(true);
    form.amount(band, {138, 1, 40, kRow}, amount, kPoint).setBold(true);
    form.caption(band, {180, 1, 10, kRow}, QStringLiteral("บาท"), kPoint);
    form.rule(band, {138, 1 + kRow, kWidth, 1 + kRow});
    // The row starts at 1 and is 7 high, with its rule at 8; returning 3 + 7 = 10 leaves a gap of
    // 2 before the next line.
    return 3 + kRow;
}

void addBillingNoteFooter(ReceiptForm& form, Report& report, double amount) {
    Band& band = report.pageFooter();
    double y = addAmount(form, band, amount);
    form.caption(band, {0, y, 30, kRow}, QStringLiteral("นัดชำระวันที่"), kPoint);
    form.dots(band, {30, y + kRow - 1, 90, y + kRow - 1});
    // Skips the due-date row, a blank row and 6 more, so from 10 the signatures land at 30.
    y += 2 * kRow + 6;
    form.signature(band, 10, y, 60, QStringLiteral("ผู้รับบิล"), kPoint);
    form.signature(band, 120, y, 60, QStringLiteral("ผู้วางบิล"), kPoint);
}

// A box to tick and its caption.
void tickBox(ReceiptForm& form, Band& band, double x, double y, const QString& caption,
             double width) {
    // The 4-high box is lowered by 1.5 so that it sits centred in the 7-high row.
    form.box(band, {x, y + 1.5, 4, 4});
    if (!caption.isEmpty())
        form.caption(band, {x + 6, y, width, kRow}, caption, kPoint);
}

// A caption with a dotted blank after it, from x to `end`.
void blank(ReceiptForm& form, Band& band, double x, double y, const QString& caption,
           double captionWidth, double end) {
    form.caption(band, {x, y, captionWidth, kRow}, caption, kPoint);
    // The dots lie 1 above the row's foot, as under the date blank of the header.
    form.dots(band, {x + captionWidth, y + kRow - 1, end, y + kRow - 1});
}

void addReceiptFooter(ReceiptForm& form, Report& report, double amount) {
    Band& band = report.pageFooter();
    // One more than on the billing note, so the tick boxes start at 11.
    double y = addAmount(form, band, amount) + 1;
    tickBox(form, band, 0, y, QStringLiteral("เงินสด"), 30);
    tickBox(form, band, 40, y, QStringLiteral("บัตรเครดิต"), 30);
    y += kRow;
    // No caption: the cheque blank that starts at x 6 serves as this box's caption.
    tickBox(form, band, 0, y, QString(), 0);
    blank(form, band, 6, y, QStringLiteral("เช็ค / ดราฟท์     เลขที่"), 40, 100);
    blank(form, band, 102, y, QStringLiteral("ธนาคาร"), 16, 150);
    blank(form, band, 152, y, QStringLiteral("สาขา"), 12, kWidth);
    y += kRow;
    blank(form, band, 6, y, QStringLiteral("ลงวันที่"), 16, 60);
    blank(form, band, 62, y, QStringLiteral("จำนวนเงิน"), 22, 130);
    form.caption(band, {132, y, 10, kRow}, QStringLiteral("บาท"), kPoint);
    // From 25 the signatures land at 45, and the cheque note at 55 in 11 points.
    y += 2 * kRow + 6;
    form.signature(band, 10, y, 60, QStringLiteral("ผู้รับเงิน"), kPoint);
    form.signature(band, 120, y, 60, QStringLiteral("ผู้จัดการ"), kPoint);
    y += kRow + 3;
    form.caption(band, {0, y, kWidth, kRow},
                 QStringLiteral("หมายเหตุ  : ชำระเงินด้วยเช็ค ใบเสร็จนี้จะสมบูรณ์ต่อเมื่อ "
                                "บริษัทฯ ได้นำเช็คขึ้นเงินจากธนาคารได้แล้ว"),
                 11);
}

// The column names must match the field names addLines gives its columns.
ReportRows saleRows(const QList<BilledSale>& sales) {
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("due_date"), QStringLiteral("total")});
    for (const BilledSale& s : sales)
        rows.append({s.servNo, s.servDate, s.dueDate, s.total});
    return rows;
}

// The first part is kept once trimmed; each later part is added after one space, and only when it
// is not blank: {"12 Road", "", "Town", "10100"} gives "12 Road Town 10100".
QString joinedAddress(const QStringList& parts) {
    QString line = parts.value(0).trimmed();
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts.at(i).trimmed().isEmpty())
            line += QLatin1Char(' ') + parts.at(i).trimmed();
    return line;
}

} // namespace

bool ReadBillClinic(Database& db, BillClinic* clinic, QString* error) {
    ReceiptSettings settings;
    if (!ReadReceiptSettings(db, &settings, error))
        return false;
    // The bills' receipt keeps to the profile's margins, not the vouchers' ones.
    Query q(db, QStringLiteral(R"(select prn_top, prn_left from kelsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // With no kelsys row, both margins stay 0.
    BillClinic b{settings.clinic};
    if (q.next()) {
        b.top = q.number(QStringLiteral("prn_top"));
        b.left = q.number(QStringLiteral("prn_left"));
    }
    *clinic = b;
    return true;
}

QString BillClinicAddress(const ReceiptClinic& c) {
    return joinedAddress({c.address1, c.address2, c.province, c.zip});
}

bool ReadCustomerAddress(Database& db, const QString& custNo, QString* address, QString* error) {
    Query q(db, QStringLiteral(R"(
        select cust_add1, cust_add2, cust_add4, cust_zip from customer where cust_no = :cust_no)"));
    q.bind(QStringLiteral("cust_no"), custNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // Cleared first, so a customer missing from the register yields an empty address and still
    // returns true.
    address->clear();
    if (q.next())
        *address = joinedAddress(
            {q.text(QStringLiteral("cust_add1")), q.text(QStringLiteral("cust_add2")),
             q.text(QStringLiteral("cust_add4")), q.text(QStringLiteral("cust_zip"))});
    return true;
}

ReportDocument BillingNoteDocument(const BillingNoteData& data) {
    Report report;
    report.setTitle(QStringLiteral("ใบวางบิล ") + data.billKey);
    report.setFont(DocumentFont(kPoint));
    // The billing note prints at fixed margins of 10 and 10; only the receipt takes the profile's
    // margins.
    const ReceiptSettings settings = plainPaper({data.clinic.clinic, 10, 10});
    ReceiptForm form(report, settings);
    form.setPage(PageSetup::letter(), kWidth, 20);
    const BillForm f{QStringLiteral("ใบวางบิล"), QStringLiteral("บริษัท/ห้าง/ร้าน"),
                     QStringLiteral("เพื่อเตรียมเบิกจ่าย  ดังนี้"), QStringLiteral("เลขที่ใบส่งของ"), false};
    addHeader(form, report, data, f);
    addLines(form, report, f);
    // BillAmount rounds each sale to satang, so the footer's total matches the rounded figures
    // printed in the lines.
    addBillingNoteFooter(form, report, BillAmount(data.sales));
    return report.layout(saleRows(data.sales));
}

ReportDocument BillReceiptDocument(const BillingNoteData& data) {
    Report report;
    report.setTitle(QStringLiteral("ใบเสร็จรับเงิน ") + data.billKey);
    report.setFont(DocumentFont(kPoint));
    // Takes the margins that ReadBillClinic read from kelsys.
    const ReceiptSettings settings = plainPaper(data.clinic);
    ReceiptForm form(report, settings);
    // The profile's margins place the receipt; 10 mm stays free at the foot.
    form.setPage(PageSetup::letter(), kWidth, data.clinic.top + 10);
    const BillForm f{QStringLiteral("ใบเสร็จรับเงิน"), QStringLiteral("ได้รับเงินจาก"),
                     QStringLiteral("ตามใบส่งของ / ใบกำกับภาษี  ดังนี้"),
                     QStringLiteral("เลขที่ใบส่งของ/ใบกำกับภาษี"), true};
    addHeader(form, report, data, f);
    addLines(form, report, f);
    addReceiptFooter(form, report, BillAmount(data.sales));
    return report.layout(saleRows(data.sales));
}

} // namespace velmora
