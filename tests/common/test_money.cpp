/*
 * Tests the money helpers. Money4 keeps baht as a whole count of ten-thousandths, so sums of
 * prices stay exact. fromDouble rounds to that count half to even and refuses values that do not
 * fit in 64 bits, and add and subtract report overflow while leaving the value unchanged.
 * FormatMask is checked on masks with rounding half away from zero. RoundDecimal's quick path is
 * compared with rounding by the digits over many random values.
 */
#include "test_common.h"

#include "common/decimal_round.h"
#include "common/money4.h"
#include "common/number_mask.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using velmora::FormatMask;
using velmora::Money4;

// 0.10 is not exact as a double, so adding thirty doubles would drift from 3.0; at 1000 units each
// the sum is exactly 30000.
void TestCommon::money4SumsExactly() {
    Money4 sum;
    for (int i = 0; i < 30; ++i)
        QVERIFY(sum.add(*Money4::fromDouble(0.10)));
    QCOMPARE(sum, Money4::fromUnits(30000));
    QCOMPARE(sum.toDouble(), 3.0);
}

void TestCommon::money4FromDouble_data() {
    QTest::addColumn<double>("baht");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("units");

    // Ties at the fourth decimal go to the even unit: 1.5 units becomes 2 and 2.5 stays 2, though
    // neither literal is exact in binary.
    QTest::newRow("half, odd below: up to even") << 0.00015 << true << qint64(2);
    QTest::newRow("half, even below: stays") << 0.00025 << true << qint64(2);
    // 0.5 units rounds to the even 0.
    QTest::newRow("half of the first unit") << 0.00005 << true << qint64(0);
    QTest::newRow("negative half to even") << -0.00015 << true << qint64(-2);
    // -3.5 units goes to the even -4.
    QTest::newRow("negative half, odd below") << -0.00035 << true << qint64(-4);
    QTest::newRow("above half") << 1.23456 << true << qint64(12346);
    QTest::newRow("below half") << 1.23454 << true << qint64(12345);
    // 2.51 units is past the tie and rounds up to 3.
    QTest::newRow("a trace above half is no tie") << 0.000251 << true << qint64(3);
    QTest::newRow("four decimals exact") << 1234567.8901 << true << qint64(12345678901);
    // 1.15 * 3 misses 3.45 by binary noise; the row expects that noise ignored, giving 34500
    // units.
    QTest::newRow("binary noise dropped") << 1.15 * 3 << true << qint64(34500);
    QTest::newRow("zero") << 0.0 << true << qint64(0);
    // 9.2e14 baht is 9.2e18 units, just under the qint64 maximum of about 9.22e18, while 1e15 baht
    // would need 1e19.
    QTest::newRow("near the top of the range") << 9.2e14 << true << qint64(9200000000000000000);
    QTest::newRow("near the bottom of the range")
        << -9.2e14 << true << qint64(-9200000000000000000);
    // Saturating at the largest sum only put off the wrap to the next addition.
    QTest::newRow("beyond 64 bits: refused") << 1e15 << false << qint64(0);
    QTest::newRow("far beyond: refused") << 1e300 << false << qint64(0);
    QTest::newRow("negative beyond: refused") << -1e15 << false << qint64(0);
    QTest::newRow("not a number: refused")
        << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    QTest::newRow("infinity: refused")
        << std::numeric_limits<double>::infinity() << false << qint64(0);
}

void TestCommon::money4FromDouble() {
    QFETCH(double, baht);
    QFETCH(bool, fits);
    QFETCH(qint64, units);
    const std::optional<Money4> money = Money4::fromDouble(baht);
    // A refused value gives no Money4 at all, so units are read only when it fits.
    QCOMPARE(money.has_value(), fits);
    if (fits)
        QCOMPARE(money->units(), units);
}

void TestCommon::money4CheckedArithmetic_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<qint64>("operand");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("result"); // the start again when it does not fit

    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("add") << qint64(12345) << "+" << qint64(-345) << true << qint64(12000);
    QTest::newRow("subtract") << qint64(5) << "-" << qint64(7) << true << qint64(-2);
    // Landing exactly on the maximum still fits.
    QTest::newRow("up to the largest") << max - 20000 << "+" << qint64(20000) << true << max;
    QTest::newRow("down to the lowest") << min + 1 << "-" << qint64(1) << true << min;
    // min + max is -1, since min lies one further from zero than max.
    QTest::newRow("opposite ends meet") << min << "+" << max << true << qint64(-1);
    // Two baht onto a sum near the top: once a sum of minus 922 trillion baht.
    QTest::newRow("2 baht beyond the top") << max - 1 << "+" << qint64(20000) << false << max - 1;
    QTest::newRow("below the bottom") << min + 5 << "+" << qint64(-6) << false << min + 5;
    QTest::newRow("subtract below the bottom") << min << "-" << qint64(1) << false << min;
    // 0 - min would be 2^63, one above the maximum.
    QTest::newRow("subtract the lowest from zero") << qint64(0) << "-" << min << false << qint64(0);
    // max - (-1) would be max + 1.
    QTest::newRow("subtract a negative beyond the top") << max << "-" << qint64(-1) << false << max;
}

void TestCommon::money4CheckedArithmetic() {
    QFETCH(qint64, start);
    QFETCH(QString, op);
    QFETCH(qint64, operand);
    QFETCH(bool, fits);
    QFETCH(qint64, result);
    Money4 money = Money4::fromUnits(start);
    const Money4 other = Money4::fromUnits(operand);
    // Both add and subtract return whether the result fit; the value checked next must be
    // unchanged on failure.
    QCOMPARE(op == u'+' ? money.add(other) : money.subtract(other), fits);
    QCOMPARE(money.units(), result);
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
    // The integer part grows past the mask, and grouping continues every three digits.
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
    // A single 0 still shows every integer digit.
    QTest::newRow("one digit, wide value") << 123456.0 << "0"
                                           << "123456";

    // Half away from zero, on the decimal digits the user typed.
    QTest::newRow("2.675 up") << 2.675 << "0.00"
                              << "2.68";
    QTest::newRow("-2.675 away") << -2.675 << "0.00"
                                 << "-2.68";
    // 1.005 as a double lies a little under 1.005, so rounding the binary value itself would give
    // 1.00.
    QTest::newRow("1.005 up") << 1.005 << "##,###,##0.00"
                              << "1.01";
    // The tie rounds away from zero, giving 0.13 where half to even would give 0.12.
    QTest::newRow("0.125 up, not to even") << 0.125 << "0.00"
                                           << "0.13";
    QTest::newRow("integer half up") << 2.5 << "0"
                                     << "3";
    QTest::newRow("integer half away, negative") << -2.5 << "0"
                                                 << "-3";
    // Rounding 999.5 up to 1000 adds a digit and so a group separator.
    QTest::newRow("carry into grouping") << 999.5 << "#,##0"
                                         << "1,000";
    // The carry runs through every digit and adds a whole group.
    QTest::newRow("negative carry") << -999999.995 << "##,###,##0.00"
                                    << "-1,000,000.00";
    QTest::newRow("noise of 1.15 * 3") << 1.15 * 3 << "0.0"
                                       << "3.5";
    // A value that rounds to zero is printed without a minus sign.
    QTest::newRow("negative rounds to zero: no sign") << -0.004 << "0.00"
                                                      << "0.00";
    QTest::newRow("large value") << 987654321012.34 << "###,###,##0.00"
                                 << "987,654,321,012.34";

    // '#' after the point: trailing zeros and an empty integer part are not shown.
    QTest::newRow("##.# rounds") << 5.25 << "##.#"
                                 << "5.3";
    // 36.04 rounds to 36.0; with '#' after the point the zero and the point are both dropped.
    QTest::newRow("##.# whole") << 36.04 << "##.#"
                                << "36";
    // The empty integer part leaves no zero before the point.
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

// Lets a std::function be held in a QTest data column.
Q_DECLARE_METATYPE(std::function<double(QRandomGenerator&, int)>)

using ValueMaker = std::function<double(QRandomGenerator&, int)>;

void TestCommon::quickRoundingKeepsTheDigits_data() {
    QTest::addColumn<ValueMaker>("make");
    // One unit at d decimals is 1 / steps(d); for example steps(2) is 100.
    auto steps = [](int decimals) { return std::pow(10.0, decimals); };
    QTest::newRow("whole steps") << ValueMaker([steps](QRandomGenerator& r, int d) {
        // Whole numbers below 1e9 divided by 10^d have exactly d decimals, e.g. 123456789 at d = 2
        // gives 1234567.89.
        return double(r.bounded(0, 1'000'000'000)) / steps(d);
    });
    // A tie or a hair from one: the tie rule decides, and noise of binary
    // arithmetic must not.
    QTest::newRow("ties and near ties") << ValueMaker([steps](QRandomGenerator& r, int d) {
        // Exact halves of a step: (n + 0.5) / 10^d, e.g. 12.5 / 100 = 0.125 at d = 2, halfway
        // between 0.12 and 0.13.
        const double tie = (double(r.bounded(0, 10'000'000)) + 0.5) / steps(d);
        const int ulps = r.bounded(-3, 4);
        // Negative draws move the tie one ulp toward zero, positive ones one ulp up, and zero
        // keeps it, so each side gets three of the seven draws.
        return ulps < 0 ? std::nextafter(tie, 0.0) : ulps > 0 ? std::nextafter(tie, 1e300) : tie;
    });
    QTest::newRow("products of prices") << ValueMaker([](QRandomGenerator& r, int) {
        // Products of two two-decimal factors, up to 999.99 times 9.99.
        return double(r.bounded(1, 100'000)) / 100 * (double(r.bounded(1, 1000)) / 100);
    });
    QTest::newRow("near the quick limit") << ValueMaker([steps](QRandomGenerator& r, int d) {
        // Values from 9.99e12 to 1.001e13 before dividing by 10^d, straddling 1e13 at each number
        // of decimals.
        return (9.99e12 + r.generateDouble() * 2e10) / steps(d);
    });
    QTest::newRow("any bits") << ValueMaker([](QRandomGenerator& r, int) {
        double v = 0;
        do {
            // Random bits reinterpreted as a double reach every exponent, subnormals included;
            // infinities and NaNs are drawn again.
            const quint64 bits = r.generate64();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        return v;
    });
    QTest::newRow("tiny and negative") << ValueMaker([](QRandomGenerator& r, int) {
        // Magnitudes below one scaled down by up to 29 powers of ten; the loop below flips the
        // sign on odd draws, so tiny positives are tested too.
        return -r.generateDouble() * std::pow(10.0, -r.bounded(0, 30));
    });
}

// The quick way must give exactly what rounding the fifteen digits gives.
void TestCommon::quickRoundingKeepsTheDigits() {
    QFETCH(ValueMaker, make);
    // A fixed seed makes any failing value appear again on the next run.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 20000; ++i) {
        // Decimals cycle through 0 to 4, and the sign alternates with each draw.
        const int decimals = i % 5;
        const double value = (i % 2 ? -1 : 1) * make(random, decimals);
        for (auto mode : {velmora::RoundHalf::AwayFromZero, velmora::RoundHalf::ToEven}) {
            const velmora::RoundedDecimal quick = velmora::RoundDecimal(value, decimals, mode);
            const velmora::RoundedDecimal digits =
                velmora::detail::RoundDecimalByDigits(value, decimals, mode);
            // All three fields must agree, the validity flag included, under both tie rules.
            if (quick.digits != digits.digits || quick.negative != digits.negative ||
                quick.valid != digits.valid)
                QFAIL(qPrintable(QStringLiteral("%1 to %2 places: %3%4, by the digits %5%6")
                                     .arg(value, 0, 'g', 17)
                                     .arg(decimals)
                                     .arg(quick.negative ? "-" : "")
                                     .arg(QString::fromStdString(quick.digits))
                                     .arg(digits.negative ? "-" : "")
                                     .arg(QString::fromStdString(digits.digits))));
        }
    }
}
