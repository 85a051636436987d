/*
 * Specializes the lookup window with the price list config, adds print and export buttons that act
 * on the selection, and places the window when it is first shown. Both actions return at once on
 * an empty selection.
 */
#include "registers/ui/price_list_window.h"

#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "registers/price_list.h"

#include <QPushButton>

namespace velmora {

PriceListWindow::PriceListWindow(AppContext& ctx, QWidget* parent)
    : LookupListWindow(ctx, PriceListConfig(), parent) {
    setObjectName(QStringLiteral("Tfind_product_code"));
    setWindowTitle(QStringLiteral(" ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์"));
    connect(addSelectionButton(QStringLiteral("พิมพ์"), QStringLiteral("printButton")),
            &QPushButton::clicked, this, &PriceListWindow::print);
    connect(addSelectionButton(QStringLiteral("Export ข้อมูล"), QStringLiteral("exportButton")),
            &QPushButton::clicked, this, &PriceListWindow::exportList);
    PlaceOnFirstShow(this, 5, 15);
}

void PriceListWindow::print() {
    if (!list().isEmpty())
        preview(PriceListDocument(list()));
}

void PriceListWindow::exportList() {
    if (list().isEmpty())
        return;
    // Writes the export to the session's data file. A failure shows the failure report and stops
    // there. A success shows the done message, followed by the change note when there is one.
    const ExportResult result =
        ExportPriceList(list(), ctx().session.dataFile(kPriceListExportFile));
    if (!result.ok) {
        ShowExportFailure(ctx().dialogs, ctx().db, result);
        return;
    }
    ctx().dialogs.information(kPriceListExportDone);
    if (!result.changeNote().isEmpty())
        ctx().dialogs.warning(result.changeNote());
}

} // namespace velmora
