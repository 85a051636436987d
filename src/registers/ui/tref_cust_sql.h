#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The customer register " ทะเบียนลูกค้า".
class TRef_Cust_Sql : public RegisterWindow {
    Q_OBJECT
public:
    explicit TRef_Cust_Sql(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
