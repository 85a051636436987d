/*
 * Reads, saves and prints a visit's laboratory result, kept in a lap row under the visit's service
 * number. LoadLabResult gives an empty optional when there is no row; SaveLabResult checks, inside
 * a write transaction, that the visit exists and that a row is already stored exactly when
 * updating. ReadLabReport joins the result with the visit's animal and doctor, and
 * LabReportDocument lays that out on a letter page with the result running over as many pages as
 * it needs.
 */
#include "treatment/lab_result.h"

#include "common/thai_text.h"
#include "data/database.h"

namespace velmora {

namespace {

// Runs one look-up with the service number bound and reports through *found whether it returned a
// row; false only when the query fails.
bool Exists(Database& db, const QString& sql, const QString& servNo, bool* found, QString* error) {
    Query q(db, sql);
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    *found = q.next();
    return true;
}

} // namespace

bool LoadLabResult(Database& db, const QString& servNo, std::optional<LabResult>* result,
                   QString* error) {
    Query q(db, QStringLiteral(R"(
        select lap_no, lap_date, lap_for, lap_rem, lap_per_name from lap
        where serv_no = :serv_no)"));
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // Reset only after the query has run, so a failed read leaves *result as it was.
    result->reset();
    // Only the first matching row is read.
    if (q.next()) {
        LabResult r;
        r.number = q.text(QStringLiteral("lap_no"));
        r.date = q.text(QStringLiteral("lap_date"));
        r.purpose = q.text(QStringLiteral("lap_for"));
        r.result = q.text(QStringLiteral("lap_rem"));
        r.examiner = q.text(QStringLiteral("lap_per_name"));
        *result = r;
    }
    return true;
}

// adding chooses insert or update. False with an empty *error when the visit is gone, when adding
// finds a row already stored, or when updating finds none.
bool SaveLabResult(Database& db, const QString& servNo, bool adding, const LabResult& result,
                   QString* error) {
    error->clear();
    // Write-locked: two computers adding the visit's result at once must not
    // both find none and leave it two rows.
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok()) {
        *error = tx.error();
        return false;
    }
    bool visit = false;
    if (!Exists(db, QStringLiteral(R"(select serv_no from service where serv_no = :serv_no)"),
                servNo, &visit, error))
        return false;
    bool stored = false;
    if (!Exists(db, QStringLiteral(R"(select serv_no from lap where serv_no = :serv_no)"), servNo,
                &stored, error))
        return false;
    // stored == adding covers both mismatches: adding with a row already there, or updating with
    // none.
    if (!visit || stored == adding)
        return false;
    Query q(db, adding ? QStringLiteral(R"(
        insert into lap (serv_no, lap_no, lap_date, lap_for, lap_rem, lap_per_name)
        values (:serv_no, :lap_no, :lap_date, :lap_for, :lap_rem, :lap_per_name))")
                       : QStringLiteral(R"(
        update lap set lap_no = :lap_no, lap_date = :lap_date, lap_for = :lap_for,
            lap_rem = :lap_rem, lap_per_name = :lap_per_name
        where serv_no = :serv_no)"));
    q.bind(QStringLiteral("serv_no"), servNo)
        .bind(QStringLiteral("lap_no"), result.number)
        .bind(QStringLiteral("lap_date"), result.date)
        .bind(QStringLiteral("lap_for"), result.purpose)
        .bind(QStringLiteral("lap_rem"), result.result)
        .bind(QStringLiteral("lap_per_name"), result.examiner);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
}

// False with an empty *error when there is no result; a missing visit row still succeeds, leaving
// the animal and doctor empty.
bool ReadLabReport(Database& db, const QString& servNo, LabReportData* data, QString* error) {
    error->clear();
    std::optional<LabResult> lab;
    if (!LoadLabResult(db, servNo, &lab, error))
        return false;
    if (!lab)
        return false;
    Query q(db, QStringLiteral(R"(
        select cust_name, maker_name from service where serv_no = :serv_no)"));
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    LabReportData d;
    d.servNo = servNo;
    d.lab = *lab;
    if (q.next()) {
        d.animalName = q.text(QStringLiteral("cust_name"));
        d.doctor = q.text(QStringLiteral("maker_name"));
    }
    *data = d;
    return true;
}

void BuildLabReport(Report& report, const LabReportData& data, const QDate& printed) {
    report.setPage(PageSetup::letter());
    report.page().marginsMm = QMarginsF(20, 15, 15, 15);
    report.setTitle(QStringLiteral("ผลตรวจแลบ"));
    // Letter width less the 20 mm left and 15 mm right margins: 180.9 mm.
    constexpr double kWidth = 215.9 - 20 - 15;
    // 14 pt Thai with marks above and below takes 9 mm.
    constexpr double kRow = 9;
    constexpr double kCaption = 30;

    Band& head = report.pageHeader();
    head.addText({0, 0, kWidth, 12}, QStringLiteral("ผลตรวจแลบ"))
        .setPointSize(20)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    // The paired rows start 16 mm down, under the 12 mm title.
    double y = 16;
    // Each pair is a bold caption followed by its value in the width given.
    auto pair = [&head](double x, double y, double captionWidth, double valueWidth,
                        const QString& caption, const QString& value) {
        head.addText({x, y, captionWidth, kRow}, caption).setPointSize(14).setBold(true);
        // A long animal or doctor's name runs on to a second line, whole;
        // what stands below moves down with it.
        head.addText({x + captionWidth, y, valueWidth, kRow}, value)
            .setPointSize(14)
            .setWordWrap(true)
            .setCanGrow(true);
    };
    const double half = kWidth / 2;
    pair(0, y, kCaption, half - kCaption, QStringLiteral("เลขที่แลบ"), data.lab.number);
    // The right-hand pairs start at the half, 90.45 mm, with a 22 mm caption.
    pair(half, y, 22, half - 22, QStringLiteral("อ้างถึง"), data.servNo);
    y += kRow;
    pair(0, y, kCaption, half - kCaption, QStringLiteral("ลูกค้า"), data.animalName);
    pair(half, y, 22, half - 22, QStringLiteral("แพทย์"), data.doctor);
    y += kRow;
    head.addText({0, y, kCaption, kRow}, QStringLiteral("วัตถุประสงค์"))
        .setPointSize(14)
        .setBold(true);
    // A hundred characters of purpose take two lines at most.
    head.addText({kCaption, y, kWidth - kCaption, 2 * kRow - 1}, data.lab.purpose)
        .setPointSize(14)
        .setWordWrap(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The purpose box is 17 mm high, while y moves a full 18 mm.
    y += 2 * kRow;
    head.addLine({0, y, kWidth, y}).setWidth(0.3);
    // The header ends 3 mm under its rule.
    head.setHeight(y + 3);

    // The result runs on over the pages; the examiner follows its end.
    Band& body = report.summary();
    // In the summary band the result grows down from 9 mm; the examiner stands at 2 * 9 + 6 = 24
    // mm, 6 mm below where a one-line result ends.
    body.addText({0, 0, kWidth, kRow}, QStringLiteral("ผลตรวจแลบ")).setPointSize(14).setBold(true);
    body.addText({0, kRow, kWidth, kRow}, data.lab.result)
        .setPointSize(14)
        .setWordWrap(true)
        .setCanGrow(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body.addText({half, 2 * kRow + 6, 22, kRow}, QStringLiteral("ผู้ตรวจ"))
        .setPointSize(14)
        .setBold(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An examiner's name with title and position runs on to a second line.
    body.addText({half + 22, 2 * kRow + 6, half - 22, kRow}, data.lab.examiner)
        .setPointSize(14)
        .setWordWrap(true)
        .setCanGrow(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Band& foot = report.pageFooter();
    foot.addLine({0, 0, kWidth, 0}).setWidth(0.2);
    // Each page's footer has the page number at the left and the print date in Thai text at the
    // right.
    foot.addPageNumber({0, 1, 60, 7}, QStringLiteral("หน้า %1")).setPointSize(11);
    foot.addText({kWidth - 60, 1, 60, 7}, DateToThaiText(printed))
        .setPointSize(11)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Builds a fresh Report each call and returns its layout.
ReportDocument LabReportDocument(const LabReportData& data, const QDate& printed) {
    Report report;
    BuildLabReport(report, data, printed);
    return report.layout();
}

} // namespace velmora
