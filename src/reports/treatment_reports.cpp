/*
 * Selects the treatment visits of a period and prints them as a list. Only rows with type_business
 * '1' and process 0, 1 or 2 are taken, optionally narrowed by disease name or disease group.
 * statementText picks the SQL and bindSelection fills the placeholders that text names, so the two
 * must change together. SelectTreatments runs the pair, reads each row into a TreatmentVisit and
 * sums the amounts in a ReportTotal. TreatmentReportDocument lays that result out, printing the
 * total of the whole selection in each page footer. DiseaseGroups separately lists the distinct
 * groups stored on visits.
 */
#include "reports/treatment_reports.h"

#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

namespace velmora {

namespace {

// A text no disease name or group equals: "all" is written as "not equal to
// it", which takes every visit that has a name and leaves out those with none.
const QString kNoSuchName = QStringLiteral("a9q5uj243x_");

// Five statements that differ only in the name condition, chosen by filter and onlyText. Each one
// orders by serv_no and keys the date with the same substr expression that DateKeySql builds, so
// the serv_date_from and serv_date_to bound by BindPeriod compare as yyyymmdd.
QString statementText(const TreatmentSelection& s) {
    // The disease name must match the pattern like :sickness, where bindSelection has already
    // appended the % that turns it into a prefix match.
    if (s.filter == TreatmentFilter::Disease && s.onlyText)
        return QStringLiteral(R"(
            select serv_no, serv_date, cust_name, maker_no, maker_name, recv_date, total, process,
                   sickness, sick_group, rem2
            from service
            where (process = :process1 or process = :process2 or process = :process3)
              and type_business = '1' and sickness like :sickness
              and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
                  between :serv_date_from and :serv_date_to
            order by serv_no)");
    // Every visit whose name differs from kNoSuchName. A null sickness never satisfies <>, so
    // visits with no stored name drop out, while an empty string still passes.
    if (s.filter == TreatmentFilter::Disease)
        return QStringLiteral(R"(
            select serv_no, serv_date, cust_name, maker_no, maker_name, recv_date, total, process,
                   sickness, sick_group, rem2
            from service
            where (process = :process1 or process = :process2 or process = :process3)
              and type_business = '1' and sickness <> :sickness
              and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
                  between :serv_date_from and :serv_date_to
            order by serv_no)");
    // The group is compared with like against the text as typed, with no % appended, so the stored
    // group must match the whole pattern.
    if (s.filter == TreatmentFilter::Group && s.onlyText)
        return QStringLiteral(R"(
            select serv_no, serv_date, cust_name, maker_no, maker_name, recv_date, total, process,
                   sickness, sick_group, rem2
            from service
            where (process = :process1 or process = :process2 or process = :process3)
              and sick_group like :sick_group and type_business = '1'
              and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
                  between :serv_date_from and :serv_date_to
            order by serv_no)");
    if (s.filter == TreatmentFilter::Group)
        return QStringLiteral(R"(
            select serv_no, serv_date, cust_name, maker_no, maker_name, recv_date, total, process,
                   sickness, sick_group, rem2
            from service
            where (process = :process1 or process = :process2 or process = :process3)
              and sick_group <> :sick_group and type_business = '1'
              and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
                  between :serv_date_from and :serv_date_to
            order by serv_no)");
    // No filter, so only the process, type and date conditions apply, and bindSelection binds no
    // name placeholder.
    return QStringLiteral(R"(
        select serv_no, serv_date, cust_name, maker_no, maker_name, recv_date, total, process,
               sickness, sick_group, rem2
        from service
        where (process = :process1 or process = :process2 or process = :process3)
          and type_business = '1'
          and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
              between :serv_date_from and :serv_date_to
        order by serv_no)");
}

// The three process placeholders always take 0, 1 and 2. BindPeriod starts the period at day 00
// when it begins on the first of a month: 01/03/2567 to 31/03/2567 binds 25670300 to 25670331.
void bindSelection(Query& q, const TreatmentSelection& s) {
    q.bind(QStringLiteral("process1"), 0);
    q.bind(QStringLiteral("process2"), 1);
    q.bind(QStringLiteral("process3"), 2);
    BindPeriod(q, QStringLiteral("serv_date"), s.period);
    // Only the two filtered kinds carry a name placeholder. With TreatmentFilter::None nothing
    // more is bound.
    if (s.filter == TreatmentFilter::Disease)
        // The name begins with the text, so `%` and `_` typed stay wildcards as
        // the clinic has always used them.
        q.bind(QStringLiteral("sickness"), s.onlyText ? s.text + u'%' : kNoSuchName);
    else if (s.filter == TreatmentFilter::Group)
        q.bind(QStringLiteral("sick_group"), s.onlyText ? s.text : kNoSuchName);
}

} // namespace

// It returns the same text SelectTreatments prepares, so a plan shown for it is the plan of the
// query actually run.
QString TreatmentStatement(const TreatmentSelection& selection) {
    return statementText(selection);
}

// If exec fails, the result comes back with no visits and the engine's error with its SQL.
// Otherwise each row becomes a visit in serv_no order while its amount is added to the total.
TreatmentResult SelectTreatments(Database& db, const TreatmentSelection& selection) {
    TreatmentResult result;
    Query q(db, statementText(selection));
    bindSelection(q, selection);
    if (!q.exec()) {
        result.error = q.errorWithSql();
        return result;
    }
    while (q.next()) {
        TreatmentVisit v;
        v.servNo = q.text(QStringLiteral("serv_no"));
        v.servDate = q.text(QStringLiteral("serv_date"));
        v.custName = q.text(QStringLiteral("cust_name"));
        v.makerNo = q.text(QStringLiteral("maker_no"));
        v.makerName = q.text(QStringLiteral("maker_name"));
        v.recvDate = q.text(QStringLiteral("recv_date"));
        v.total = q.number(QStringLiteral("total"));
        // The process column is read as a raw value and converted to an int, where the other
        // columns go through text or number.
        v.process = q.value(QStringLiteral("process")).toInt();
        v.sickness = q.text(QStringLiteral("sickness"));
        v.sickGroup = q.text(QStringLiteral("sick_group"));
        v.rem2 = q.text(QStringLiteral("rem2"));
        // The amount is added before the visit is appended. If the amount cannot be counted, the
        // result keeps only the earlier visits and their total, and the error names the failing
        // voucher.
        if (!result.total.add(v.total)) {
            result.error = QStringLiteral("จำนวนเงินเกินขอบเขต: ") + v.servNo;
            return result;
        }
        result.visits.append(v);
    }
    return result;
}

// On a failed query the list comes back empty, and the error is written only when a pointer is
// given. Groups come back in the engine's order, with no sorting here.
QStringList DiseaseGroups(Database& db, QString* error) {
    Query q(db, QStringLiteral(R"(select distinct(sick_group) from service)"));
    QStringList groups;
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return groups;
    }
    while (q.next())
        groups.append(q.text(QStringLiteral("sick_group")));
    return groups;
}

namespace {

// The printable width in millimetres shared by the rules, the title and the last column's right
// edge.
constexpr double kWidth = 195.9;
constexpr double kRow = kReportRowMm;

// A local column type like ReportColumn but without a mask. The amount mask is applied in the
// detail band by field name instead.
struct Column {
    QString caption;
    QString field;
    double x;
    double width;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The first four columns are fixed. With withGroup, the span from 117 mm is split into sickness
// (27 mm) and group (22 mm from 145 mm); without it, sickness alone is 50 mm wide. The amount
// column always starts at 168 mm and is 195.9 − 168 = 27.9 mm wide.
QList<Column> reportColumns(bool withGroup) {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<Column> c{{QStringLiteral("เลขที่"), QStringLiteral("serv_no"), 0, 31},
                    {QStringLiteral("วันที่"), QStringLiteral("serv_date"), 32, 25},
                    {QStringLiteral("แพทย์"), QStringLiteral("maker_no"), 58, 14},
                    {QStringLiteral("ผู้ป่วย / ลูกค้า"), QStringLiteral("cust_name"), 73, 44}};
    if (withGroup) {
        c.append({QStringLiteral("อาการป่วย"), QStringLiteral("sickness"), 117, 27});
        c.append({QStringLiteral("กลุ่มโรค"), QStringLiteral("sick_group"), 145, 22});
    } else {
        c.append({QStringLiteral("อาการป่วย"), QStringLiteral("sickness"), 117, 50});
    }
    c.append({QStringLiteral("จำนวนเงิน"), QStringLiteral("total"), 168, kWidth - 168, right});
    return c;
}

} // namespace

ReportDocument TreatmentReportDocument(const QString& title, bool withGroup,
                                       const TreatmentResult& result, ReportVariant variant) {
    Report report;
    // The document title is trimmed, dropping the leading space of kByDiseaseTitle and
    // kByGroupTitle. The printed header below gets the title untrimmed, centred.
    report.setTitle(title.trimmed());
    report.setFont(DocumentFont(14));
    const QList<Column> columns = reportColumns(withGroup);

    Band& header = report.pageHeader();
    header.addText({0, 0, kWidth, kReportTitleMm}, title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The page caption is right-aligned in 150–170 mm and the number left-aligned from 172 mm, so
    // a 2 mm gap separates them.
    header.addText({150, 10, 20, kRow}, QStringLiteral("หน้า"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.addPageNumber({172, 10, kWidth - 172, kRow})
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The first rule is at 18 mm and the captions sit 0.5 mm below it. The second rule falls at 18
    // + 1 + 8.2 = 27.2 mm.
    const double captionsTop = 18;
    header.addLine({0, captionsTop, kWidth, captionsTop});
    for (const Column& c : columns)
        header.addText({c.x, captionsTop + 0.5, c.width, kRow}, c.caption)
            .setBold(true)
            .setAlignment(c.alignment);
    header.addLine({0, captionsTop + 1 + kRow, kWidth, captionsTop + 1 + kRow});

    // Each column gets a one-row field at the caption's x and width. Only the total field gets
    // kReportAmountMask; the rest print as stored.
    Band& detail = report.detail();
    for (const Column& c : columns) {
        TextItem& item =
            detail.addField({c.x, 0, c.width, kRow}, c.field).setAlignment(c.alignment);
        if (c.field == QLatin1String("total"))
            item.setMask(kReportAmountMask);
    }
    // columns.at(1) is the date column in both layouts, so the note runs from 32 mm to the right
    // edge, one row below the first line.
    if (variant == ReportVariant::TwoLines)
        // The symptom note wraps onto as many lines as it needs, never cut.
        detail
            .addField({columns.at(1).x, kRow, kWidth - columns.at(1).x, kRow},
                      QStringLiteral("note"))
            .setWordWrap(true)
            .setCanGrow(true);

    // The footer text comes from result.total, the sum of every selected visit, so each page shows
    // the same grand figure rather than a page subtotal.
    const QString totalText = result.total.text();
    Band& footer = report.pageFooter();
    footer.addLine({0, 0.5, kWidth, 0.5});
    footer.addText({100, 1, 60, kRow}, QStringLiteral("รวมเงิน"))
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer.addText({162, 1, kWidth - 162, kRow}, totalText)
        .setBold(true)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer.addLine({0, 1.5 + kRow, kWidth, 1.5 + kRow});

    // Every row holds all eight fields either layout can ask for, in the order of these names, so
    // the values appended below must keep that order.
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("maker_no"), QStringLiteral("cust_name"),
                     QStringLiteral("sickness"), QStringLiteral("sick_group"),
                     QStringLiteral("total"), QStringLiteral("note")});
    // The note is always prefixed with "*** ", so a visit with an empty rem2 still prints "*** "
    // on its second line.
    for (const TreatmentVisit& v : result.visits)
        rows.append({v.servNo, v.servDate, v.makerNo, v.custName, v.sickness, v.sickGroup, v.total,
                     QStringLiteral("*** ") + v.rem2});
    return report.layout(rows);
}

} // namespace velmora
