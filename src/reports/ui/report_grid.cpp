#include "reports/ui/report_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

QTableWidget* MakeReportGrid(const QString& objectName, const QStringList& captions,
                             QWidget* parent) {
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace velmora
