/*
 * Turns gift cells and goal rewards into points on two bars and reports when one fills; the caller
 * adds the power itself.
 */
#include "gameplay/rules/GiftBars.h"

namespace tessivo {

// A capacity of 0 or less would divide by zero; it counts as 1, so every point fills.
GiftBars::GiftBars(int rotateCapacity, int bombCapacity)
    : m_rotateCapacity(rotateCapacity > 0 ? rotateCapacity : 1)
    , m_bombCapacity(bombCapacity > 0 ? bombCapacity : 1)
{
}

GiftLanding GiftBars::AddGift(int rotatePercentage, Random& random)
{
    GiftLanding landing;
    // A percentage of 30 sends draws 1 to 30 to the rotate bar and 31 to 100 to the bomb bar.
    landing.rotate = random.RangeInclusive(1, 100) <= rotatePercentage;
    int& points = landing.rotate ? m_rotate : m_bomb;
    points += 1;
    if (IsFull(points, landing.rotate ? m_rotateCapacity : m_bombCapacity)) {
        landing.granted = true;
        points = 0;
    }
    return landing;
}

bool GiftBars::AddReward(bool rotate, int add)
{
    int& points = rotate ? m_rotate : m_bomb;
    const int capacity = rotate ? m_rotateCapacity : m_bombCapacity;
    points += add;
    if (!IsFull(points, capacity))
        return false;
    // Clamped because a bar counts as full early: with capacity 200, 203 points leave 3, while 199
    // would leave -1.
    const int overflow = points - capacity;
    points = overflow > 0 ? overflow : 0;
    return true;
}

GoalReward GiftBars::RewardFor(int goal, const GoalReward& last)
{
    // Starts from the last reward, so goal 500 keeps the last rotateCount and an unlisted goal
    // changes nothing.
    GoalReward r = last;
    switch (goal) {
    case 120:
    case 150: r.rewardFlag = 1; r.rotateCount = 1; break;
    case 500: r.rewardFlag = 2; r.bombCount = 1; break;
    case 800: r = {3, 1, 1}; break;
    case 1200: r = {3, 2, 1}; break;
    case 1500: r = {3, 2, 2}; break;
    case 1800: r = {3, 3, 2}; break;
    case 2000:
    case 2500: r = {3, 3, 3}; break;
    default: break;
    }
    return r;
}

} // namespace tessivo
