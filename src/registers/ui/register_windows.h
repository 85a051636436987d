#pragma once

#include "app/ui/window_registry.h"

namespace velmora {

// Adds the register windows (customers, animals, animal kinds, ...).
void RegisterRegisterWindows(WindowRegistry& registry);

} // namespace velmora
