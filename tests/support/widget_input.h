#pragma once

#include <QString>

class QWidget;

namespace velmora::test {

// Types as a user would, one key press per character: Thai letters arrive as
// key presses carrying their text, the way an input method hands them over
// (QTest::keyClicks takes Latin-1 only). `replace` selects the box's text first.
void TypeText(QWidget* box, const QString& text, bool replace = true);
// Left click on the window's button of that name; false (and a warning) when missing.
bool ClickButton(QWidget* window, const QString& objectName);
// Enter in a box.
void PressEnter(QWidget* box);

} // namespace velmora::test
