#pragma once

#include "registers/register_types.h"

namespace velmora {

// The supplier register `SupplierWindow`: table `supply`, laid out like `customer`.
RegisterConfig SupplierRegisterConfig();

} // namespace velmora
