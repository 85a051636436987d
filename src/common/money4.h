#pragma once

#include <compare>
#include <cstdint>

namespace velmora {

// A report sum in 1/10000 baht. Adding doubles drifts (thirty times 0.10 is not
// 3.00 in binary); counting ten-thousandths in 64 bits does not.
class Money4 {
public:
    constexpr Money4() = default;

    // Rounds the amount to 1/10000 baht, halves to even, before it is used.
    static Money4 fromDouble(double baht);
    static constexpr Money4 fromUnits(std::int64_t units) { return Money4(units); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }

    Money4& operator+=(Money4 other) {
        m_units += other.m_units;
        return *this;
    }
    Money4& operator-=(Money4 other) {
        m_units -= other.m_units;
        return *this;
    }
    Money4& operator+=(double baht) { return *this += fromDouble(baht); }
    friend Money4 operator+(Money4 a, Money4 b) { return a += b; }
    friend Money4 operator-(Money4 a, Money4 b) { return a -= b; }
    friend constexpr bool operator==(Money4 a, Money4 b) { return a.m_units == b.m_units; }
    friend constexpr auto operator<=>(Money4 a, Money4 b) { return a.m_units <=> b.m_units; }

private:
    constexpr explicit Money4(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace velmora
