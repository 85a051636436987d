#pragma once

#include "support/temp_clinic.h"
#include "support/ticket_window_input.h"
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

} // namespace velmora::test
