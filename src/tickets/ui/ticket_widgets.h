#pragma once

#include "common/ui/window_helpers.h"

#include <QString>

class QAbstractItemModel;
class QBoxLayout;
class QEvent;
class QPushButton;
class QTableView;
class QWidget;

namespace velmora {

// Widgets the ticket pages share.

// A read-only grid over `model` whose rows are picked whole, one at a time:
// the lists of the ticket pages.
QTableView* MakeRowsView(const QString& objectName, QAbstractItemModel* model, QWidget* parent);

// The button that leaves a page ("กลับ", "ปิด"), alone at the right of a row
// added to the page's layout; Enter on it presses it.
QPushButton* AddLeaveButton(QBoxLayout* layout, const QString& caption, const QString& objectName,
                            QWidget* parent);

// A narrow button beside a box ("...", "?", ">>", "R").
QPushButton* MakeSmallButton(const QString& caption, const QString& objectName, QWidget* parent);

} // namespace velmora
