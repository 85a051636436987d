#include "common/decimal_round.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

RoundedDecimal RoundDecimal(double value, int decimals, RoundHalf mode) {
    RoundedDecimal result;
    if (!std::isfinite(value))
        return result;
    result.valid = true;

    // Fifteen significant digits: every decimal typed with up to 15 digits comes
    // back exactly, and the noise of binary arithmetic (3.4499999999999997 for
    // 1.15 * 3) is dropped before the decimal rounding.
    char buf[64];
    const auto conv =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buf, conv.ptr);
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::atoi(text.c_str() + ePos + 1) - 14;

    // value = mantissa x 10^exponent; we want it x 10^decimals, rounded.
    const int shift = exponent + decimals;
    std::string kept;
    bool roundUp = false;
    if (shift >= 0) {
        kept = mantissa + std::string(static_cast<size_t>(shift), '0');
    } else {
        const int cut = -shift;
        const int keepLen = static_cast<int>(mantissa.size()) - cut;
        if (keepLen >= 0) {
            kept = mantissa.substr(0, static_cast<size_t>(keepLen));
            const std::string dropped = mantissa.substr(static_cast<size_t>(keepLen));
            const char first = dropped[0];
            const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
            if (first > '5' || (first == '5' && restNonZero))
                roundUp = true;
            else if (first == '5') {
                const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
                roundUp = mode == RoundHalf::AwayFromZero || lastOdd;
            }
        } // else: below half of the last kept place, rounds to zero
    }
    if (roundUp) {
        if (kept.empty())
            kept = "0";
        Increment(kept);
    }
    const auto firstDigit = kept.find_first_not_of('0');
    result.digits = firstDigit == std::string::npos ? "0" : kept.substr(firstDigit);
    result.negative = value < 0 && result.digits != "0";
    return result;
}

} // namespace velmora
