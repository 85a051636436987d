#pragma once

#include "registers/register_types.h"

namespace velmora {

// The customer register `CustomerWindow`: table `customer`.
RegisterConfig CustomerRegisterConfig();

} // namespace velmora
