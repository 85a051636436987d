/*
 * Creates the read-only grids whose rows are picked whole, and fills a list register's grid from
 * its editor, one column per field, with the editor's current row selected.
 */
#include "registers/ui/rows_table.h"

#include "registers/register_editor.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

QTableWidget* MakeRowsTable(const QString& objectName, const QStringList& captions,
                            QWidget* parent) {
    auto* table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(captions);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void FillListTable(QTableWidget* table, const RegisterEditor& editor) {
    // The table's signals are blocked while refilling, so setRowCount and selectRow do not emit
    // currentCellChanged and move the editor.
    const QSignalBlocker block(table);
    const RegisterConfig& c = editor.config();
    table->setRowCount(editor.rowCount());
    for (int r = 0; r < editor.rowCount(); ++r)
        for (int col = 0; col < c.fields.size(); ++col)
            table->setItem(r, col,
                           new QTableWidgetItem(editor.row(r).value(c.fields.at(col).column)));
    // Whole texts in the first columns; the last one takes the rest.
    for (int col = 0; col + 1 < table->columnCount(); ++col)
        table->resizeColumnToContents(col);
    // An empty register selects nothing.
    if (editor.hasRow())
        table->selectRow(editor.currentRow());
}

} // namespace velmora
