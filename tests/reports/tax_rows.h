#pragma once

#include "support/temp_clinic.h"

#include <QString>

namespace velmora::test {

// A stock receipt of the tax reports: the fifth character of the number is its
// tax system ("3" flat rate, "4" value added tax).
bool InsertTaxReceipt(TempClinic& clinic, const QString& invNo, const QString& invDate,
                      double total, double tax, const QString& supplier = QStringLiteral("ร้านยาดี"));
// A visit or counter-sale ticket of the sales tax report: `total` with its tax
// `stax`; the fifth character of the number is "1" flat rate or "2" VAT.
bool InsertTaxTicket(TempClinic& clinic, const QString& servNo, const QString& servDate,
                     double total, double stax, const QString& typeBusiness = QStringLiteral("1"));

} // namespace velmora::test
