#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the cash drawer window under both of its menu entries.
void AddDevicesWindows(WindowRegistry& registry);

} // namespace velmora
