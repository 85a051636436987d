#pragma once

#include "support/temp_clinic.h"

#include <QString>
#include <QVariantMap>

namespace velmora::test {

// What a ticket window needs in a test clinic: the tax system, buyers,
// sellers, diseases and saved tickets with their lines. Products and stock
// lines are in product_rows.h.

// The working settings' tax system: "0" flat-rate tax, "1" value added tax.
bool SetTaxSystem(TempClinic& clinic, const QString& fPer1);

// An animal of the register with its owner, a cash payment term and empty
// details; `values` replace any column.
bool InsertAnimal(TempClinic& clinic, const QString& code, const QString& name,
                  const QString& owner, const QVariantMap& values = {});
// A customer of the register with its identity number, a cash payment term
// and empty details; `values` replace any column.
bool InsertCustomer(TempClinic& clinic, const QString& code, const QString& name,
                    const QString& card, const QVariantMap& values = {});
bool InsertDoctor(TempClinic& clinic, const QString& code, const QString& name,
                  double commission = 0);
bool InsertEmployee(TempClinic& clinic, const QString& code, const QString& name,
                    double commission = 0);
bool InsertDisease(TempClinic& clinic, const QString& name, const QString& group);

// A saved ticket (`service` row) as the header save writes it: today's
// date, no lines, no discount; `values` replace any column.
bool InsertTicket(TempClinic& clinic, const QString& servNo, const QString& typeBusiness,
                  const QString& custNo, const QString& custName, const QVariantMap& values = {});
// A line of a ticket not counted against stock; `values` replace any column
// ("line_group" for the group column).
bool InsertTicketLine(TempClinic& clinic, const QString& servNo, const QString& code, double qty,
                      double price, const QVariantMap& values = {});

// The ticket's stored sum, VAT and total brought in line with its lines, as
// a line save leaves them: sum and stax add up the lines' sum and tax, and
// total = sum + stax − sdisc. InsertTicketLine leaves them as they were.
bool StoreTicketTotals(TempClinic& clinic, const QString& servNo);

// One column of the ticket of that number; an invalid QVariant when absent.
QVariant TicketColumn(TempClinic& clinic, const QString& servNo, const QString& column);

} // namespace velmora::test
