/*
 * Finds a named child widget of a given type for window tests, warning when none exists.
 */
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/widget_input.h"

namespace velmora::test {

template <typename T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no widget %s", name);
    return found;
}

} // namespace velmora::test
