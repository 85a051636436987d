#pragma once

#include "print/report.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// The lab result of a visit: one `lap` row per visit.
struct LabResult {
    QString number;   // lap_no
    QString date;     // lap_date, the visit's date
    QString purpose;  // lap_for
    QString result;   // lap_rem, any length
    QString examiner; // lap_per_name
};

// The visit's lab result; nothing in *result when it has none. False with the
// engine's text in *error when the read fails.
bool LoadLabResult(Database& db, const QString& servNo, std::optional<LabResult>* result,
                   QString* error);

// Adds the visit's lab result (`adding`) or rewrites it, in one transaction.
// False with the engine's text in *error; with an empty one when the visit is
// gone, when adding finds a result already there (added on another computer)
// or when rewriting finds none.
bool SaveLabResult(Database& db, const QString& servNo, bool adding, const LabResult& result,
                   QString* error);

// What the printed lab result shows.
struct LabReportData {
    QString servNo;
    QString animalName; // the visit's cust_name
    QString doctor;     // maker_name
    LabResult lab;
};

// The stored lab result with its visit; false with an empty *error when the
// visit has no lab result.
bool ReadLabReport(Database& db, const QString& servNo, LabReportData* data, QString* error);

// "ผลตรวจแลบ" on Letter paper: the lab number, the animal, the visit's number,
// the doctor and the purpose at the head of every page, the whole result
// text running on over as many pages as it takes, the examiner after it, the
// page number and the print date at the foot.
void BuildLabReport(Report& report, const LabReportData& data, const QDate& printed);
ReportDocument LabReportDocument(const LabReportData& data, const QDate& printed);

} // namespace velmora
