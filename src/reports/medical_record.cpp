/*
 * Reads the animal register and the service tickets through Query, and turns the visits into
 * either a plain-text record or a printed treatment history. Every reader takes an optional error
 * pointer. On a failed exec it fills that pointer and returns an empty list. The three visit
 * queries differ only in their filter. They share readVisits, which maps the same seven columns by
 * name into RecordVisit. The text and document builders work only on the lists these readers
 * return.
 */
#include "reports/medical_record.h"

#include "data/database.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"

#include <QStringList>

namespace velmora {

namespace {

// Owner and Name sort with the thai collation, while Code sorts plain. The Name case falls through
// to the shared return, which also catches any value outside the three enumerators.
QString animalsStatement(AnimalSearchKey order) {
    switch (order) {
    case AnimalSearchKey::Code:
        return QStringLiteral(
            R"(select cust_no, cust_name, cust_owner from cust_animal order by cust_no)");
    case AnimalSearchKey::Owner:
        return QStringLiteral(
            R"(select cust_no, cust_name, cust_owner from cust_animal order by cust_owner collate thai)");
    case AnimalSearchKey::Name:
        break;
    }
    return QStringLiteral(
        R"(select cust_no, cust_name, cust_owner from cust_animal order by cust_name collate thai)");
}

// The caller builds and binds the query; readVisits only executes it. An empty result means either
// no rows or a failure, and the two can be told apart only when error is passed. The braced values
// follow RecordVisit's member order, so reordering the struct needs this list reordered too.
QList<RecordVisit> readVisits(Query& q, QString* error) {
    QList<RecordVisit> visits;
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return visits;
    }
    while (q.next())
        visits.append({q.text(QStringLiteral("serv_no")), q.text(QStringLiteral("serv_date")),
                       q.text(QStringLiteral("cust_no")), q.text(QStringLiteral("cust_name")),
                       q.text(QStringLiteral("maker_name")), q.text(QStringLiteral("rem")),
                       q.text(QStringLiteral("rem2"))});
    return visits;
}

} // namespace

// The same read pattern as readVisits: on a failed exec, error is filled if given and the list
// returned is empty.
QList<RegisteredAnimal> RegisteredAnimals(Database& db, AnimalSearchKey order, QString* error) {
    Query q(db, animalsStatement(order));
    QList<RegisteredAnimal> animals;
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return animals;
    }
    while (q.next())
        animals.append({q.text(QStringLiteral("cust_no")), q.text(QStringLiteral("cust_name")),
                        q.text(QStringLiteral("cust_owner"))});
    return animals;
}

// Name, and any value outside the enumerators, yields custName, matching the default sort in
// animalsStatement.
QString AnimalKeyValue(const RegisteredAnimal& animal, AnimalSearchKey key) {
    switch (key) {
    case AnimalSearchKey::Code:
        return animal.custNo;
    case AnimalSearchKey::Owner:
        return animal.custOwner;
    case AnimalSearchKey::Name:
        break;
    }
    return animal.custName;
}

// type_business = '1' keeps only one kind of ticket, unlike VisitsByAnimalName and AllVisits,
// which take every ticket. The result is sorted by voucher number.
QList<RecordVisit> AnimalVisits(Database& db, const QString& custNo, QString* error) {
    Query q(db, QStringLiteral(R"(
        select serv_no, serv_date, cust_no, cust_name, maker_name, rem, rem2 from service
        where type_business = '1' and cust_no = :cust_no
        order by serv_no)"));
    q.bind(QStringLiteral("cust_no"), custNo);
    return readVisits(q, error);
}

// Each visit adds twelve lines: the date line, a rule, a caption, a rule, rem, a blank, a caption,
// a rule, rem2 and three blanks. The text then ends with three blanks and the end marker. For
// example, one visit gives 16 lines joined by 15 newlines, and no visits gives just three newlines
// before the marker.
QString MedicalRecordText(const QList<RecordVisit>& visits) {
    const QString rule = QStringLiteral("-----------------------");
    QStringList lines;
    for (const RecordVisit& v : visits) {
        lines << QStringLiteral("วันที่  ") + v.servDate << rule << QStringLiteral("การวินิจฉัย...")
              << rule << v.rem << QString() << QStringLiteral("การตรวจ-รักษา...") << rule << v.rem2
              << QString() << QString() << QString();
    }
    lines << QString() << QString() << QString() << QStringLiteral("---จบ---");
    return lines.join(u'\n');
}

// The name must match exactly, and there is no type_business filter.
QList<RecordVisit> VisitsByAnimalName(Database& db, const QString& custName, QString* error) {
    Query q(db, QStringLiteral(R"(
        select serv_no, serv_date, cust_no, cust_name, maker_name, rem, rem2 from service
        where cust_name = :cust_name
        order by serv_no)"));
    q.bind(QStringLiteral("cust_name"), custName);
    return readVisits(q, error);
}

QList<RecordVisit> AllVisits(Database& db, QString* error) {
    Query q(db, QStringLiteral(R"(
        select serv_no, serv_date, cust_no, cust_name, maker_name, rem, rem2 from service
        order by serv_no)"));
    return readVisits(q, error);
}

// Each visit takes a detail block three rows tall. The first row holds voucher, date and doctor,
// the second rem2, and the third rem. Both notes wrap and can grow, so a long note pushes the
// block taller.
ReportDocument TreatmentHistoryDocument(const QString& custName, const QList<RecordVisit>& visits) {
    constexpr double kWidth = 195.9;
    constexpr double kRow = kReportRowMm;
    const QString title = QStringLiteral("ประวัติการเข้ารับการรักษา ของ : ") + custName;
    Report report;
    report.setTitle(title);
    report.setFont(DocumentFont(14));

    Band& header = report.pageHeader();
    header.addText({0, 0, kWidth, kReportTitleMm}, title).setPointSize(18).setBold(true);
    // The rule at 11 separates the title from the captions, which sit 0.5 below it. The closing
    // rule at 12 + kRow leaves the captions' row plus a margin.
    header.addLine({0, 11, kWidth, 11});
    header.addText({0, 11.5, 40, kRow}, QStringLiteral("เลขที่ใบสำคัญ")).setBold(true);
    header.addText({42, 11.5, 40, kRow}, QStringLiteral("วันที่ตรวจ-รักษา")).setBold(true);
    header.addText({84, 11.5, 80, kRow}, QStringLiteral("แพทย์")).setBold(true);
    header.addLine({0, 12 + kRow, kWidth, 12 + kRow});

    Band& detail = report.detail();
    detail.addField({0, 0, 40, kRow}, QStringLiteral("serv_no"));
    detail.addField({42, 0, 40, kRow}, QStringLiteral("serv_date"));
    detail.addField({84, 0, kWidth - 84, kRow}, QStringLiteral("maker_name"));
    detail.addText({10, kRow, 30, kRow}, QStringLiteral("อาการ"));
    detail.addField({42, kRow, kWidth - 42, kRow}, QStringLiteral("rem2"))
        .setWordWrap(true)
        .setCanGrow(true);
    detail.addText({10, 2 * kRow, 30, kRow}, QStringLiteral("คำวินิจฉัย"));
    detail.addField({42, 2 * kRow, kWidth - 42, kRow}, QStringLiteral("rem"))
        .setWordWrap(true)
        .setCanGrow(true);

    report.pageFooter().addLine({0, 1, kWidth, 1});

    // These names must match the detail fields' names, and each appended row lists its values in
    // this same order.
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("maker_name"), QStringLiteral("rem2"), QStringLiteral("rem")});
    for (const RecordVisit& v : visits)
        rows.append({v.servNo, v.servDate, v.makerName, v.rem2, v.rem});
    return report.layout(rows);
}

} // namespace velmora
