#pragma once

#include "registers/register_types.h"

namespace velmora {

// The doctor register `DoctorWindow`: table `maker`.
RegisterConfig DoctorRegisterConfig();

// The employee register `EmployeeWindow`: table `sale`.
RegisterConfig EmployeeRegisterConfig();

// The search of the doctor, employee and supplier registers: by code or by
// name (chosen when the panel opens), straight to the row without a list.
SearchConfig CodeOrNameSearch(const QString& codeColumn, const QString& nameColumn);

} // namespace velmora
