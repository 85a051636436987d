#pragma once

#include <QString>

namespace velmora {

// What the cash page makes of the amount received against the amount due.
struct CashTender {
    bool accepted = false;
    double change = 0; // received − due, in whole satang
};

// The amount typed in "รับมา" against the amount due. Refused when the text
// is no amount (ReadNumber), is negative, or is below the due. Both are taken
// to the satang as the page shows them, so paying exactly the shown due is
// never short by a binary fraction (0.1 + 0.2 is not 0.30 in a double).
CashTender TenderCash(double due, const QString& received);

// Whether taking money opens the drawer: the working settings name a drawer
// port (COM1..COM8, not "0") and the user's level is 1, 2, 3 or 5.
bool DrawerOpensFor(const QString& comPort, int userLevel);

namespace cash_text {
inline const QString kWrongPayment = QString::fromUtf8("จำนวนเงินที่ชำระไม่ถูกต้อง...");
} // namespace cash_text

} // namespace velmora
