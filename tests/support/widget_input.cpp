/*
 * Drives widgets the way a user would for the window tests: typing key by key, clicking only
 * buttons a user could reach, pressing Enter, and asking whether a named widget is enabled.
 * ClickButton refuses and warns instead of clicking a missing, disabled or hidden button.
 * IsEnabled goes through Child, so a missing widget gives false and a warning.
 */
#include "widget_input.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace velmora::test {

void TypeText(QWidget* box, const QString& text, bool replace) {
    QWidget* target = box;
    // An editable combo box takes its text through its line edit, so the keys are sent there and
    // not to the combo itself.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        target = combo->lineEdit();
    // Ctrl+A selects the old text so the first typed character overwrites it; with empty text no
    // character follows, so Delete clears the selection instead.
    if (replace)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (replace && text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

bool ClickButton(QWidget* window, const QString& objectName) {
    auto* button = window->findChild<QPushButton*>(objectName);
    if (!button) {
        qWarning("no button %s", qPrintable(objectName));
        return false;
    }
    // A user cannot click a button that is greyed out or not on the screen:
    // a test that does so asks for something the window does not offer.
    if (!button->isEnabled() || !button->isVisible()) {
        qWarning("button %s is %s", qPrintable(objectName),
                 button->isEnabled() ? "hidden" : "disabled");
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void PressEnter(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Return);
}

bool IsEnabled(QWidget* window, const char* objectName) {
    QWidget* w = Child<QWidget>(window, objectName);
    return w && w->isEnabled();
}

} // namespace velmora::test
