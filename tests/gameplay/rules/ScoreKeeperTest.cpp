/*
 * Follows points from a placed cell to the goal, and the combo stage that raises them. Points
 * count up to the goal in play; reaching it moves on to the next goal and starts the level-up,
 * during which further points are lost until the flag is cleared. Tests that play on after a goal
 * therefore clear that flag first. A tutorial goal of 30 can come before the board's own table.
 * The multiplier is tested apart from the score, as a run of matches and misses.
 */
#include "gameplay/rules/ScoreKeeper.h"

#include "gameplay/rules/Multiplier.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(ScoreKeeper, PointsBeyondTheGoalAreDropped)
{
    ScoreKeeper score(BoardKind::Square);
    // Brings the total to 118, two short of the first goal of 120, without any bonus.
    for (int i = 0; i < 118; ++i)
        score.Add(1, false, 0);
    // Stage 3: a 1-point cell scores 3, of which 2 count; the lifetime score gets all 3.
    const ScoreUpdate u = score.Add(1, true, 3);
    EXPECT_EQ(u.counted, 2);
    EXPECT_EQ(u.lifetimePoints, 3);
    EXPECT_TRUE(u.goalReached);
    EXPECT_EQ(u.goalReachedValue, 120);
    // 118 + 2 = 120: the third point is dropped and not carried over, which is why the counter for
    // the next goal starts at 0.
    EXPECT_EQ(score.totalScore(), 120);
    EXPECT_EQ(score.ScoreToAchive(), 500);
    EXPECT_EQ(score.ScoreCounter(), 0);
}

// Until the tutorial is done every goal is its 30; the goal in play when it
// ends stays, and the board's table goes on after it.
TEST(ScoreKeeper, TheTutorialGoalHoldsUntilTheTutorialEnds)
{
    ScoreKeeper score(BoardKind::Square);
    score.SetTutorialGoal(true);
    EXPECT_EQ(score.ScoreToAchive(), 30);
    EXPECT_TRUE(score.Add(30, false, 0).goalReached);
    // Reaching the goal started the level-up, and points added before it ends would not count.
    score.SetLevelUpRunning(false);
    EXPECT_EQ(score.ScoreToAchive(), 30);
    score.Reset();
    EXPECT_EQ(score.ScoreToAchive(), 30) << "a new game of the tutorial";
    score.SetTutorialGoal(false);
    // Ending the tutorial does not swap the goal in play; 120 comes up only once the 30 points are
    // scored.
    EXPECT_EQ(score.ScoreToAchive(), 30);
    EXPECT_EQ(score.Add(30, false, 0).goalReachedValue, 30);
    EXPECT_EQ(score.ScoreToAchive(), 120);
}

TEST(ScoreKeeper, GoalTables)
{
    const std::pair<BoardKind, std::vector<int>> tables[] = {
        {BoardKind::Square, {120, 500, 800, 1200, 1500, 1800, 2000, 2500, 2500, 2500}},
        {BoardKind::Hexa, {150, 500, 800, 1200, 1500, 1800, 2000, 2500, 2500}},
    };
    // The last goal repeats once the table is used up, so the extra 2500 entries check that play
    // can go on past its end.
    for (const auto& [kind, goals] : tables) {
        ScoreKeeper score(kind);
        int total = 0;
        // Scoring exactly the goal each time leaves nothing to drop, so the total is the plain
        // sum: 120, then 620, then 1420 on the square board.
        for (int goal : goals) {
            ASSERT_EQ(score.ScoreToAchive(), goal);
            const ScoreUpdate u = score.Add(goal, false, 0);
            ASSERT_TRUE(u.goalReached);
            total += goal;
            EXPECT_EQ(score.totalScore(), total);
            score.SetLevelUpRunning(false); // the sequence has played out
        }
    }
    EXPECT_EQ(ScoreKeeper::NextGoal(BoardKind::Square, 30), 120); // after the tutorial goal
}

TEST(ScoreKeeper, ReachingAGoalStartsTheLevelUp)
{
    ScoreKeeper score(BoardKind::Square);
    score.Add(119, false, 0);
    EXPECT_FALSE(score.LevelUpRunning());
    EXPECT_TRUE(score.Add(1, false, 0).goalReached);
    EXPECT_TRUE(score.LevelUpRunning());
    const ScoreUpdate late = score.Add(4, true, 2);
    EXPECT_EQ(late.counted, 0) << "a token landing during the level-up";
    EXPECT_EQ(late.lifetimePoints, 0);
    EXPECT_EQ(score.totalScore(), 120);
    EXPECT_EQ(score.ScoreCounter(), 0);
    score.SetLevelUpRunning(false);
    // The same 4 points count once the level-up is over, and they go towards the new goal, not the
    // old one.
    EXPECT_EQ(score.Add(4, false, 0).counted, 4);
    EXPECT_EQ(score.ScoreCounter(), 4);
}

TEST(ScoreKeeper, BlockedPointsAreLost)
{
    ScoreKeeper score(BoardKind::Hexa);
    score.SetBlocked(true);
    const ScoreUpdate u = score.Add(5, false, 0);
    EXPECT_EQ(u.counted, 0);
    EXPECT_EQ(u.lifetimePoints, 0);
    EXPECT_EQ(score.totalScore(), 0);
    score.SetBlocked(false);
    // The level-up flag is set by hand here to show that it stops points even when the score is
    // not blocked.
    score.SetLevelUpRunning(true);
    EXPECT_EQ(score.Add(5, false, 0).counted, 0);
    score.SetLevelUpRunning(false);
    EXPECT_EQ(score.Add(5, false, 0).counted, 5);
}

TEST(Multiplier, StagesAndBonus)
{
    Multiplier m;
    struct Step {
        bool matched;
        int stage;
        bool active;
        int bonus;
    };
    // The bar becomes active at stage 2, where the bonus is stage less one: 1 at stage 2, 2 at
    // stage 3. One miss drops the stage to 0, and the next match begins again at 1.
    const Step steps[] = {{true, 1, false, 0}, {true, 2, true, 1}, {true, 3, true, 2}, {false, 0, false, 0}, {true, 1, false, 0}};
    for (const Step& s : steps) {
        m.UpdateMultiplierBar(s.matched);
        EXPECT_EQ(m.multiplierBlocksStage(), s.stage);
        EXPECT_EQ(m.isMultiplierBarActive(), s.active);
        EXPECT_EQ(m.BlastBonus(), s.bonus);
    }
    // The steps above end at stage 1, so seven more matches give stage 8.
    for (int i = 0; i < 7; ++i)
        m.UpdateMultiplierBar(true);
    EXPECT_EQ(m.multiplierBlocksStage(), 8);
    EXPECT_EQ(m.Variant(), 0) << "stage 8 looks like stage 2";
    m.ResetMultiplierBar(); // the bar drained
    m.UpdateMultiplierBar(true);
    EXPECT_FALSE(m.isMultiplierBarActive());
}

} // namespace
} // namespace tessivo
