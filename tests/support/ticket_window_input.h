#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::test {

// What the window tests of the visit and the counter sale do and read on
// the ticket window they share.

// The voucher number the window shows.
QString ShownNumber(QWidget* window);

// Every voucher number the navigator reaches, from the first.
QStringList Browsed(QWidget* window);

// Adds a line through the line panel: the product found by its code, the
// quantity typed, saved. The panel stays open when the save is refused.
void AddLine(QWidget* window, const QString& code, const QString& qty);

// The texts of one column of the lines grid.
QStringList GridColumn(QWidget* window, int column);

// A click on a line of the lines grid, as the drug labels take it.
void ClickLine(QWidget* window, int row);

} // namespace velmora::test
