#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the stock receiving window under its menu entry.
void AddStockWindows(WindowRegistry& registry);

} // namespace velmora
