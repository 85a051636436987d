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
    // As stored with the ticket: the bill discount taken off the groups' sums
    // (sdisc), the VAT added to them (stax) at its rate (tax), the total.
    double discount = 0;
    double vat = 0;
    double vatRate = 0;
    double total = 0;
};

// The caption of a product group ("03" is "ค่ายา", "0" the fees
// "ค่าตรวจรักษา"); empty for any other code.
QString GroupCaption(const QString& groupCode);

// A custom 215.9 x 144.3 mm page: the heading, one line per ticket line with
// its description, and after each group its caption, code and sum; at the
// foot the signatures and, on the last page, the discount and the VAT when
// there are any, so that the figures add up, and the total in figures and
// words.
void BuildGroupedReceipt(Report& report, const GroupedReceipt& receipt);
ReportDocument GroupedReceiptDocument(const GroupedReceipt& receipt);

} // namespace velmora
