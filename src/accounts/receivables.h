#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// Counter sales on credit, gathered into bills: the sales of one customer
// and month share their billing key (pbill) and are billed together.

// One bill of the group list: the sales of a billing key and a customer name.
struct BillGroup {
    QString billKey; // pbill
    QString name;    // cust_name
    double amount = 0;
};

// A sale of a bill, as the sales list shows it.
struct BilledSale {
    QString servNo;
    QString servDate;
    QString dueDate;
    QString custNo;
    QString custName;
    double total = 0;
    int status = 0; // fg_ok
};

// The due dates to bill, as yyyymmdd keys of their Buddhist-era texts.
struct DueRange {
    QString begin;
    QString end;
};

// "dd/mm/yyyy" to "yyyymmdd", the form in which due dates compare.
QString DueDateKey(const QString& thaiDate);

// Shown when the only group found has no billing key.
inline const QString kNoReceivablesMessage = QStringLiteral("ไม่พบข้อมูลการวางบิลนี้..");

// The statement of ReadReceivableGroups, with the parameters :fg_ok,
// :type_digit, :begin and :end (for the benchmark and the index test).
const QString& ReceivableGroupsStatement();

// The bills of the counter sales of one voucher type ("1" flat-rate, "2"
// value added tax: the fifth character of the voucher number) and one paid
// flag whose due dates lie in the range, in billing-key order.
bool ReadReceivableGroups(Database& db, const DueRange& range, const QString& typeDigit, int status,
                          QList<BillGroup>* groups, QString* error);

// The statement of ReadGroupSales, with :pbill, :begin and :end.
const QString& GroupSalesStatement();

// Every counter sale of a billing key due in the range, whatever its type
// and flag: the sales a bill covers.
bool ReadGroupSales(Database& db, const QString& billKey, const DueRange& range,
                    QList<BilledSale>* sales, QString* error);

// The bill amount: the sales' totals, each rounded to satang, added up.
double BillAmount(const QList<BilledSale>& sales);

// Writes the flag to every sale of the list in one transaction; false with
// the message for the user (and the engine's text in *detail) on failure.
bool SaveSalesStatus(Database& db, const QStringList& servNos, int status, QString* message,
                     QString* detail = nullptr);

} // namespace velmora
