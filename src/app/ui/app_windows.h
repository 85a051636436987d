#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the windows of this area (login, settings, database tools, About).
void AddAppWindows(WindowRegistry& registry);

} // namespace velmora
