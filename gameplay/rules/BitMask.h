#pragma once

#include <bit>
#include <cstdint>

namespace tessivo {

// Board occupancy as bits. The square board fits in 64 bits; the hexagonal one
// is laid out in columns of 10 bits (9 cells and one guard bit) so that all six
// neighbours of a cell are plain shifts.
using Mask128 = unsigned __int128;

inline int PopCount(std::uint64_t m) { return std::popcount(m); }
inline int PopCount(Mask128 m)
{
    return std::popcount(static_cast<std::uint64_t>(m)) + std::popcount(static_cast<std::uint64_t>(m >> 64));
}

inline int LowestBit(std::uint64_t m) { return std::countr_zero(m); }
inline int LowestBit(Mask128 m)
{
    const auto low = static_cast<std::uint64_t>(m);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(m >> 64));
}

template <typename M>
inline M BitAt(int bit) { return M(1) << bit; }

template <typename M>
inline bool HasBit(M m, int bit) { return ((m >> bit) & 1) != 0; }

// Moves bit a+s to a: positive s reads cells above the anchor bit.
template <typename M>
inline M ShiftBy(M m, int s) { return s >= 0 ? (m >> s) : (m << -s); }

// Calls f(bit) for every set bit, lowest first.
template <typename M, typename F>
inline void ForEachBit(M m, F&& f)
{
    while (m) {
        f(LowestBit(m));
        m &= m - 1;
    }
}

// Neighbour spread on each board; callers mask the result with the cells they allow.
struct SquareBits {
    using Mask = std::uint64_t;
    static constexpr Mask kNotFirstColumn = ~0x0101010101010101ull;
    static constexpr Mask kNotLastColumn = ~0x8080808080808080ull;
    static Mask Dilate(Mask m)
    {
        return (m << 8) | (m >> 8) | ((m & kNotLastColumn) << 1) | ((m & kNotFirstColumn) >> 1);
    }
};

struct HexBits {
    using Mask = Mask128;
    static Mask Dilate(Mask m)
    {
        // (q±1, c), (q, c±1), (q+1, c+1), (q-1, c-1); wraps land on guard bits.
        return (m << 10) | (m >> 10) | (m << 1) | (m >> 1) | (m << 11) | (m >> 11);
    }
};

} // namespace tessivo
