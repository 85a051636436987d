#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The usage texts " วิธีใช้งาน": a list of texts over one box, offered as
// the doses of a product.
class UsageTextWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit UsageTextWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
