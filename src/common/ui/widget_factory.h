#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora {

// The small widgets every window makes, named so tests and users reach them.

// A push button; `enterPresses` lets Enter on the focused button press it.
QPushButton* MakeButton(const QString& caption, const QString& objectName, QWidget* parent,
                        bool enterPresses = false);

// A line edit taking at most `maxLength` characters (0: no limit of its own),
// cut on whole characters as LimitToColumn does.
QLineEdit* MakeLineEdit(const QString& objectName, QWidget* parent, int maxLength = 0);

// A line edit that hides its typing.
QLineEdit* MakePasswordEdit(const QString& objectName, QWidget* parent, int maxLength = 0);

// A fixed drop-down of `items`.
QComboBox* MakeCombo(const QString& objectName, const QStringList& items, QWidget* parent);

} // namespace velmora
