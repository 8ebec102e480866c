#pragma once

#include <limits>

namespace tessivo {

// Coins, powers and counters come from saves and servers too, so any sum may
// meet the int's end: it stops there instead of wrapping to the other sign.
inline int AddSaturated(int a, int b)
{
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// |a|, with the one int that has no positive counterpart mapped to the largest.
inline int Magnitude(int a)
{
    return a >= 0 ? a : a == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -a;
}

} // namespace tessivo
