#pragma once

#include "support/temp_clinic.h"

#include <QString>
#include <QVariantMap>

namespace velmora::test {

// A treatment visit (type "1") as the visit window stores it; `values`
// replace any column (a counter sale sets type_business "2").
bool InsertVisit(TempClinic& clinic, const QString& servNo, const QString& servDate, double total,
                 const QVariantMap& values = {});

} // namespace velmora::test
