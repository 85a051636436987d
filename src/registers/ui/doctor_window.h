#pragma once

#include "registers/ui/register_window.h"

namespace velmora {

// The doctor register " ทะเบียนแพทย์ - พนักงาน"; a visit takes its doctor and the doctor's share from
// here.
class DoctorWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit DoctorWindow(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace velmora
