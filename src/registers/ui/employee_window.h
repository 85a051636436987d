#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The employee register " ทะเบียนพนักงาน"; stock receiving names its employee from here.
class EmployeeWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit EmployeeWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
