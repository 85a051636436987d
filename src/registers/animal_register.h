#pragma once

#include "registers/register_types.h"

namespace velmora {

// The animal register `TRef_Cust_Animal`: table `cust_animal`.
RegisterConfig AnimalRegisterConfig();

// The animal-kind register `TRef_Type_Animal`: the list `type_animal`.
RegisterConfig AnimalKindRegisterConfig();

} // namespace velmora
