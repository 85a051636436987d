#include "common/money4.h"

#include "common/decimal_round.h"

#include <limits>

namespace velmora {

Money4 Money4::fromDouble(double baht) {
    const RoundedDecimal r = RoundDecimal(baht, 4, RoundHalf::ToEven);
    if (!r.valid)
        return Money4();
    // Saturate rather than wrap: no clinic sum comes near 9 x 10^14 baht, and a
    // wrapped sum would print a plausible wrong figure.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t units = 0;
    for (const char c : r.digits) {
        const int digit = c - '0';
        if (units > (max - digit) / 10) {
            units = max;
            break;
        }
        units = units * 10 + digit;
    }
    return Money4(r.negative ? -units : units);
}

} // namespace velmora
