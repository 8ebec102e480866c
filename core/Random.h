#pragma once

#include <cstdint>
#include <vector>

namespace tessivo {

// Our own generator (xoshiro256**, seeded through splitmix64) with our own
// mapping to ranges, so one seed gives the same game with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7e55'1d0u) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    std::uint32_t NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }

    // Uniform in [0, bound); bound 0 gives 0. Unbiased (rejection on the low product).
    std::uint32_t Below(std::uint32_t bound);

    // Uniform whole number in [min, maxExclusive); an empty range gives min.
    int Range(int min, int maxExclusive);
    // Uniform whole number in [min, max], both ends included.
    int RangeInclusive(int min, int max);
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [min, max].
    float Range(float min, float max);

    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = Below(static_cast<std::uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    std::uint64_t State(int i) const { return m_s[i & 3]; }

private:
    std::uint64_t m_s[4] {};
};

// The game's own stream, seeded from the command line: only the game's deals
// draw from it, so a seeded game plays the same whatever else drew meanwhile
// (a tournament's avatar, the daily reward, the ads).
class GameRandom final : public Random {
public:
    using Random::Random;
};

} // namespace tessivo
