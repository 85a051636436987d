/*
 * Builds the usage-text register window from the shared register window and the usage-text
 * configuration, then sets its object name and title.
 */
#include "registers/ui/usage_text_window.h"

#include "registers/product_register.h"

namespace velmora {

UsageTextWindow::UsageTextWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, UsageTextRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_How"));
    setWindowTitle(QStringLiteral(" วิธีใช้งาน"));
}

} // namespace velmora
