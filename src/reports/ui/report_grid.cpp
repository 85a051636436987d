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

void FitReportColumns(QTableView* grid) {
    // An empty result keeps the widths the last one gave.
    if (!grid->model() || grid->model()->rowCount() == 0)
        return;
    // Measuring every row of a year's result would cost more than filling it.
    constexpr int kRowsMeasured = 200;
    constexpr int kWidestColumn = 320;
    QHeaderView* header = grid->horizontalHeader();
    header->setResizeContentsPrecision(kRowsMeasured);
    grid->resizeColumnsToContents();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > kWidestColumn)
            header->resizeSection(c, kWidestColumn);
    // The last column takes what room is left again.
    if (header->stretchLastSection()) {
        header->setStretchLastSection(false);
        header->setStretchLastSection(true);
    }
}

void FillReportGrid(QTableWidget* grid, const QList<QStringList>& rows,
                    const QList<int>& amountColumns) {
    // The grid stays still while it is filled, so a long selection does not
    // repaint row by row.
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).at(c));
            if (amountColumns.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    FitReportColumns(grid);
    if (!rows.isEmpty())
        grid->setCurrentCell(0, 0);
    grid->setUpdatesEnabled(true);
}

} // namespace velmora
