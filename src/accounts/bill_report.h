#pragma once

#include "print/report.h"

#include <QList>
#include <QString>

namespace velmora {

// A line of a month's bill report: one bill of the window's list.
struct BillReportLine {
    QString billKey;
    QString name;
    double amount = 0;
};

// What a bill report prints: its title, the billing key that names the
// month (the selected bill's) and the listed bills.
struct BillReportData {
    QString title;
    QString monthKey;
    QList<BillReportLine> lines;
};

inline const QString kReceivablesReportTitle = QStringLiteral("รายงานการ วางบิล");
inline const QString kPayablesReportTitle = QStringLiteral("รายงานรับ วางบิล");

// The month's bills on Letter paper: title, month, one numbered line per
// bill, the total of the amounts (each rounded to satang) and the page number.
ReportDocument BillReportDocument(const BillReportData& data);

} // namespace velmora
