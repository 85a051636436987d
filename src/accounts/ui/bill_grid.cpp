/*
 * Builds and fills the read-only, single-row-select tables of the bill windows. MakeBillGrid
 * stores the list of right-aligned columns as a property on the grid, and FillBillGrid reads it
 * back. A grid must therefore come from MakeBillGrid for its alignment to apply.
 */
#include "accounts/ui/bill_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

namespace {
const char* const kRightAligned = "rightAlignedColumns";
}

QTableWidget* MakeBillGrid(const QString& objectName, const QStringList& captions,
                           const QList<int>& rightAligned, QWidget* parent) {
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setProperty(kRightAligned, QVariant::fromValue(rightAligned));
    return grid;
}

void FillBillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    const QList<int> right = grid->property(kRightAligned).value<QList<int>>();
    {
        // Signals stay off while the rows are rebuilt, so connected slots never see a half-filled
        // grid.
        const QSignalBlocker block(grid);
        grid->clearContents();
        grid->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < grid->columnCount() && c < rows.at(r).size(); ++c) {
                auto* item = new QTableWidgetItem(rows.at(r).at(c));
                if (right.contains(c))
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
        // Every column but the last is fitted to its text; the last one stretches to the width.
        for (int c = 0; c + 1 < grid->columnCount(); ++c)
            grid->resizeColumnToContents(c);
        // Clearing the current cell inside the block makes the later select of row 0 a real
        // change, so it emits even when row 0 was current before.
        grid->setCurrentCell(-1, -1);
    }
    if (!rows.isEmpty())
        grid->selectRow(0);
}

int CurrentBillRow(const QTableWidget* grid) {
    // An empty grid gives -1.
    return grid->rowCount() > 0 ? grid->currentRow() : -1;
}

} // namespace velmora
