#pragma once

#include "print/report.h"
#include "stock/receipt_store.h"
#include "stock/receipt_types.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;
struct Session;

// The clinic's heading and print settings from its profile (kelsys).
struct GoodsInClinic {
    QString name;
    QString taxId;
    QString address1;
    QString address2;
    QString address4;
    QString zip;
    QString tel;
    QString fax;
    QString email;
    bool logo = true;                      // OF_LOGO is not the text "0"
    QString haveVat = QStringLiteral("1"); // HAVE_VAT: "0" prints no tax caption
    double top = 0;                        // PRN_TOP, millimetres
    double left = 0;                       // PRN_LEFT
};

// Everything the goods-in document prints for one receipt.
struct GoodsInData {
    PurchaseMode mode = PurchaseMode::Flat; // of the window that prints
    ReceiptHeader header;
    QList<ReceiptLine> lines; // stored order
    ReceiptSupplier supplier;
    GoodsInClinic clinic;
    QString logoPath; // data folder + "logo.bmp"
};

// Reads the receipt, its lines, its supplier and the clinic. False with the
// engine's text in *error on a database failure, or with an empty *error when
// the receipt is not there (deleted elsewhere).
bool ReadGoodsInData(Database& db, const Session& session, const QString& invNo, PurchaseMode mode,
                     GoodsInData* data, QString* error);

// The amounts the footer prints: the lines summed in fixed point; tax only on
// a value added tax receipt (the fifth character of its number is "4").
struct GoodsInAmounts {
    double lineSum = 0;
    double tax = 0;
    double discount = 0;
    double afterDiscount = 0;
    double grandTotal = 0;
    QString words; // "<" + the grand total in Thai words + ">"
};
GoodsInAmounts ComputeGoodsInAmounts(const GoodsInData& data);

// The clinic's address and contact lines, and the supplier's two address lines.
QString GoodsInClinicAddress(const GoodsInClinic& clinic);
QString GoodsInClinicContact(const GoodsInClinic& clinic);
QStringList GoodsInSupplierAddress(const ReceiptSupplier& supplier);

// The goods-in slip on Letter paper: the clinic and the supplier on every
// page, one row per line (two with its lot), the totals and the signature
// boxes of the receiver and the manager at the foot of every page.
void BuildGoodsInReport(Report& report, const GoodsInData& data);
ReportDocument GoodsInDocument(const GoodsInData& data);

} // namespace velmora
