#include "common/money4.h"

#include "common/decimal_round.h"

#include <limits>

namespace velmora {

std::optional<Money4> Money4::fromDouble(double baht) {
    const RoundedDecimal r = RoundDecimal(baht, 4, RoundHalf::ToEven);
    if (!r.valid)
        return std::nullopt;
    // The lowest value is left out so that every amount can be negated.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t units = 0;
    for (const char c : r.digits) {
        const int digit = c - '0';
        if (units > (max - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    return Money4(r.negative ? -units : units);
}

} // namespace velmora
