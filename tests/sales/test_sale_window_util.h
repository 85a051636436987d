#pragma once

#include "sales/ui/sale_window.h"
#include "support/temp_clinic.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::test {

// A clinic for the counter sale, a user of level 1 logged in: two employees
// (สมใจ with a 5 % commission first, มานี with none) and three customers:
// C001 ร้านเพ็ทช็อป on 30 days' credit with every detail filled, C002
// คุณสมศักดิ์ and C003 คุณสมหญิง paying cash, whose identity numbers share
// their first seven digits (C003's sorts first).
void SeedSaleClinic(TempClinic& clinic);

// The customers' identity numbers.
inline const QString kCard1 = QStringLiteral("3100500123456");
inline const QString kCard2 = QStringLiteral("1100400555001");
inline const QString kCard3 = QStringLiteral("1100400222002");

// Saved sales of the customer C002 under these numbers.
void SeedSales(TempClinic& clinic, const QStringList& numbers);

// A counter sale window over the clinic, shown.
std::unique_ptr<SaleWindow> OpenSaleWindow(TempClinic& clinic);

// Adds a sale: "เ&พิ่ม", the customer found by code and taken, saved. The
// series must have its first number (the counter set, or an answer queued).
void AddSale(QWidget* window, const QString& customerCode);

} // namespace velmora::test
