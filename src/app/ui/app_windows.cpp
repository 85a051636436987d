#include "app/ui/app_windows.h"

namespace velmora {

void RegisterAppWindows(WindowRegistry& registry) {
    Q_UNUSED(registry);
}

} // namespace velmora
