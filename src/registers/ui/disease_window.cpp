#include "registers/ui/disease_window.h"

#include "registers/disease_register.h"

#include <QTableWidget>

namespace velmora {

DiseaseWindow::DiseaseWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, DiseaseRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Sickness"));
    setWindowTitle(QStringLiteral(" ทะเบียนโรค"));
}

void DiseaseWindow::rowSaved() {
    // The next disease is picked in the list, not typed.
    rowsTable()->setFocus(Qt::OtherFocusReason);
}

} // namespace velmora
