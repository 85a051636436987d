#pragma once

#include "common/money4.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// The paid flag (fg_ok) of a sale or a purchase receipt: 0 not yet handled,
// 1 money received or paid (cash vouchers are stored with it), 2 billed and
// waiting for the money.
inline constexpr int kBillStatusCount = 3;

// The filter's texts, by flag: "ยังไม่ดำเนินการ", "ได้รับเงินแล้ว", "รอเรียกเก็บ".
QStringList BillStatusFilterTexts();
// The status choice's texts, by flag, with their keyboard digit:
// "&0 : ยังไม่ดำเนินการ", ...
QStringList BillStatusChoiceTexts();

// Shown when a status cannot be written; nothing of it stays written.
inline const QString kBillStatusSaveFailed = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");

// Writes one flag to every voucher of a bill in one write transaction, so
// either all of them carry it or none does. `updateSql` updates the flag
// (:fg_ok) of the voucher whose number is bound to `keyParameter`. False
// with kBillStatusSaveFailed in *message, and the engine's text in *detail,
// when anything fails.
bool SaveBillStatus(Database& db, const QString& updateSql, const QString& keyParameter,
                    const QStringList& keys, int status, QString* message,
                    QString* detail = nullptr);

// A total of amounts as the bills show them: each amount rounded to satang
// (halves away from zero, as its mask prints it) before it is added, so the
// total is the sum of the figures a reader sees.
class BillTotal {
public:
    // False, leaving the total as it was, for an amount beyond what a total holds.
    bool add(double amount);
    Money4 value() const { return m_total; }
    double toDouble() const { return m_total.toDouble(); }

private:
    Money4 m_total;
};

// The month's name of a two-digit month text ("01" "มกราคม" ... "11"
// "พฤศจิกายน"); any other text gives "ธันวาคม".
QString ThaiMonthName(const QString& month);
// "เดือน " + the month of characters 3-4 of a billing key + " พ.ศ. 25" +
// characters 1-2: the subtitle of the bill reports.
QString BillMonthCaption(const QString& billKey);

} // namespace velmora
