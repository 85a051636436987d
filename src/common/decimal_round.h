#pragma once

#include <string>

namespace velmora {

enum class RoundHalf { AwayFromZero, ToEven };

// A double rounded on its decimal digits, as a user reads it: 2.675 is taken as
// 2.675 (not 2.67499999...) so it rounds up to 2.68.
struct RoundedDecimal {
    bool valid = false;    // false for NaN and infinity
    bool negative = false; // only when the rounded value is not zero
    std::string digits;    // |value| x 10^decimals, no leading zeros, "0" for zero
};

RoundedDecimal RoundDecimal(double value, int decimals, RoundHalf mode);

namespace detail {
// The same rounding always worked on the fifteen digits; RoundDecimal takes a
// shorter way where it gives the same digits. For tests.
RoundedDecimal RoundDecimalByDigits(double value, int decimals, RoundHalf mode);
} // namespace detail

} // namespace velmora
