#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace velmora {

// A read-only list of the bill windows: rows are picked whole; the columns
// whose index is in `rightAligned` hold amounts.
QTableWidget* MakeBillGrid(const QString& objectName, const QStringList& captions,
                           const QList<int>& rightAligned, QWidget* parent);

// Replaces the rows without a signal and stands on the first row, if any,
// which then signals once as a move would.
void FillBillGrid(QTableWidget* grid, const QList<QStringList>& rows);

// The row the grid stands on; -1 when none.
int CurrentBillRow(const QTableWidget* grid);

} // namespace velmora
