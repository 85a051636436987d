#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// Purchase receipts gathered into supplier bills: the receipts of one
// supplier due in one month share their billing key (p_bill).

// One bill of the bill list.
struct SupplierBill {
    QString billKey;      // p_bill
    QString supplierCode; // cust_no
    QString supplierName; // from the supplier register; empty when it is gone
    double amount = 0;    // the receipts' sum_total
};

// A receipt of a bill, as the receipts list shows it.
struct BillReceipt {
    QString invNo;
    QString invDate;
    QString dueDate;
    double sumTotal = 0;
    int status = 0; // fg_ok
};

// Characters 3-4 of the Buddhist-era year and the month: 2556 and "01" give
// "5601", the start of that month's billing keys.
QString PayablesMonthKey(const QString& year, const QString& month);
// The years of the year list, "2539" up to `currentYear` (at least "2555").
QStringList PayablesYears(int currentYear);

// Shown when the only bill found has no billing key.
inline const QString kNoPayablesMessage = QStringLiteral("ไม่พบข้อมูลการรับวางบิลนี้..");

// The statements of ReadSupplierBills: the bills, with the parameters
// :type_digit, :begin and :end, and the supplier's name of each, with
// :cust_no (for the benchmark and the index test).
const QString& SupplierBillsStatement();
const QString& SupplierNameStatement();

// The bills of one month key and one receipt type ("3" flat-rate, "4" value
// added tax: the fifth character of the billing key), cash purchases too,
// in billing-key order, each with its supplier's name.
bool ReadSupplierBills(Database& db, const QString& monthKey, const QString& typeDigit,
                       QList<SupplierBill>* bills, QString* error);

// The receipts of a billing key, except those marked as billed elsewhere (fg_bill 1).
bool ReadBillReceipts(Database& db, const QString& billKey, QList<BillReceipt>* receipts,
                      QString* error);

// Writes the flag to every receipt of the list in one transaction; false with
// the message for the user (and the engine's text in *detail) on failure.
bool SaveReceiptsStatus(Database& db, const QStringList& invNos, int status, QString* message,
                        QString* detail = nullptr);

} // namespace velmora
