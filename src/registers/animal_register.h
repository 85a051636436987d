#pragma once

#include "registers/register_types.h"

namespace velmora {

// The animal register `AnimalWindow`: table `cust_animal`.
RegisterConfig AnimalRegisterConfig();

// The animal-kind register `AnimalKindWindow`: the list `type_animal`.
RegisterConfig AnimalKindRegisterConfig();

} // namespace velmora
