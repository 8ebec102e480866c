/*
 * Turns one 64-bit seed into a repeatable stream and maps its raw draws to ranges. Every mapping
 * goes through NextU64, so an added, removed or reordered draw changes all that follow for the
 * same seed. Below may take more than one draw; the integer ranges build on it.
 */
#include "core/Random.h"

namespace tessivo {

namespace {
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

// Each step advances the local seed and the mixing is one-to-one, so the four words differ. They
// are thus never all zero, a state NextU64 could not leave.
void Random::Seed(std::uint64_t seed)
{
    for (auto& s : m_s)
        s = SplitMix(seed);
}

std::uint64_t Random::NextU64()
{
    // Taken before the state moves on; the updates below depend on their order too.
    const std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound)
{
    if (bound == 0)
        return 0;
    // Lemire's multiply-shift with rejection of the biased low products.
    std::uint64_t m = std::uint64_t(NextU32()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // Equals 2^32 mod bound: for 6 it is 4, so low words 0 to 3 are drawn again. It is less
        // than bound, so the outer test skips the division in the common case.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = std::uint64_t(NextU32()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Widened first, as the difference can exceed an int; the largest, 4294967295, still fits 32
    // unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

int Random::RangeInclusive(int min, int max)
{
    if (max < min)
        return min;
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    // Just the full int range gets here: its span of 4294967296 would be cut to 0, so a raw 32-bit
    // draw serves as the offset.
    if (span > 0xffffffffll)
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextU32()));
    return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
}

double Random::Unit()
{
    // Keeps the top 53 bits, what a double holds exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max)
{
    if (max < min)
        return min;
    // 24 bits over the closed interval, so both ends can come up.
    const double t = static_cast<double>(NextU32() >> 8) / double((1u << 24) - 1);
    return static_cast<float>(min + (max - min) * t);
}

} // namespace tessivo
