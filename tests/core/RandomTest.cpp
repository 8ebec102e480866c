/*
 * Fixes the exact streams of the seeded generator and checks the bounds and the evenness of what
 * it draws.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace tessivo {

TEST(Random, SameSeedSameStreamAndPinnedValues)
{
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.NextU64(), b.NextU64());
    // Pinned so that a change of generator or mapping never passes unnoticed:
    // seeded games are replayed from these streams.
    Random c(1);
    std::array<int, 5> got {};
    for (auto& v : got)
        v = c.Range(0, 100);
    EXPECT_EQ(got, (std::array<int, 5> { 70, 52, 57, 39, 69 }));
    EXPECT_EQ(Random(2).NextU64(), 1884871951439679575ull);
}

TEST(Random, RangesStayInsideAndReachBothEnds)
{
    // Range() leaves out its upper end and RangeInclusive() includes it, so 5 must turn up in the
    // second.
    Random r(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        int w = r.RangeInclusive(1, 5);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 5);
        sawMin |= w == 1;
        sawMax |= w == 5;
        double u = r.Unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // Empty or reversed ranges return the lower bound, and Below(0) returns 0, instead of failing.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Below(0), 0u);
}

TEST(Random, BelowIsRoughlyUniform)
{
    Random r(99);
    std::array<int, 6> counts {};
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++counts[r.Below(6)];
    // Each face is expected 10000 times, give or take 1000, about eleven standard deviations. The
    // seed is fixed, so the outcome never varies between runs.
    for (int c : counts)
        EXPECT_NEAR(c, n / 6, n / 60);
}

} // namespace tessivo
