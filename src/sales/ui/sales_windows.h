#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// The counter sale's windows, by menu entry id.
void AddSalesWindows(WindowRegistry& registry);

} // namespace velmora
