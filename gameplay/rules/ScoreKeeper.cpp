/*
 * Adds the points of each update to a running total and to a counter towards the current goal, and
 * drops what exceeds that goal. Reaching it sets the level-up flag, and while that is set Add
 * returns an update of zeros. Goals come from an ascending table per board, or stay at 30 while
 * the tutorial goal is on.
 */
#include "gameplay/rules/ScoreKeeper.h"

#include <array>

namespace tessivo {

namespace {
constexpr std::array<int, 9> kScoreSlabsClassic = {30, 120, 500, 800, 1200, 1500, 1800, 2000, 2500};
constexpr std::array<int, 8> kScoreSlabsHexa = {150, 500, 800, 1200, 1500, 1800, 2000, 2500};

template <std::size_t N>
int After(const std::array<int, N>& table, int goal)
{
    // Relies on ascending order: the first entry above the goal is the next one, so classic 30
    // leads to 120.
    for (int g : table)
        if (g > goal)
            return g;
    return table.back(); // from the last goal on, every further goal is the same again
}
} // namespace

void ScoreKeeper::Reset()
{
    m_blocked = false;
    m_levelUp = false;
    m_totalScore = 0;
    m_scoreCounter = 0;
    m_scoreToAchive = m_tutorialGoal ? kTutorialGoal : FirstGoal(m_kind);
    m_scoreAchived = 0;
}

void ScoreKeeper::SetTutorialGoal(bool on)
{
    m_tutorialGoal = on;
    if (on)
        m_scoreToAchive = kTutorialGoal;
}

int ScoreKeeper::NextGoal(BoardKind kind, int goal)
{
    return kind == BoardKind::Hexa ? After(kScoreSlabsHexa, goal) : After(kScoreSlabsClassic, goal);
}

ScoreUpdate ScoreKeeper::Add(int points, bool multiplierActive, int stage)
{
    ScoreUpdate u;
    if (Blocked())
        return u;
    if (multiplierActive)
        points *= stage;
    u.lifetimePoints = points;
    m_scoreCounter += points;
    m_totalScore += points;
    u.counted = points;
    if (m_scoreCounter >= m_scoreToAchive) {
        // With a goal of 120, a counter at 110 and 30 points, the excess is 20: the total grows by
        // 10 and counted is 10, while lifetimePoints stays 30.
        const int excess = m_scoreCounter - m_scoreToAchive;
        m_totalScore -= excess;
        u.counted -= excess;
        u.goalReached = true;
        u.goalReachedValue = m_scoreToAchive;
        m_scoreAchived = m_scoreToAchive;
        m_scoreToAchive = m_tutorialGoal ? kTutorialGoal : NextGoal(m_kind, m_scoreToAchive);
        m_scoreCounter = 0;
        m_levelUp = true;
    }
    return u;
}

} // namespace tessivo
