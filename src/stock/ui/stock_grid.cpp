/*
 * Builds and drives the read-only tables of the stock windows and formats numbers for their boxes.
 * Rows are written as plain text with the table's signals blocked, found by prefix or whole text
 * in one column, and shown by selecting and scrolling to them. NumberBoxText strips trailing zeros
 * from a four-decimal rendering.
 */
#include "stock/ui/stock_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace velmora {

QTableWidget* MakeGrid(const QString& objectName, const QStringList& captions, QWidget* parent) {
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void FillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    // Blocked so that cell and selection signals do not fire while the rows are rebuilt; the grid
    // ends with no current cell.
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < grid->columnCount() && c < rows.at(r).size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    // Every column but the last fits its contents; the last one stretches to the grid's width.
    for (int c = 0; c + 1 < grid->columnCount(); ++c)
        grid->resizeColumnToContents(c);
    grid->setCurrentCell(-1, -1);
}

QList<QStringList> GridRows(const QList<ListRow>& rows) {
    QList<QStringList> out;
    for (const ListRow& r : rows)
        out.append({r.key, r.second, r.third});
    return out;
}

// Returns the first matching row, or -1 when none matches; a cell without an item counts as empty
// text, and an empty search text matches row 0.
int FindGridRow(const QTableWidget* grid, int column, const QString& text,
                Qt::CaseSensitivity sensitivity, bool whole) {
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        const QString value = item ? item->text() : QString();
        if (whole ? value.compare(text, sensitivity) == 0 : value.startsWith(text, sensitivity))
            return r;
    }
    return -1;
}

// Out-of-range rows, including the -1 of a failed search, leave the grid unchanged.
void ShowGridRow(QTableWidget* grid, int row) {
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setCurrentCell(row, 0);
    grid->selectRow(row);
    grid->scrollToItem(grid->item(row, 0));
}

} // namespace velmora

namespace velmora {

// Renders four decimals, then drops trailing zeros and a bare point: 2.5 gives "2.5000" and then
// "2.5", 3 gives "3.0000", "3." and then "3", and -0.00001 gives "-0.0000", "-0." and "-0", which
// is turned into "0".
QString NumberBoxText(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace velmora
