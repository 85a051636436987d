#pragma once

#include "print/report_document.h"
#include "reports/report_period.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmora {

class Database;

// A ticket line of one item group, with its ticket's date and doctor.
struct GroupItemLine {
    QString servNo;
    QString servDate;
    QString makerName;
    QString sprNo;
    QString descrip;
    QString group;
    double qty = 0;
    double sum = 0;
};

struct GroupItemsResult {
    QList<GroupItemLine> lines; // by item code
    QString error;              // the engine's, for the error box; empty on success
};

// Every line of the group (the text trimmed, then matched whole) on the
// period's visits and counter sales.
GroupItemsResult SelectGroupItems(Database& db, const ReportPeriod& period, const QString& group);
QString GroupItemsStatement();

inline const QString kGroupItemsTitle =
    QStringLiteral("รายงานค่าตรวจ-รักษา การใช้ยา-เวชภัณฑ์ แยกตามกลุ่ม");

// Letter with 5 mm margins: title and printing date, the captions between
// rules, a numbered line per item line, the quantity and amount totals, and
// the page number at the foot.
ReportDocument GroupItemsDocument(const GroupItemsResult& result, const QDate& printedOn);

} // namespace velmora
