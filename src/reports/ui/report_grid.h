#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTableView;
class QTableWidget;
class QWidget;

namespace velmora {

// A read-only grid of whole rows with these captions, for the record searches.
QTableWidget* MakeReportGrid(const QString& objectName, const QStringList& captions,
                             QWidget* parent);

// Widens each column to its caption and the first rows' texts, so names show
// whole, but never past a width that would push the others out of sight.
void FitReportColumns(QTableView* grid);

// Replaces the grid's rows with these texts, the amount columns right-aligned,
// and puts the cursor on the first row.
void FillReportGrid(QTableWidget* grid, const QList<QStringList>& rows,
                    const QList<int>& amountColumns = {});

} // namespace velmora
