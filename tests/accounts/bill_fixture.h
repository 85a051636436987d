#pragma once

#include "support/temp_clinic.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

namespace velmora::test {

// Credit sales and purchase receipts as the counter sale and the receiving
// window store them, for the bill tests.

// A counter sale: its billing key from the sale date, the type digit (the
// fifth character of the number) and the customer; `values` replace any column.
bool InsertSale(TempClinic& clinic, const QString& servNo, const QString& custNo,
                const QString& custName, const QString& servDate, const QString& dueDate,
                double total, int fgOk, const QVariantMap& values = {});
// A purchase receipt: its billing key from the due date, the type digit
// and the supplier; `values` replace any column.
bool InsertPurchase(TempClinic& clinic, const QString& invNo, const QString& supplierCode,
                    const QString& invDate, const QString& dueDate, double sumTotal, int fgOk,
                    const QVariantMap& values = {});
bool InsertSupplier(TempClinic& clinic, const QString& code, const QString& name);
bool InsertCustomer(TempClinic& clinic, const QString& code, const QString& name,
                    const QVariantMap& values = {});
// The clinic profile's heading and margins.
bool SetClinicProfile(TempClinic& clinic, const QVariantMap& values);

// SQLite's plan of a statement with these values, one step a line.
QString QueryPlan(TempClinic& clinic, const QString& sql, const QVariantMap& binds);

// The texts of one column of a window's list, top to bottom.
QStringList GridColumn(QWidget* window, const char* table, int column);

// The billing key a voucher stores: year and month digits of `date`, the type
// digit of `number` and the code.
QString BillKeyOf(const QString& date, const QString& number, const QString& code);

} // namespace velmora::test
