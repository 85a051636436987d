#pragma once

#include "support/temp_clinic.h"
#include "treatment/ui/visit_window.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::test {

// A clinic with two doctors (the first with a 20 % commission), three
// animals and two diseases, a user of level 1 logged in.
void SeedVisitClinic(TempClinic& clinic);

// Saved visits of the animal A001 ("โบ้") under these numbers.
void SeedVisits(TempClinic& clinic, const QStringList& numbers);

// A visit window over the clinic, shown.
std::unique_ptr<VisitWindow> OpenVisitWindow(TempClinic& clinic);

// The voucher number the window shows.
QString ShownNumber(QWidget* window);

// Adds a line through the line panel: the product found by its code, the
// quantity typed, saved. The panel stays open when the save is refused.
void AddLine(QWidget* window, const QString& code, const QString& qty);

} // namespace velmora::test
