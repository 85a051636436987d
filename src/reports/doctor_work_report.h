#pragma once

#include "print/report_document.h"
#include "reports/report_period.h"
#include "reports/report_total.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// A ticket with its doctor and the doctor's commission.
struct DoctorTicket {
    QString servNo;
    QString servDate;
    QString custName;
    QString recvDate;
    double sum = 0; // the lines before bill discount and tax
    double total = 0;
    int process = 0;
    QString makerName;
    double makerPerc = 0;
    double forMaker = 0;
};

struct DoctorWorkResult {
    QList<DoctorTicket> tickets; // by voucher number
    // All doctors: the tickets' amounts; one doctor: their line sums.
    ReportTotal first;
    ReportTotal commission;
    QString error; // the engine's, for the error box; empty on success
};

// With no doctor: the period's tickets past their first status. With a
// doctor: every ticket of the period that names that doctor, whatever its
// status.
DoctorWorkResult SelectDoctorWork(Database& db, const ReportPeriod& period,
                                  const QString& doctor = {});
QString DoctorWorkStatement(bool oneDoctor);
// Every doctor named on a ticket of the period, once each, sorted.
QStringList DoctorNames(Database& db, const ReportPeriod& period, QString* error = nullptr);
QString DoctorNamesStatement();

inline const QString kDoctorWorkTitle = QStringLiteral(" รายงานผลงานแพทย์");

// Title and page number, the captions between rules, a line per ticket and on
// every page the first figure and the commission total.
ReportDocument DoctorWorkDocument(const DoctorWorkResult& result);

} // namespace velmora
