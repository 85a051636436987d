#pragma once

#include "accounts/receivables.h"
#include "print/report.h"
#include "tickets/receipt_settings.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// The clinic as the bills head it, with the receipt's margins (kelsys).
struct BillClinic {
    ReceiptClinic clinic;
    double top = 0;  // PRN_TOP, millimetres
    double left = 0; // PRN_LEFT
};
bool ReadBillClinic(Database& db, BillClinic* clinic, QString* error);

// The clinic's address as the bills print it: the first line, then the
// second line, the province and the postcode after one blank each, the
// empty ones left out.
QString BillClinicAddress(const ReceiptClinic& clinic);

// A customer's address for the receipt, put together the same way; empty
// when the customer is no longer in the register.
bool ReadCustomerAddress(Database& db, const QString& custNo, QString* address, QString* error);

// What the billing note and the receipt print for one bill.
struct BillingNoteData {
    QString billKey;         // the group's pbill
    QString customerName;    // the group's cust_name
    QString customerAddress; // the receipt only
    QList<BilledSale> sales; // the bill's sales in list order
    BillClinic clinic;
};

// "ใบวางบิล" on Letter paper: the clinic, the customer, one row per sale, the
// amount in words and figures and the two signatures on every page.
ReportDocument BillingNoteDocument(const BillingNoteData& data);
// "ใบเสร็จรับเงิน" on Letter paper at the profile's margins: as the billing
// note with the customer's address, the means of payment to tick and the
// cheque note.
ReportDocument BillReceiptDocument(const BillingNoteData& data);

} // namespace velmora
