#pragma once

#include "common/ui/window_helpers.h"

#include "stock/receipt_store.h"

#include <QList>
#include <QStringList>

class QEvent;
class QTableWidget;
class QWidget;

namespace velmora {

// A read-only grid whose rows are picked whole: the lists of the receiving
// window and its pages.
QTableWidget* MakeGrid(const QString& objectName, const QStringList& captions, QWidget* parent);

// Fills the grid with rows of texts, one list per row, and stands on no row.
void FillGrid(QTableWidget* grid, const QList<QStringList>& rows);
QList<QStringList> GridRows(const QList<ListRow>& rows);

// The first row whose text in `column` begins with `text` (or equals it with
// `whole`); -1 when none. Both compare with `sensitivity`.
int FindGridRow(const QTableWidget* grid, int column, const QString& text,
                Qt::CaseSensitivity sensitivity, bool whole = false);
// Stands on the row and shows it; nothing for -1.
void ShowGridRow(QTableWidget* grid, int row);

} // namespace velmora

namespace velmora {

// A number as a box shows it for typing over: plain decimals, no grouping,
// no trailing zeros ("2", "12.5", "1234567.25").
QString NumberBoxText(double value);

} // namespace velmora
