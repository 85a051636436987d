#include "tickets/receipt_form.h"
#include "treatment/visit_receipt_layouts.h"

namespace velmora {

namespace {

constexpr double kWidth = 66; // the slip printer's column
constexpr double kPoint = 10;
constexpr double kRow = 5.8;
constexpr double kCaption = 13;
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void BuildReceiptSlip(Report& report, const VisitReceipt& r) {
    ReceiptForm form(report, r.settings);
    form.setPage(PageSetup::slip(r.slipPaper), kWidth, r.settings.top + 4);
    report.setTitle(r.settings.title);
    const TicketHeader& v = r.visit;
    const ReceiptClinic& clinic = r.settings.clinic;

    // One text per row; a long one wraps and pushes the rows under it down.
    Band& head = report.pageHeader();
    double y = 0;
    auto line = [&](const QString& text, double pointSize, double height) -> TextItem& {
        TextItem& item = form.value(head, {0, y, kWidth, height}, text, pointSize)
                             .setWordWrap(true)
                             .setCanGrow(true);
        y += height;
        return item;
    };
    // A caption with its value beside it.
    auto pair = [&](const QString& caption, const QString& value) {
        form.caption(head, {0, y, kCaption, kRow}, caption, kPoint);
        form.value(head, {kCaption, y, kWidth - kCaption, kRow}, value, kPoint)
            .setWordWrap(true)
            .setCanGrow(true);
        y += kRow;
    };

    line(r.settings.title, 13, 8).setBold(true).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (r.settings.logo) {
        head.addPicture({(kWidth - 18) / 2, y, 18, 18}, r.logoPath);
        y += 19;
    }
    pair(QStringLiteral("เลขที่   "), v.servNo);
    pair(QStringLiteral("วันที่   "), v.date);
    line(clinic.name, 11, 6.6).setBold(true);
    line(clinic.addressLine(), kPoint, kRow);
    line(clinic.tel.trimmed().isEmpty() ? QString()
                                        : QStringLiteral(" Tel. ") + clinic.tel.trimmed(),
         kPoint, kRow);
    line(clinic.taxIdLine(), kPoint, kRow);
    pair(QStringLiteral("ลูกค้า"), r.owner + u'(' + r.animalName + u')');
    pair(QStringLiteral("ที่อยู่"), r.addressLine());
    pair(QStringLiteral("โทร."), r.tel);
    pair(QStringLiteral("แพทย์"), v.seller);
    form.rule(head, {0, y + 0.5, kWidth, y + 0.5});
    head.setHeight(y + 1);

    Band& detail = report.detail();
    detail
        .addComputed({0, 0, 6, kRow},
                     [](const PrintContext& c) { return QVariant(c.lineNumber()); })
        .setPointSize(kPoint)
        .setAlignment(kRight);
    detail.addField({7, 0, kWidth - 31, kRow}, QStringLiteral("descrip"))
        .setPointSize(kPoint)
        .setWordWrap(true)
        .setCanGrow(true);
    detail.addField({kWidth - 24, 0, 24, kRow}, QStringLiteral("sum"))
        .setPointSize(kPoint)
        .setMask(kReceiptAmountMask)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The totals follow the last line, on a roll and on a sheet alike.
    Band& end = report.summary();
    const TicketTotals& t = r.totals;
    const bool discount = v.discount > 0;
    y = 0.5;
    form.rule(end, {0, 0, kWidth, 0});
    auto total = [&](const QString& caption, double amount, bool bold = false) {
        form.caption(end, {0, y, 30, kRow}, caption, kPoint).setBold(bold);
        form.amount(end, {30, y, kWidth - 30, kRow}, amount, kPoint).setBold(bold);
        y += kRow;
    };
    if (v.tax > 0 || discount)
        total(QStringLiteral("รวม"), t.sum);
    if (discount)
        total(QStringLiteral("ส่วนลด"), t.billDiscount);
    total(QStringLiteral("รวมทั้งสิ้น"), t.total, true);
    form.value(end, {0, y, kWidth, kRow}, AmountInWordsLine(t.total), kPoint)
        .setWordWrap(true)
        .setCanGrow(true);
    y += kRow + 10;
    form.signature(end, 8, y, kWidth - 16, QStringLiteral("ผู้รับเงิน"), kPoint);
}

} // namespace velmora
