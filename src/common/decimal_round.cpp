#include "common/decimal_round.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

constexpr int kSignificant = 15;
constexpr int kMaxQuickDecimals = 9;
constexpr double kPowersOfTen[kMaxQuickDecimals + 1] = {1,   10,  100, 1e3, 1e4,
                                                        1e5, 1e6, 1e7, 1e8, 1e9};

} // namespace

RoundedDecimal RoundDecimal(double value, int decimals, RoundHalf mode) {
    // Most amounts lie well inside a rounding step: value x 10^decimals below
    // 10^13 and less than 0.49 from a whole number n. The fifteen digits then
    // differ from the value by at most 0.005 of a step and the product from
    // the exact one by at most 0.002, so they too lie nearer n than half a
    // step, whatever the tie rule: the answer is n, without the digits.
    if (std::isfinite(value) && decimals >= 0 && decimals <= kMaxQuickDecimals) {
        const double scaled = std::fabs(value) * kPowersOfTen[decimals];
        const double whole = std::nearbyint(scaled);
        if (scaled < 1e13 && std::fabs(scaled - whole) < 0.49) {
            RoundedDecimal result;
            result.valid = true;
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
            result.digits.assign(digits, end);
            result.negative = value < 0 && whole != 0;
            return result;
        }
    }
    return detail::RoundDecimalByDigits(value, decimals, mode);
}

RoundedDecimal detail::RoundDecimalByDigits(double value, int decimals, RoundHalf mode) {
    RoundedDecimal result;
    if (!std::isfinite(value))
        return result;
    result.valid = true;

    // Fifteen significant digits: every decimal typed with up to 15 digits comes
    // back exactly, and the noise of binary arithmetic (3.4499999999999997 for
    // 1.15 * 3) is dropped before the decimal rounding. Reports round hundreds
    // of thousands of amounts: the digits stay on the stack.
    char text[64];
    const auto conv = std::to_chars(text, text + sizeof text, std::fabs(value),
                                    std::chars_format::scientific, kSignificant - 1);
    char mantissa[kSignificant];
    mantissa[0] = text[0];
    std::memcpy(mantissa + 1, text + 2, kSignificant - 1); // "d.dddddddddddddde+XX"
    *conv.ptr = '\0';
    const int exponent = std::atoi(text + kSignificant + 2) - (kSignificant - 1);

    // value = mantissa x 10^exponent; we want it x 10^decimals, rounded.
    const int shift = exponent + decimals;
    if (shift >= 0) {
        // Nothing to round: the mantissa and as many zeros as the shift.
        std::string kept(mantissa, kSignificant);
        kept.append(static_cast<size_t>(shift), '0');
        const auto first = kept.find_first_not_of('0');
        result.digits = first == std::string::npos ? "0" : kept.substr(first);
        result.negative = value < 0 && result.digits != "0";
        return result;
    }
    // One place in front for a carry out of the top digit.
    char kept[kSignificant + 1];
    kept[0] = '0';
    int keepLen = kSignificant + shift; // digits kept from the mantissa
    bool roundUp = false;
    if (keepLen >= 0) {
        std::memcpy(kept + 1, mantissa, static_cast<size_t>(keepLen));
        const char first = mantissa[keepLen];
        bool restNonZero = false;
        for (int i = keepLen + 1; i < kSignificant; ++i)
            restNonZero = restNonZero || mantissa[i] != '0';
        if (first > '5' || (first == '5' && restNonZero))
            roundUp = true;
        else if (first == '5') {
            const bool lastOdd = keepLen > 0 && (kept[keepLen] - '0') % 2 == 1;
            roundUp = mode == RoundHalf::AwayFromZero || lastOdd;
        }
    } else {
        keepLen = 0; // below half of the last kept place: rounds to zero
    }
    int length = keepLen + 1;
    if (roundUp) {
        if (keepLen == 0)
            kept[length++] = '0';
        for (int i = length - 1; i >= 0; --i) {
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
    }
    int first = 0;
    while (first < length && kept[first] == '0')
        ++first;
    if (first == length)
        result.digits.assign(1, '0');
    else
        result.digits.assign(kept + first, kept + length);
    result.negative = value < 0 && result.digits != "0";
    return result;
}

} // namespace velmora
