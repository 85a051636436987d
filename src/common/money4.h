#pragma once

#include <QtNumeric>

#include <compare>
#include <cstdint>
#include <optional>

namespace velmora {

// A report sum in 1/10000 baht. Adding doubles drifts (thirty times 0.10 is not
// 3.00 in binary); counting ten-thousandths in 64 bits does not.
//
// Nothing here wraps or saturates: an amount or a sum outside the 64-bit range
// (about 9.2 x 10^14 baht) is refused, so a caller can report it instead of
// printing a plausible wrong figure.
class Money4 {
public:
    constexpr Money4() = default;

    // Rounds the amount to 1/10000 baht, halves to even; nothing for NaN, an
    // infinity or an amount beyond the range.
    static std::optional<Money4> fromDouble(double baht);
    static constexpr Money4 fromUnits(std::int64_t units) { return Money4(units); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }

    // False, leaving the value as it was, when the result would leave the range.
    [[nodiscard]] bool add(Money4 other) {
        std::int64_t sum = 0;
        if (qAddOverflow(m_units, other.m_units, &sum))
            return false;
        m_units = sum;
        return true;
    }
    [[nodiscard]] bool subtract(Money4 other) {
        std::int64_t difference = 0;
        if (qSubOverflow(m_units, other.m_units, &difference))
            return false;
        m_units = difference;
        return true;
    }

    friend constexpr bool operator==(Money4 a, Money4 b) { return a.m_units == b.m_units; }
    friend constexpr auto operator<=>(Money4 a, Money4 b) { return a.m_units <=> b.m_units; }

private:
    constexpr explicit Money4(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace velmora
