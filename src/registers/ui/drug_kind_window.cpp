/*
 * The drug kind register window. Its list and box come from DrugKindRegisterConfig; only its
 * object name and title are set here.
 */
#include "registers/ui/drug_kind_window.h"

#include "registers/product_register.h"

namespace velmora {

DrugKindWindow::DrugKindWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, DrugKindRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Type_Sql"));
    setWindowTitle(QStringLiteral(" ประเภท  "));
}

} // namespace velmora
