#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// The treatment menu's windows, by menu entry id.
void AddTreatmentWindows(WindowRegistry& registry);

} // namespace velmora
