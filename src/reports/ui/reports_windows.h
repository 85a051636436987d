#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Registers the report windows under their menu entries.
void AddReportsWindows(WindowRegistry& registry);

} // namespace velmora
