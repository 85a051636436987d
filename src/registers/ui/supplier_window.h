#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The supplier register " ทะเบียนผู้ขาย"; stock receiving and payables name their supplier from here.
class SupplierWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit SupplierWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
