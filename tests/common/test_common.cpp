/*
 * Defines Be, which subtracts 543 from the Buddhist-era year, and the runner without a GUI.
 */
#include "test_common.h"

#include <QTest>

QDate Be(const char* text) {
    const QString t = QString::fromLatin1(text);
    return QDate(t.mid(6, 4).toInt() - 543, t.mid(3, 2).toInt(), t.left(2).toInt());
}

QTEST_GUILESS_MAIN(TestCommon)
