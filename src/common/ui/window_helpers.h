#pragma once

#include <QList>
#include <QString>

class QWidget;

class QEvent;

namespace velmora {

// Enter in each widget of `order` moves the cursor to the next one; with
// `wrap` the last one leads back to the first.
void MoveFocusOnEnter(const QList<QWidget*>& order, bool wrap = false);

// Puts the window's frame in the main window's work area at (left, top) and
// sizes it to its content the first time it is shown there. Afterwards the
// user places it.
void PlaceOnFirstShow(QWidget* window, int top, int left);
// The same, in the middle of the main window's work area.
void CentreOnFirstShow(QWidget* window);

// Grows or shrinks the window's frame to its content (after a panel appeared).
void FitWindowFrame(QWidget* window);

// Closes the window together with the frame the main window gave it.
void CloseWindowFrame(QWidget* window);

// Whether the event is a press of Enter (either key).
bool IsEnterPress(const QEvent* event);

// Shows or hides a box's typing: read-only boxes keep their text selectable.
void SetBoxesWritable(const QList<QWidget*>& boxes, bool writable);

} // namespace velmora
