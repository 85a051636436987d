#pragma once

#include "support/temp_clinic.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace velmora::test {

// Rows of the clinic tables for test set-ups, and what the tests read back.

// Inserts one row of `table` with these columns (names as in the table).
bool InsertRow(TempClinic& clinic, const QString& table, const QVariantMap& values);
int RowCount(TempClinic& clinic, const QString& table);
// Every code (cust_no, or `key`) of the table, in code order.
QStringList Codes(TempClinic& clinic, const QString& table,
                  const QString& key = QStringLiteral("cust_no"));
// One column of the row of a code (cust_no, or `key`); an invalid QVariant when absent.
QVariant Column(TempClinic& clinic, const QString& table, const QString& code,
                const QString& column, const QString& key = QStringLiteral("cust_no"));
// Every row of the table, its columns joined by '|', in `order`: a picture of
// the table to compare before and after.
QStringList TableText(TempClinic& clinic, const QString& table, const QString& order);

// A small JPEG of one colour, written as a user would drop it in the folder.
bool SaveJpeg(const QString& path, const QColor& colour);

} // namespace velmora::test
