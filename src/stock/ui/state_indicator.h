#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velmora {

// The state of the receipt header or of its line panel.
enum class EditState { Normal, Add, Edit };

// A small round light: yellow normal, blue add, green edit. Its "state"
// property says "normal", "add" or "edit".
QLabel* MakeStateIndicator(const QString& objectName, QWidget* parent);
void SetStateIndicator(QLabel* indicator, EditState state);

} // namespace velmora
