#include "reports/tax_report.h"

#include "common/number_mask.h"
#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"
#include "reports/report_total.h"
#include "tickets/receipt_settings.h"

namespace velmora {

namespace {

// The month as yyyymm00..yyyymm31 of the date key, written exactly as the
// expression indexes on inv_date and serv_date so that they serve it.
const QString kPurchaseSql = QStringLiteral(R"(
    select inv_date, inv_no, cust_name, total, tax
    from order0
    where (substr(inv_date, 7, 4) || substr(inv_date, 4, 2) || substr(inv_date, 1, 2))
          between :inv_date_from and :inv_date_to
      and substr(inv_no, 5, 1) = :series
    order by inv_no)");

// Visits and counter sales alike: the sales tax covers every ticket (naming
// both kinds lets the date-key index serve the month).
const QString kSalesSql = QStringLiteral(R"(
    select serv_date, serv_no, cust_name, total, stax
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
      and substr(serv_no, 5, 1) = :series
    order by serv_no)");

// The fifth character of a voucher number under value added tax.
const QString kPurchaseVatSeries = QStringLiteral("4");
const QString kSalesVatSeries = QStringLiteral("2");

const QString kLineMask = QStringLiteral("##,###,##0.00");
constexpr double kWidth = 195.9;
constexpr double kTallRow = 8.5;
constexpr int kFirstYear = 2539;

const QString& dateColumn(TaxReportKind kind) {
    static const QString inv = QStringLiteral("inv_date");
    static const QString serv = QStringLiteral("serv_date");
    return kind == TaxReportKind::Purchase ? inv : serv;
}

} // namespace

Money4 TaxResult::grandTotal() const {
    Money4 sum = valueSum;
    if (!sum.add(taxSum))
        return {};
    return sum;
}

QString TaxSumText(Money4 sum) {
    return FormatMask(sum.toDouble(), kTaxSumMask);
}

QStringList TaxYears(const QDate& today) {
    QStringList years;
    for (int year = kFirstYear; year <= today.year() + 543; ++year)
        years << QString::number(year);
    return years;
}

QString TaxStatement(TaxReportKind kind) {
    return kind == TaxReportKind::Purchase ? kPurchaseSql : kSalesSql;
}

TaxResult SelectTaxLines(Database& db, TaxReportKind kind, const QString& month,
                         const QString& year) {
    TaxResult result;
    const QString y = year.trimmed();
    // The key range equals comparing the year and month pieces only for a
    // whole year and month; anything shorter would match other months.
    if (y.size() != 4 || month.size() != 2)
        return result;
    const bool purchase = kind == TaxReportKind::Purchase;
    Query q(db, TaxStatement(kind));
    // From day 00: older files hold a few vouchers dated 00, which belong to their month.
    q.bind(dateColumn(kind) + QStringLiteral("_from"), y + month + QStringLiteral("00"));
    q.bind(dateColumn(kind) + QStringLiteral("_to"), y + month + QStringLiteral("31"));
    q.bind(QStringLiteral("series"), purchase ? kPurchaseVatSeries : kSalesVatSeries);
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    const QString number = purchase ? QStringLiteral("inv_no") : QStringLiteral("serv_no");
    while (q.next()) {
        TaxLine line;
        line.date = q.text(dateColumn(kind));
        line.number = q.text(number);
        line.name = q.text(QStringLiteral("cust_name"));
        // A ticket stores its amount with tax; its value is what remains
        // without the tax, so value and tax add up to the ticket's total.
        const double first = q.number(QStringLiteral("total"));
        const double tax = q.number(purchase ? QStringLiteral("tax") : QStringLiteral("stax"));
        std::optional<Money4> value = Money4::fromDouble(first);
        const std::optional<Money4> taxUnits = Money4::fromDouble(tax);
        bool counted = value && taxUnits;
        if (counted && !purchase)
            counted = value->subtract(*taxUnits);
        counted = counted && result.valueSum.add(*value) && result.taxSum.add(*taxUnits);
        Money4 grand = result.valueSum;
        if (!counted || !grand.add(result.taxSum)) {
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ") + line.number;
            return result;
        }
        line.value = purchase ? first : first - tax;
        line.tax = tax;
        result.lines.append(line);
    }
    return result;
}

ReportDocument TaxReportDocument(TaxReportKind kind, const TaxResult& result,
                                 const ReceiptClinic& clinic) {
    const bool purchase = kind == TaxReportKind::Purchase;
    const QString title = purchase ? QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ")
                                   : QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีขาย");
    Report report;
    report.setTitle(title);
    report.setFont(DocumentFont(14));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    Band& header = report.pageHeader();
    AddTitleAndPage(header, title, kWidth);
    // Lines of stacked tone marks ("ทั้งสิ้น", "ใช้") need more than a list row.
    header.addText({0, 10, 46, kTallRow}, QStringLiteral("ชื่อสถานประกอบการ"));
    header.addText({47, 10, 100, kTallRow}, clinic.name.trimmed());
    header.addText({0, 10 + kTallRow, 46, kTallRow}, QStringLiteral("เลขประจำตัวผู้เสียภาษี"));
    header.addText({47, 10 + kTallRow, 60, kTallRow}, clinic.taxId.trimmed());
    header
        .addText({0, 10 + 2 * kTallRow, kWidth, kTallRow},
                 QStringLiteral("(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)"))
        .setAlignment(Qt::AlignCenter);
    const QList<ReportColumn> columns{
        {QStringLiteral("วัน/เดือน/ปี"), QStringLiteral("date"), 0, 27},
        {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("number"), 28, 33},
        {QStringLiteral("รายการ"), QStringLiteral("name"), 62, 58},
        {QStringLiteral("มูลค่าสินค้า/บริการ"), QStringLiteral("value"), 121, 40, right, kLineMask},
        {QStringLiteral("ภาษีมูลค่าเพิ่ม"), QStringLiteral("tax"), 162, kWidth - 162, right, kLineMask}};
    AddCaptions(header, columns, 11 + 3 * kTallRow, kWidth);
    AddFields(report.detail(), columns);

    Band& footer = report.pageFooter();
    footer.addLine({0, 0.5, kWidth, 0.5});
    footer.addText({90, 1, 30, kTallRow}, QStringLiteral("รวม")).setBold(true).setAlignment(right);
    footer.addText({121, 1, 40, kTallRow}, TaxSumText(result.valueSum))
        .setBold(true)
        .setAlignment(right);
    footer.addText({162, 1, kWidth - 162, kTallRow}, TaxSumText(result.taxSum))
        .setBold(true)
        .setAlignment(right);
    footer
        .addText({60, 1 + kTallRow, kWidth - 60, kTallRow},
                 QStringLiteral("ยอดรวมทั้งสิ้น : ") + TaxSumText(result.grandTotal()).trimmed() +
                     QStringLiteral(" บาท"))
        .setBold(true)
        .setAlignment(right);
    footer.addLine({0, 1.5 + 2 * kTallRow, kWidth, 1.5 + 2 * kTallRow});

    ReportRows rows({QStringLiteral("date"), QStringLiteral("number"), QStringLiteral("name"),
                     QStringLiteral("value"), QStringLiteral("tax")});
    for (const TaxLine& l : result.lines)
        rows.append({l.date, l.number, l.name, l.value, l.tax});
    return report.layout(rows);
}

} // namespace velmora
