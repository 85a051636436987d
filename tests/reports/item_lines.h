#pragma once

#include "support/temp_clinic.h"

#include <QString>

namespace velmora::test {

// A ticket line of an item group, as the visit and the counter sale store it.
bool InsertItemLine(TempClinic& clinic, const QString& servNo, const QString& sprNo,
                    const QString& group, double qty, double sum);

} // namespace velmora::test
