#pragma once

#include "print/report_document.h"
#include "reports/report_period.h"
#include "reports/report_total.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// What narrows the treatment visits of a period besides the dates.
enum class TreatmentFilter : quint8 {
    None,    // every visit of the period
    Disease, // the disease name begins with the text
    Group,   // the disease group is the whole text
};

struct TreatmentSelection {
    ReportPeriod period;
    TreatmentFilter filter = TreatmentFilter::None;
    // With a filter: all visits that have a disease name (or group), or only
    // those of `text`.
    bool onlyText = false;
    QString text;
};

struct TreatmentVisit {
    QString servNo;
    QString servDate;
    QString custName;
    QString makerNo;
    QString makerName;
    QString recvDate;
    double total = 0;
    int process = 0;
    QString sickness;
    QString sickGroup;
    QString rem2;
};

struct TreatmentResult {
    QList<TreatmentVisit> visits; // by voucher number
    ReportTotal total;
    QString error; // the engine's, for the error box; empty on success
};

// The treatment visits of the selection, with the total of their amounts.
TreatmentResult SelectTreatments(Database& db, const TreatmentSelection& selection);
// The statement SelectTreatments runs for the selection (for its query plan).
QString TreatmentStatement(const TreatmentSelection& selection);
// Every disease group the visits carry, in the order the engine returns them.
QStringList DiseaseGroups(Database& db, QString* error = nullptr);

// One line per visit, or two: the second holds "*** " and the symptom note.
enum class ReportVariant : quint8 { OneLine = 1, TwoLines = 2 };

inline const QString kTreatmentsTitle = QStringLiteral("รายงานการตรวจรักษา");
inline const QString kByDiseaseTitle = QStringLiteral(" รายงาน การตรวจ - รักษา แยกตามชื่อโรค");
inline const QString kByGroupTitle = QStringLiteral(" รายงาน การตรวจ - รักษา แยกตามกลุ่มโรค");

// The printed list of visits on Letter paper: title and page number, the
// captions between rules, a line (or two) per visit, and on every page the
// total of the whole selection. `withGroup` adds the disease group column.
ReportDocument TreatmentReportDocument(const QString& title, bool withGroup,
                                       const TreatmentResult& result, ReportVariant variant);

} // namespace velmora
