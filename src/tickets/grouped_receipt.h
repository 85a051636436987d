#pragma once

#include "print/report.h"
#include "tickets/receipt_settings.h"
#include "tickets/ticket_types.h"

#include <QList>
#include <QString>

namespace velmora {

// The receipt that sums a ticket's lines by product group, each sum under
// its group's caption. The visit and the counter sale print it alike, each
// with its own title, seller and buyer lines and total.
struct GroupedReceipt {
    ReceiptSettings settings;
    QString logoPath;
    QString title;
    QString servNo;
    QString date;
    QString credit;
    QString dueDate;
    QString sellerCaption; // "รหัสแพทย์" on a visit
    QString sellerCode;
    QString buyerCaption; // "เพื่อรักษา  " on a visit
    QString buyerName;
    QList<TicketLine> lines; // in stored order; the receipt orders them by group
    double total = 0;
};

// The caption of a product group ("03" is "ค่ายา"); empty for any other code.
QString GroupCaption(const QString& groupCode);

// A custom 215.9 x 144.3 mm page: the heading, one line per ticket line with
// its description, and after each group its caption, code and sum; the
// total in figures and words and the signatures at the foot.
void BuildGroupedReceipt(Report& report, const GroupedReceipt& receipt);
ReportDocument GroupedReceiptDocument(const GroupedReceipt& receipt);

} // namespace velmora
