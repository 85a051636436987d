#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the barcode label window under its menu entry.
void AddLabelsWindows(WindowRegistry& registry);

} // namespace velmora
