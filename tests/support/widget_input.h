#pragma once

#include <QString>
#include <QWidget>

// Every file that clicks through these helpers treats an ignored
// [[nodiscard]] result as an error.
#pragma GCC diagnostic error "-Wunused-result"

namespace velmora::test {

// Types as a user would, one key press per character: Thai letters arrive as
// key presses carrying their text, the way an input method hands them over
// (QTest::keyClicks takes Latin-1 only). `replace` selects the box's text first.
void TypeText(QWidget* box, const QString& text, bool replace = true);
// Left click on the window's button of that name; false (and a warning) when it is
// missing, disabled or hidden, as a user could not click it. A caller that
// ignores the answer does not compile (below), so a refused click can never
// pass for one that happened.
[[nodiscard]] bool ClickButton(QWidget* window, const QString& objectName);
// Enter in a box.
void PressEnter(QWidget* box);

// The window's widget of that name and type; null (and a warning) when missing.
template <typename T> T* Child(QWidget* window, const char* objectName) {
    T* found = window->findChild<T*>(QString::fromLatin1(objectName));
    if (!found)
        qWarning("no widget %s", objectName);
    return found;
}
// Whether the window's button of that name is enabled; false (and a warning) when missing.
bool IsEnabled(QWidget* window, const char* objectName);

} // namespace velmora::test
