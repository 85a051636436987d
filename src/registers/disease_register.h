#pragma once

#include "registers/register_types.h"

namespace velmora {

// The disease register `DiseaseWindow`: the list `sickness`.
RegisterConfig DiseaseRegisterConfig();

} // namespace velmora
