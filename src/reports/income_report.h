#pragma once

#include "print/report_document.h"
#include "reports/report_period.h"
#include "reports/report_total.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// One ticket of the income summary: a visit or a counter sale.
struct IncomeTicket {
    QString servNo;
    QString servDate;
    QString custName;
    QString recvDate;
    double total = 0;
    int process = 0;
};

struct IncomeResult {
    QList<IncomeTicket> tickets; // by voucher number
    ReportTotal total;
    QString error; // the engine's, for the error box; empty on success
};

// Every ticket of the period, visits and counter sales alike, with the total
// of their amounts.
IncomeResult SelectIncome(Database& db, const ReportPeriod& period);
// The statement SelectIncome runs (for its query plan).
QString IncomeStatement();
// The working setting that names the printed date column; empty when unset.
QString IncomeCategory(Database& db);
// The printed date column's caption for the working setting.
QString IncomeDateCaption(const QString& category);

inline const QString kIncomeTitle = QStringLiteral("รายงานสรุปรายรับ");

// The printed summary on Letter paper: title and page number, the captions
// between rules, a line per ticket and on every page the whole total.
ReportDocument IncomeReportDocument(const IncomeResult& result, const QString& category);

} // namespace velmora
