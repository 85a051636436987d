#pragma once

#include "app/ui/window_registry.h"

namespace velmora {

// Adds the windows of this area (login, settings, database tools, About).
void RegisterAppWindows(WindowRegistry& registry);

} // namespace velmora
