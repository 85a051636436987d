/*
 * The doctor register window. Its boxes, checks and search all come from DoctorRegisterConfig;
 * only its object name and title are set here.
 */
#include "registers/ui/doctor_window.h"

#include "registers/staff_register.h"

namespace velmora {

DoctorWindow::DoctorWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, DoctorRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Maker_Sql"));
    setWindowTitle(QStringLiteral(" ทะเบียนแพทย์ - พนักงาน"));
}

} // namespace velmora
