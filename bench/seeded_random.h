#pragma once

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora {

// Random numbers that are the same on every machine and compiler for the same
// seed (xoshiro256**, seeded through splitmix64); the standard distributions do
// not promise that, and benchmark files must be comparable between runs.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) {
        for (std::uint64_t& s : m_state) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // In [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // In [0, n); 0 when n <= 0.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(unit() * n); }
    // In [low, high], both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    double between(double low, double high) { return low + unit() * (high - low); }
    bool chance(double p) { return unit() < p; }
    // Standard normal (Box-Muller).
    double normal() {
        const double u = 1.0 - unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * unit());
    }

    template <class T> const T& pick(const QList<T>& list) { return list[below(list.size())]; }

    template <class T> void shuffle(T& items) {
        for (auto i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[below(i + 1)]);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4] = {};
};

// Draws indices in proportion to their weights.
class WeightedPicker {
public:
    void add(double weight) {
        m_total += std::max(weight, 0.0);
        m_cumulative.push_back(m_total);
    }
    bool isEmpty() const { return m_total <= 0; }
    int size() const { return static_cast<int>(m_cumulative.size()); }
    // -1 when nothing has weight.
    int pick(SeededRandom& random) const {
        if (isEmpty())
            return -1;
        const double target = random.unit() * m_total;
        const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
        return static_cast<int>(std::min<std::ptrdiff_t>(it - m_cumulative.begin(), size() - 1));
    }

private:
    std::vector<double> m_cumulative;
    double m_total = 0;
};

} // namespace velmora
