#include "test_common.h"

#include "common/money4.h"
#include "common/number_mask.h"

#include <QTest>
#include <limits>

using velmora::FormatMask;
using velmora::Money4;

void TestCommon::money4SumsExactly() {
    Money4 sum;
    for (int i = 0; i < 30; ++i)
        sum += 0.10;
    QCOMPARE(sum, Money4::fromUnits(30000));
    QCOMPARE(sum.toDouble(), 3.0);
}

void TestCommon::money4FromDouble_data() {
    QTest::addColumn<double>("baht");
    QTest::addColumn<qint64>("units");

    QTest::newRow("half, odd below: up to even") << 0.00015 << qint64(2);
    QTest::newRow("half, even below: stays") << 0.00025 << qint64(2);
    QTest::newRow("half of the first unit") << 0.00005 << qint64(0);
    QTest::newRow("negative half to even") << -0.00015 << qint64(-2);
    QTest::newRow("negative half, odd below") << -0.00035 << qint64(-4);
    QTest::newRow("above half") << 1.23456 << qint64(12346);
    QTest::newRow("below half") << 1.23454 << qint64(12345);
    QTest::newRow("a trace above half is no tie") << 0.000251 << qint64(3);
    QTest::newRow("four decimals exact") << 1234567.8901 << qint64(12345678901);
    QTest::newRow("binary noise dropped") << 1.15 * 3 << qint64(34500);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("beyond 64 bits saturates") << 1e300 << std::numeric_limits<qint64>::max();
}

void TestCommon::money4FromDouble() {
    QFETCH(double, baht);
    QFETCH(qint64, units);
    QCOMPARE(Money4::fromDouble(baht).units(), units);
}

void TestCommon::formatMask_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    // The masks of our documents and reports.
    QTest::newRow("leading zero kept") << 5.0 << "##,###,#00.00"
                                       << "05.00";
    QTest::newRow("two places") << 7.5 << "###,###,##0.00"
                                << "7.50";
    QTest::newRow("zero") << 0.0 << "###,###,##0.00"
                          << "0.00";
    QTest::newRow("negative grouped") << -1234.5 << "##,###,##0.00"
                                      << "-1,234.50";
    QTest::newRow("millions") << 12345678.9 << "##,###,##0.00"
                              << "12,345,678.90";
    QTest::newRow("wider than the mask") << 1234567890.5 << "##,###,##0.00"
                                         << "1,234,567,890.50";
    QTest::newRow("no grouping") << 1234567.5 << "########0.00"
                                 << "1234567.50";
    QTest::newRow("integer grouped") << 1234567.0 << "#,##0"
                                     << "1,234,567";
    QTest::newRow("integer zero") << 0.0 << "#,##0"
                                  << "0";
    QTest::newRow("one digit") << 7.0 << "0"
                               << "7";
    QTest::newRow("one digit, wide value") << 123456.0 << "0"
                                           << "123456";

    // Half away from zero, on the decimal digits the user typed.
    QTest::newRow("2.675 up") << 2.675 << "0.00"
                              << "2.68";
    QTest::newRow("-2.675 away") << -2.675 << "0.00"
                                 << "-2.68";
    QTest::newRow("1.005 up") << 1.005 << "##,###,##0.00"
                              << "1.01";
    QTest::newRow("0.125 up, not to even") << 0.125 << "0.00"
                                           << "0.13";
    QTest::newRow("integer half up") << 2.5 << "0"
                                     << "3";
    QTest::newRow("integer half away, negative") << -2.5 << "0"
                                                 << "-3";
    QTest::newRow("carry into grouping") << 999.5 << "#,##0"
                                         << "1,000";
    QTest::newRow("negative carry") << -999999.995 << "##,###,##0.00"
                                    << "-1,000,000.00";
    QTest::newRow("noise of 1.15 * 3") << 1.15 * 3 << "0.0"
                                       << "3.5";
    QTest::newRow("negative rounds to zero: no sign") << -0.004 << "0.00"
                                                      << "0.00";
    QTest::newRow("large value") << 987654321012.34 << "###,###,##0.00"
                                 << "987,654,321,012.34";

    // '#' after the point: trailing zeros and an empty integer part are not shown.
    QTest::newRow("##.# rounds") << 5.25 << "##.#"
                                 << "5.3";
    QTest::newRow("##.# whole") << 36.04 << "##.#"
                                << "36";
    QTest::newRow("##.# below one") << 0.5 << "##.#"
                                    << ".5";
    QTest::newRow("##.# wide") << 123456.78 << "##.#"
                               << "123456.8";
}

void TestCommon::formatMask() {
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(FormatMask(value, mask), expected);
}
