#pragma once

#include "common/ui/window_registry.h"

namespace velmora {

// Adds the receivables and payables windows under their menu entries.
void AddAccountsWindows(WindowRegistry& registry);

} // namespace velmora
