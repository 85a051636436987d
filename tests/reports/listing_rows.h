#pragma once

#include "support/temp_clinic.h"

#include <QString>

namespace velmora::test {

// A small month of tickets and receipts for the line listings, March 2567
// (01/03/2567 to 31/03/2567):
//   VM011000001 visit of animal A01 (ticket name "ข้าวปั้น"), discount 5:
//       "ยาฆ่าเชื้อ" 3 x 10.00 at 10 %, stored sum 27.00 and total 28.89;
//       "ค่าตรวจ" 1 x 200.00.
//   VM012000002 counter sale of C01 "ร้านสมใจ" in the value added series,
//       discount 10: "อาหารแมว" 2 x 50.00, sum 100.00, total 107.00.
//   VM011000003 counter sale of C01, discount 20: "อาหารแมว" 1 x 50.00.
//   VM011000005 visit of "มะลิ" without lines, discount 7.
//   VM011000004 visit on 01/04/2567, discount 100 (outside the month).
// The registers: animal A01 "ข้าวปั้น" (twice: a code entered twice),
// customer C01 "ร้านสมใจ", and a customer A01 and an animal C01 whose names
// must never show.
//   VM013000001 receipt of S01 on 10/03/2567, discount 3: 2 x 25.50 of
//       'ยาถ่าย "พิเศษ", ชนิดเม็ด' (price 51.00) and 10 x 10.00 (price 100.00).
//   VM013000002 receipt of S02 on 12/03/2567, discount 2: 1 x 40.00 and
//       4 x 5.00 at 10 % (price 18.00).
//   VM014000003 receipt of S01 in the value added series: 1 x 100.00, tax 7.00.
bool SeedListingMonth(TempClinic& clinic);

// A line of a visit or counter sale; `values` replace any column.
bool InsertSaleLine(TempClinic& clinic, const QString& servNo, const QString& descrip, double qty,
                    double price, double sum, double total, const QVariantMap& values = {});
// A line of a stock receipt.
bool InsertReceiptLine(TempClinic& clinic, const QString& invNo, const QString& name, double qty,
                       double price, double discount, double amount, double tax);

} // namespace velmora::test
