#pragma once

#include "support/temp_clinic.h"

#include <QString>
#include <QVariantMap>

namespace velmora::test {

// Products and the stock lines that name them, for test set-ups.

// A product row as the register writes it: stock switch "1", VAT 7, the
// prices, reorder point 1 and `openingQty` in PRO_TOTAL; `values` replace any column.
QVariantMap ProductRow(const QString& code, const QString& name, const QVariantMap& values = {});
bool InsertProduct(TempClinic& clinic, const QString& code, const QString& name,
                   const QVariantMap& values = {});
// A receipt line (order1) of a lot; `stkPost` 2 counts as received.
bool InsertReceipt(TempClinic& clinic, const QString& proNo, const QString& lot, double qty,
                   double stkPost = 2);
// A visit or sale line (service1) of a lot; `stkPost` 1 counts as issued.
bool InsertIssue(TempClinic& clinic, const QString& sprNo, const QString& lot, double qty,
                 double stkPost = 1);
// One column of the product of a code; an invalid QVariant when absent.
QVariant ProductColumn(TempClinic& clinic, const QString& code, const QString& column);
// Every product code, in code order.
QStringList ProductCodes(TempClinic& clinic);

} // namespace velmora::test
