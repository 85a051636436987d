#pragma once

#include "tickets/voucher_number.h"

#include "tickets/voucher_number.h"

#include <QList>
#include <QString>
#include <QTime>

namespace velmora {

class Database;

// The two purchase modes, by the clinic's tax system: the number is the
// receipt's type digit and what `document_mode` holds while the window is open.
enum class PurchaseMode { Flat = 3, Vat = 4 };

// What the receiving window reads when it opens: the mode from sevrsys.f_per1
// ("1" value added tax, anything else flat-rate), the receipt prefixes and the
// clinic's office number.
struct PurchaseSettings {
    PurchaseMode mode = PurchaseMode::Flat;
    QString prefix3; // flat-rate receipts
    QString prefix4; // value added tax receipts
    QString officeNo;

    QString typeDigit() const; // "3" or "4"
    QString head() const;      // prefix + type digit: the first five characters of a receipt
    int taxRate() const;       // 0 flat-rate, 7 value added tax
    VoucherSeries series() const;
    QString caption() const; // the window caption of the mode
};

bool LoadPurchaseSettings(Database& db, PurchaseSettings* settings, QString* error);

// A receipt header (`order0`) as the window shows and saves it.
struct ReceiptHeader {
    QString invNo;
    QString date; // dd/mm/yyyy Buddhist era
    // The supplier taken for the receipt (by Enter on its code or the search);
    // empty until one is taken.
    QString custNo;
    QString custName;
    QString custCard;
    QString custBirth;
    QString term;            // cust_cre, one of PaymentTermTexts()
    QString employee;        // sale_name as chosen
    QString reference;       // ref_order
    double billDiscount = 0; // cust_disc
    // As stored; shown by the window.
    QString time;
    QString dueDate;
    QString saleNo;
    QString billingKey;
    int paid = 0;
    double taxRate = 0;
    double total = 0;
    double discount = 0;
    double tax = 0;
    double sumTotal = 0;
};

// A receipt line (`order1`).
struct ReceiptLine {
    qint64 id = 0; // auto
    QString invNo;
    QString code; // pro_no
    QString name;
    QString group;
    QString lot;     // attrib
    QString detail2; // attrib2
    double qty = 0;
    QString unit;
    double unitPrice = 0;
    double discount = 0; // percent
    double price = 0;
    double taxRate = 0;
    double tax = 0;
    double total = 0;
    QString warnDate;
    double earn = 0;
    QString cutStock;
};

// A receipt's totals over its lines: net = qty × price less the line's
// discount percent; flat-rate: total − the bill discount, no tax; value added
// tax: total + Σ net × rate % over lines with a rate, the bill discount unused.
// No rounding.
struct ReceiptTotals {
    double total = 0;
    double discount = 0;
    double tax = 0;
    double sumTotal = 0;
};
ReceiptTotals ComputeReceiptTotals(const QList<ReceiptLine>& lines, PurchaseMode mode,
                                   double billDiscount);

// A line's own amounts: price = qty × unit price less the discount percent,
// tax only with value added tax, total = price + tax.
void ComputeLineAmounts(ReceiptLine* line, PurchaseMode mode);

// Two digits of the due date's year, its month, the type digit and the
// supplier's code: due 15/01/2556, type 3, supplier S01 give "56013S01".
QString ReceiptBillingKey(const QString& dueDate, const QString& typeDigit, const QString& custNo);
// 1 (paid) for a cash receipt, 0 for credit.
int ReceiptPaidFlag(const QString& term);
// hours:minutes:seconds, 9:05:03 as "09:05:03".
QString ReceiptTimeText(const QTime& time);

} // namespace velmora
