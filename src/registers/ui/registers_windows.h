#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the register windows (customers, animals, animal kinds, ...).
void AddRegistersWindows(WindowRegistry& registry);

} // namespace velmora
