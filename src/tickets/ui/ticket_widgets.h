#pragma once

#include "common/ui/window_helpers.h"

#include <QString>

class QAbstractItemModel;
class QBoxLayout;
class QEvent;
class QGridLayout;
class QImage;
class QLabel;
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

// The picture fitted into the label, keeping its shape; an empty label for a
// null image (a picture file that would not load).
void ShowScaledPicture(QLabel* label, const QImage& image);

// A caption and its box in a ticket header laid out in caption/box pairs of
// three grid columns each: `pair` counts the pairs from the left, `beside`
// stands at the box's right (a search button) and the box spans `span` pairs.
void AddCaptionedBox(QGridLayout* grid, int row, int pair, const QString& caption, QWidget* box,
                     QWidget* beside = nullptr, int span = 1);

} // namespace velmora
