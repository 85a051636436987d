/*
 * Reads the tickets that name a doctor in a period, totals them and prints the doctors' work
 * report. SelectDoctorWork picks the all-doctors or one-doctor statement and binds the period
 * under serv_date, plus the doctor's name when one is given. As it reads each ticket it adds the
 * ticket to two ReportTotal sums, and it stops at the first amount a total refuses. DoctorNames
 * reads the period's doctor names for a choice. DoctorWorkDocument lays out a result, with both
 * totals in the page footer.
 */
#include "reports/doctor_work_report.h"

#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// Visits and counter sales are the only tickets; naming both kinds lets the
// date-key index serve the period.
const QString kAllDoctorsSql = QStringLiteral(R"(
    select serv_no, serv_date, cust_name, recv_date, service.sum, total, process, maker_name,
           maker_perc, for_maker
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
      and process >= 1
    order by serv_no)");

// Unlike the all-doctors statement, this one has no process filter, so a ticket of any status
// counts.
const QString kOneDoctorSql = QStringLiteral(R"(
    select serv_no, serv_date, cust_name, recv_date, service.sum, total, process, maker_name,
           maker_perc, for_maker
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
      and maker_name = :maker_name
    order by serv_no)");

// Returns one row per ticket, repeats included; DoctorNames drops the repeats.
const QString kNamesSql = QStringLiteral(R"(
    select maker_name
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to
    order by maker_name collate thai)");

// Letter with the narrower side margins the doctors' report has always had.
constexpr double kLeftMargin = 6.4;
// The printable width is 215.9 - 6.4 - 7.6 = 201.9, and the last column and the footer totals
// stretch to it.
constexpr double kRightMargin = 7.6;
constexpr double kWidth = 215.9 - kLeftMargin - kRightMargin;

} // namespace

QString DoctorWorkStatement(bool oneDoctor) {
    return oneDoctor ? kOneDoctorSql : kAllDoctorsSql;
}

QString DoctorNamesStatement() {
    return kNamesSql;
}

DoctorWorkResult SelectDoctorWork(Database& db, const ReportPeriod& period, const QString& doctor) {
    DoctorWorkResult result;
    // An empty doctor name selects all doctors.
    const bool one = !doctor.isEmpty();
    Query q(db, DoctorWorkStatement(one));
    BindPeriod(q, QStringLiteral("serv_date"), period);
    if (one)
        q.bind(QStringLiteral("maker_name"), doctor);
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    while (q.next()) {
        DoctorTicket t;
        t.servNo = q.text(QStringLiteral("serv_no"));
        t.servDate = q.text(QStringLiteral("serv_date"));
        t.custName = q.text(QStringLiteral("cust_name"));
        t.recvDate = q.text(QStringLiteral("recv_date"));
        t.sum = q.number(QStringLiteral("sum"));
        t.total = q.number(QStringLiteral("total"));
        // process is read as an integer, while the amounts go through number.
        t.process = q.value(QStringLiteral("process")).toInt();
        t.makerName = q.text(QStringLiteral("maker_name"));
        t.makerPerc = q.number(QStringLiteral("maker_perc"));
        t.forMaker = q.number(QStringLiteral("for_maker"));
        // One doctor's figure is the work before bill discount and tax.
        if (!result.first.add(one ? t.sum : t.total) || !result.commission.add(t.forMaker)) {
            // When a total refuses an amount, the read ends: the error names that ticket's
            // voucher, and tickets holds only the tickets read before it.
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ") + t.servNo;
            return result;
        }
        // A ticket joins the list only after both totals have taken its amounts, so the list and
        // the totals stay in step.
        result.tickets.append(t);
    }
    return result;
}

QStringList DoctorNames(Database& db, const ReportPeriod& period, QString* error) {
    QStringList names;
    // Uses kNamesSql directly, which is the same text DoctorNamesStatement returns.
    Query q(db, kNamesSql);
    BindPeriod(q, QStringLiteral("serv_date"), period);
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return names;
    }
    while (q.next()) {
        const QString name = q.text(QStringLiteral("maker_name"));
        // Sorted, so a repeated name follows its first.
        if (!name.isEmpty() && (names.isEmpty() || names.last() != name))
            names.append(name);
    }
    return names;
}

ReportDocument DoctorWorkDocument(const DoctorWorkResult& result) {
    Report report;
    report.page().marginsMm = QMarginsF(kLeftMargin, 10, kRightMargin, 10);
    // The stored title starts with a space; the document title drops it, while the page header
    // gets it unchanged.
    report.setTitle(kDoctorWorkTitle.trimmed());
    report.setFont(DocumentFont(14));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column gives a caption, a field, a position and a width, and the amount columns align
    // right and use the amount mask; the last width, 201.9 - 172 = 29.9, makes that column end at
    // the printable edge.
    const QList<ReportColumn> columns{
        {QStringLiteral("เลขที่"), QStringLiteral("serv_no"), 0, 31},
        {QStringLiteral("แพทย์"), QStringLiteral("maker_name"), 32, 45},
        {QStringLiteral("ลูกค้า"), QStringLiteral("cust_name"), 78, 45},
        {QStringLiteral("เป็นเงินรวม"), QStringLiteral("total"), 124, 28, right, kReportAmountMask},
        {QStringLiteral("อัตรา %"), QStringLiteral("maker_perc"), 153, 18, right, kReportAmountMask},
        {QStringLiteral("% แพทย์"), QStringLiteral("for_maker"), 172, kWidth - 172, right,
         kReportAmountMask}};
    AddTitleAndPage(report.pageHeader(), kDoctorWorkTitle, kWidth);
    AddCaptions(report.pageHeader(), columns, 18, kWidth);
    AddFields(report.detail(), columns);

    Band& footer = report.pageFooter();
    // On each page the footer draws a rule, the first total under the total column, the commission
    // total across the rate and commission columns, and a closing rule one row lower.
    footer.addLine({0, 0.5, kWidth, 0.5});
    footer.addText({60, 1, 60, kReportRowMm}, QStringLiteral("รวมเงิน"))
        .setBold(true)
        .setAlignment(right);
    footer.addText({124, 1, 28, kReportRowMm}, result.first.text())
        .setBold(true)
        .setAlignment(right);
    footer.addText({153, 1, kWidth - 153, kReportRowMm}, result.commission.text())
        .setBold(true)
        .setAlignment(right);
    footer.addLine({0, 1.5 + kReportRowMm, kWidth, 1.5 + kReportRowMm});

    // The row fields use the same names as the columns' fields above.
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("maker_name"),
                     QStringLiteral("cust_name"), QStringLiteral("total"),
                     QStringLiteral("maker_perc"), QStringLiteral("for_maker")});
    for (const DoctorTicket& t : result.tickets)
        rows.append({t.servNo, t.makerName, t.custName, t.total, t.makerPerc, t.forMaker});
    return report.layout(rows);
}

} // namespace velmora
