#include "tickets/grouped_receipt.h"

#include "tickets/receipt_form.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr double kWidth = 195;
constexpr double kPoint = 10;
constexpr double kRow = 5.8;      // a row of 10 pt Thai with its marks
constexpr double kSmallRow = 5.4; // of 9 pt
const QString kSum = QStringLiteral("sum");

} // namespace

QString GroupCaption(const QString& groupCode) {
    static const QStringList captions = {
        QStringLiteral("ค่าบริการทางการแพทย์"),
        QStringLiteral("ค่าบริการโรงพยาบาล"),
        QStringLiteral("ค่ายา"),
        QStringLiteral("ค่าเวชภัณฑ์"),
        QStringLiteral("ค่าวัคซีน"),
        QStringLiteral("ค่าหัตถการ"),
        QStringLiteral("ค่าตรวจรักษา/อุปกรณ์การแพทย์"),
        QStringLiteral("ค่าตรวจทางห้องปฏิบัตการ"),
        QStringLiteral("ค่าตรวจวินิจฉัยด้วยรังสีเทคนิค"),
        QStringLiteral("ค่าผ่าตัด"),
        QStringLiteral("ค่าสินค้า Petshop"),
        QStringLiteral("ค่าอาหาร Petshop"),
        QStringLiteral("ค่าอาหารรักษาโรค Petshop"),
        QStringLiteral("ค่ายา/อาหารเสริม Petshop"),
        QStringLiteral("ค่า Grooming"),
        QStringLiteral("ค่าฝากเลี้ยง/Admit"),
        QStringLiteral("ค่าบริการนอกสถานที่"),
        QStringLiteral("ค่าบริการอื่นๆ"),
    };
    // Exactly "01" to "18": "3" or "003" is another group. "0" holds the
    // fees, as the product register captions it.
    const QString code = groupCode.trimmed();
    if (code == QLatin1String("0"))
        return QStringLiteral("ค่าตรวจรักษา");
    if (code.size() != 2 || !code.at(0).isDigit() || !code.at(1).isDigit())
        return QString();
    const int index = code.toInt() - 1;
    return index >= 0 && index < captions.size() ? captions.at(index) : QString();
}

void BuildGroupedReceipt(Report& report, const GroupedReceipt& r) {
    ReceiptForm form(report, r.settings);
    form.setPage(PageSetup::custom(215.9, 144.3), kWidth, 22);
    report.setTitle(r.title);
    report.addSum(kSum, kSum);

    // Title and clinic at the left, the voucher's particulars at the right.
    Band& head = report.pageHeader();
    form.value(head, {0, 0, 128, 8}, r.title, 14).setBold(true);
    ReceiptForm::Heading heading;
    heading.namePointSize = 12;
    heading.nameHeight = 7.2;
    heading.linePointSize = 9;
    heading.lineHeight = kSmallRow;
    heading.logoSize = 20;
    double y = form.clinicHeading(head, 8, 128, r.logoPath, heading);
    const double particulars = form.rows(head, 135, 0, 20, kWidth - 155, kSmallRow, 9,
                                         {{QStringLiteral("เลขที่"), r.servNo},
                                          {QStringLiteral("วันที่"), r.date},
                                          {QStringLiteral("เครดิต"), r.credit},
                                          {QStringLiteral("วันครบชำระ"), r.dueDate},
                                          {r.sellerCaption, r.sellerCode}});
    y = std::max(y, particulars) + 0.5;
    form.rule(head, {0, y, kWidth, y});
    y = form.rows(head, 0, y + 0.5, 20, 120, kRow, kPoint, {{r.buyerCaption, r.buyerName}});
    head.setHeight(y + 0.5);

    Band& columns = report.columnHeader();
    columns.setHeight(kRow + 0.7);
    form.rule(columns, {0, 0, kWidth, 0});
    form.caption(columns, {8, 0.35, 100, kRow}, QStringLiteral("รายการ"), kPoint).setBold(true);
    form.caption(columns, {kWidth - 40, 0.35, 40, kRow}, QStringLiteral("รวม"), kPoint)
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form.rule(columns, {0, kRow + 0.7, kWidth, kRow + 0.7});

    Band& detail = report.detail();
    detail.setHeight(kRow);
    detail.addField({8, 0, 140, kRow}, QStringLiteral("descrip")).setPointSize(kPoint);

    // After each group: its caption, its code and the sum of its lines.
    Group& group = report.addGroup(QStringLiteral("group"));
    Band& footer = group.footer();
    footer.setHeight(kRow + 1);
    footer
        .addComputed({0, 0.5, 100, kRow},
                     [](const PrintContext& c) {
                         return QVariant(GroupCaption(c.value(QStringLiteral("group")).toString()));
                     })
        .setPointSize(kPoint)
        .setBold(true);
    footer.addField({102, 0.5, 20, kRow}, QStringLiteral("group")).setPointSize(kPoint);
    footer.addSum({kWidth - 40, 0.5, 40, kRow}, kSum)
        .setMask(kReceiptAmountMask)
        .setPointSize(kPoint)
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // At the foot of the last page: what takes the groups' sums to the
    // total (the bill discount taken off, the VAT added, each when there is
    // one; a ticket has one or the other), then the total in figures and
    // words. Every page before says that the receipt goes on.
    const QString& last = ReceiptForm::kLastPageOnly;
    Band& foot = report.pageFooter();
    form.rule(foot, {0, 0, kWidth, 0});
    double row = 1;
    if (r.discount != 0) {
        form.caption(foot, {kWidth - 95, row, 40, kRow}, QStringLiteral("ส่วนลด"), kPoint)
            .setName(last);
        form.amount(foot, {kWidth - 50, row, 50, kRow}, r.discount, kPoint).setName(last);
        row += kRow;
    }
    if (r.vat != 0) {
        form.caption(foot, {kWidth - 95, row, 12, kRow}, QStringLiteral("ภาษี"), kPoint)
            .setName(last);
        form.amount(foot, {kWidth - 83, row, 10, kRow}, r.vatRate, kPoint, QStringLiteral("##.#"))
            .setName(last);
        form.caption(foot, {kWidth - 73, row, 5, kRow}, QStringLiteral("%"), kPoint).setName(last);
        form.amount(foot, {kWidth - 50, row, 50, kRow}, r.vat, kPoint).setName(last);
        row += kRow;
    }
    form.caption(foot, {kWidth - 95, row, 40, kRow}, QStringLiteral("รวมทั้งสิ้น"), kPoint)
        .setBold(true)
        .setName(last);
    form.amount(foot, {kWidth - 50, row, 50, kRow}, r.total, kPoint).setBold(true).setName(last);
    form.value(foot, {0, row, kWidth - 100, kRow}, AmountInWordsLine(r.total), kPoint)
        .setName(last);
    form.continuedOnNextPage(foot, {kWidth - 95, 1, 95, kRow}, kPoint)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The signatures keep their place unless both rows push the total down.
    const double signAt = std::max(15.0, row + kRow + 2);
    form.signature(foot, 10, signAt, 60, QStringLiteral("ลูกค้า"), 9);
    form.signature(foot, kWidth - 70, signAt, 60, QStringLiteral("ผู้รับเงิน"), 9);
}

ReportDocument GroupedReceiptDocument(const GroupedReceipt& receipt) {
    Report report;
    BuildGroupedReceipt(report, receipt);
    // By group, and within a group in the order the lines were entered.
    QList<TicketLine> lines = receipt.lines;
    std::sort(lines.begin(), lines.end(), [](const TicketLine& a, const TicketLine& b) {
        const QString ga = a.group.trimmed();
        const QString gb = b.group.trimmed();
        return ga != gb ? ga < gb : a.id < b.id;
    });
    return report.layout(TicketLineRows(lines));
}

} // namespace velmora
