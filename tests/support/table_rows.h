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
// the table to compare before and after. NULL shows as "<null>", not as ''.
QStringList TableText(TempClinic& clinic, const QString& table, const QString& order);

// Makes every `event` ("insert", "update" or "delete") of a row of `table`
// fail with the engine's error "refused": a save's forced failure part-way
// through its transaction.
bool RefuseRowChanges(TempClinic& clinic, const QString& table, const QString& event);
// Takes that refusal away again.
bool AllowRowChanges(TempClinic& clinic, const QString& table, const QString& event);
// Makes the clinic's connection refuse every write as a read-only file or
// database does. A file is opened read-only: tests run as root, who may write
// any file whatever its mode. MakeWritableAgain undoes it.
bool MakeReadOnly(TempClinic& clinic);
bool MakeWritableAgain(TempClinic& clinic, QString* error);

// Whether a stored value is the expected one in kind as well as in value:
// NULL only for an invalid or null `expected`, text for a QString (so NULL is
// not ''), a number for a numeric one (so NULL is not 0, nor '' 0). On a
// mismatch *why says what was stored.
bool SameStoredValue(const QVariant& stored, const QVariant& expected, QString* why);

// A small JPEG of one colour, written as a user would drop it in the folder.
bool SaveJpeg(const QString& path, const QColor& colour);

} // namespace velmora::test
