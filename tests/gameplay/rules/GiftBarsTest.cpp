/*
 * Exercises the two gift bars, rotate and bomb, which fill by single gifts or by rewards and grant
 * when full. A gift picks its bar by a percent chance, while a reward names its bar. Points past
 * the capacity carry over into the next filling. The goal rewards are checked as a chain, each
 * built on the one before.
 */
#include "gameplay/rules/GiftBars.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(GiftBars, Fullness)
{
    // 199 of 200 is 99.5 % and counts as full, but 99 of 100 is 99 % and does not, so the limit
    // lies between these two shares.
    EXPECT_TRUE(GiftBars::IsFull(199, 200));
    EXPECT_FALSE(GiftBars::IsFull(99, 100));
    EXPECT_TRUE(GiftBars::IsFull(100, 100));
    EXPECT_FALSE(GiftBars::IsFull(4, 5));
}

TEST(GiftBars, GiftFillsAndGrants)
{
    GiftBars bars(5, 5);
    Random random(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bars.AddGift(100, random).granted);
    const GiftLanding landing = bars.AddGift(100, random); // 100 %: always the rotate bar
    EXPECT_TRUE(landing.rotate);
    EXPECT_TRUE(landing.granted);
    EXPECT_EQ(bars.rotategift_progress(), 0);
    EXPECT_FALSE(bars.AddGift(0, random).rotate);
}

TEST(GiftBars, NonPositiveCapacityCountsAsOne)
{
    for (int capacity : {0, -3}) {
        GiftBars bars(capacity, capacity);
        Random random(1);
        EXPECT_EQ(bars.RotateCapacity(), 1);
        // Either bar may take this gift, and with a capacity of 1 both grant at once, so the draw
        // cannot change the outcome.
        EXPECT_TRUE(bars.AddGift(50, random).granted) << "every point fills the bar";
        EXPECT_TRUE(bars.AddReward(false, 1));
    }
}

TEST(GiftBars, RewardOverflowCarries)
{
    GiftBars bars(5, 5);
    bars.AddReward(false, 4);
    EXPECT_TRUE(bars.AddReward(false, 3)); // 7 of 5: grant, restart at 2
    EXPECT_EQ(bars.bombgift_progress(), 2);
    bars.AddReward(true, 1);
    // The rotate bar holds 1 + 1 = 2 of 5 here; the 2 left in the bomb bar must not be added to
    // it.
    EXPECT_FALSE(bars.AddReward(true, 1));
    EXPECT_EQ(bars.rotategift_progress(), 2);
}

TEST(GiftBars, GoalRewards)
{
    struct Case {
        int goal;
        GoalReward expected;
    };
    GoalReward last;
    const Case cases[] = {{30, {0, 1, 1}},    {120, {1, 1, 1}},  {500, {2, 1, 1}},  {800, {3, 1, 1}},  {1200, {3, 2, 1}},
                          {1500, {3, 2, 2}}, {1800, {3, 3, 2}}, {2000, {3, 3, 3}}, {2500, {3, 3, 3}}, {30, {3, 3, 3}}};
    // Each result feeds the next call, so the order of rows matters: the closing 30 gives back the
    // {3, 3, 3} reached before it.
    for (const Case& c : cases) {
        last = GiftBars::RewardFor(c.goal, last);
        EXPECT_EQ(last.rewardFlag, c.expected.rewardFlag) << c.goal;
        EXPECT_EQ(last.rotateCount, c.expected.rotateCount) << c.goal;
        EXPECT_EQ(last.bombCount, c.expected.bombCount) << c.goal;
    }
}

} // namespace
} // namespace tessivo
