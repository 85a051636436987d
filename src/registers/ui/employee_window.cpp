/*
 * The employee register window. Its boxes, checks and search all come from EmployeeRegisterConfig;
 * only its object name and title are set here.
 */
#include "registers/ui/employee_window.h"

#include "registers/staff_register.h"

namespace velmora {

EmployeeWindow::EmployeeWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, EmployeeRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Sale_Sql"));
    setWindowTitle(QStringLiteral(" ทะเบียนพนักงาน"));
}

} // namespace velmora
