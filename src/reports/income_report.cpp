/*
 * Reads every visit and counter-sale ticket of a period, totals their amounts and prints them as
 * an income summary. SelectIncome fills an IncomeResult row by row, adding each amount to a
 * ReportTotal that refuses an out-of-range sum. IncomeCategory reads the working setting, and
 * IncomeDateCaption turns it into the date column's caption. IncomeReportDocument lays out one
 * line per ticket and prints the precomputed total in every page footer.
 */
#include "reports/income_report.h"

#include "common/number_mask.h"
#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// Only visits ("1") and counter sales ("2") are tickets; naming both lets the
// date-key index, which leads with the kind, serve the period.
const QString kIncomeSql = QStringLiteral(R"(
    select serv_no, serv_date, cust_name, recv_date, total, process
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
    order by serv_no)");

// No margins are set here, so the columns span 195.9 mm of the report's default page; the amount
// column takes what is left after 156, which is 39.9 mm.
constexpr double kWidth = 195.9;
const QString kIncomeTotalMask = QStringLiteral("##,###,##0.00");

} // namespace

QString IncomeStatement() {
    return kIncomeSql;
}

IncomeResult SelectIncome(Database& db, const ReportPeriod& period) {
    IncomeResult result;
    Query q(db, kIncomeSql);
    BindPeriod(q, QStringLiteral("serv_date"), period);
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    while (q.next()) {
        IncomeTicket t;
        t.servNo = q.text(QStringLiteral("serv_no"));
        t.servDate = q.text(QStringLiteral("serv_date"));
        t.custName = q.text(QStringLiteral("cust_name"));
        t.recvDate = q.text(QStringLiteral("recv_date"));
        t.total = q.number(QStringLiteral("total"));
        t.process = q.value(QStringLiteral("process")).toInt();
        // The first amount that would take the total out of range ends the read: the error names
        // that voucher, and the tickets read before it stay in the result.
        if (!result.total.add(t.total)) {
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ") + t.servNo;
            return result;
        }
        result.tickets.append(t);
    }
    return result;
}

QString IncomeCategory(Database& db) {
    Query q(db, QStringLiteral(R"(select catagory from sevrsys)"));
    // A failed statement and an empty setting table both give an empty text, which
    // IncomeDateCaption maps to the plain date caption.
    if (!q.exec() || !q.next())
        return {};
    return q.text(QStringLiteral("catagory")).trimmed();
}

QString IncomeDateCaption(const QString& category) {
    // "0" and "2" share one caption and "1" has its own; any other text, including an empty one,
    // falls through to the plain caption.
    if (category == QLatin1String("0") || category == QLatin1String("2"))
        return QStringLiteral("ว.ด.ป.รับ");
    if (category == QLatin1String("1"))
        return QStringLiteral("ว.ด.ป.รับแจ้ง");
    return QStringLiteral("ว.ด.ป.");
}

ReportDocument IncomeReportDocument(const IncomeResult& result, const QString& category) {
    Report report;
    report.setTitle(kIncomeTitle);
    report.setFont(DocumentFont(14));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QList<ReportColumn> columns{
        {QStringLiteral("เลขที่"), QStringLiteral("serv_no"), 0, 35},
        {IncomeDateCaption(category), QStringLiteral("serv_date"), 36, 28},
        {QStringLiteral("ลูกค้า"), QStringLiteral("cust_name"), 65, 90},
        {QStringLiteral("จำนวนเงิน"), QStringLiteral("total"), 156, kWidth - 156, right,
         kReportAmountMask}};
    AddTitleAndPage(report.pageHeader(), kIncomeTitle, kWidth);
    // The captions go into the page header at 18 mm, below the title and page number, so they
    // repeat on every page.
    AddCaptions(report.pageHeader(), columns, 18, kWidth);
    AddFields(report.detail(), columns);

    Band& footer = report.pageFooter();
    footer.addLine({0, 0.5, kWidth, 0.5});
    footer.addText({100, 1, 54, kReportRowMm}, QStringLiteral("รวมเงิน"))
        .setBold(true)
        .setAlignment(right);
    // This is result.total formatted once before layout, so every page's footer shows the total of
    // all tickets rather than a running sum.
    footer
        .addText({156, 1, kWidth - 156, kReportRowMm},
                 FormatMask(result.total.toDouble(), kIncomeTotalMask))
        .setBold(true)
        .setAlignment(right);
    // A second rule closes the total's row, 1.5 mm plus one row height below the band's top.
    footer.addLine({0, 1.5 + kReportRowMm, kWidth, 1.5 + kReportRowMm});

    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("cust_name"), QStringLiteral("total")});
    for (const IncomeTicket& t : result.tickets)
        rows.append({t.servNo, t.servDate, t.custName, t.total});
    return report.layout(rows);
}

} // namespace velmora
