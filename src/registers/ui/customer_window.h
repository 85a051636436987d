#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The customer register " ทะเบียนลูกค้า".
class CustomerWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit CustomerWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
