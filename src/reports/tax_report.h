#pragma once

#include "common/money4.h"
#include "print/report_document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;
struct ReceiptClinic;

// The purchase tax report lists stock receipts, the sales tax report visit
// and counter-sale tickets; both only those numbered under value added tax.
enum class TaxReportKind : quint8 { Purchase, Sales };

// One voucher of a tax report: its value before tax and its tax.
struct TaxLine {
    QString date;
    QString number;
    QString name;
    double value = 0;
    double tax = 0;
};

struct TaxResult {
    QList<TaxLine> lines; // by voucher number
    Money4 valueSum;
    Money4 taxSum;
    QString error; // the engine's, for the error box; empty on success

    // The value and the tax together; a ticket's tax report adds up to its totals.
    Money4 grandTotal() const;
};

// "##,###,#00.00": the window's sums and the report's footer keep two integer
// digits (5 shows as 05.00).
inline const QString kTaxSumMask = QStringLiteral("##,###,#00.00");
QString TaxSumText(Money4 sum);

// The years the year box offers: 2539 up to this Buddhist-era year.
QStringList TaxYears(const QDate& today);

// The month's vouchers of the value-added series. The month is "01".."12";
// a year that is not four characters (a half-typed one) selects nothing.
TaxResult SelectTaxLines(Database& db, TaxReportKind kind, const QString& month,
                         const QString& year);
// The statement SelectTaxLines runs (for its query plan).
QString TaxStatement(TaxReportKind kind);

// The printed reference list: the clinic's name and tax number, a line per
// voucher, and on every page the sums and the grand total.
ReportDocument TaxReportDocument(TaxReportKind kind, const TaxResult& result,
                                 const ReceiptClinic& clinic);

} // namespace velmora
