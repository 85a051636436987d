/*
 * The animal kind register window. Its list, box and checks all come from
 * AnimalKindRegisterConfig; only its object name and title are set here.
 */
#include "registers/ui/animal_kind_window.h"

#include "registers/animal_register.h"

namespace velmora {

AnimalKindWindow::AnimalKindWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, AnimalKindRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Type_Animal"));
    setWindowTitle(QStringLiteral(" ประเภทสัตว์  "));
}

} // namespace velmora
