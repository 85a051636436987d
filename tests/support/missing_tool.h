#pragma once

#include <QString>
#include <QTest>

namespace velmora::test {

// Whether the tests run under CI (CI=true), where every tool they use is
// installed: a missing one there is a fault of the set-up, not a reason to skip.
bool UnderCi();

} // namespace velmora::test

// Ends the test for a missing tool: a skip, or a failure under CI. Checks that
// do not need the tool go before it.
#define VELMORA_MISSING_TOOL(why)                                                                  \
    do {                                                                                           \
        const QString why_ = (why);                                                                \
        if (velmora::test::UnderCi())                                                              \
            QFAIL(qPrintable(why_));                                                               \
        QSKIP(qPrintable(why_));                                                                   \
    } while (false)
