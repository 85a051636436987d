#include "registers/ui/register_windows.h"

namespace velmora {

void RegisterRegisterWindows(WindowRegistry& registry) { Q_UNUSED(registry); }

} // namespace velmora
