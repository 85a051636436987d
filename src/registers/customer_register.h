#pragma once

#include "registers/register_types.h"

namespace velmora {

// The customer register `TRef_Cust_Sql`: table `customer`.
RegisterConfig CustomerRegisterConfig();

} // namespace velmora
