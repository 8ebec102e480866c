#pragma once

#include "core/Random.h"

namespace tessivo {

struct GiftLanding {
    bool rotate = false; // the rotate bar, else the bomb bar
    bool granted = false; // the bar filled and granted one power
};

// What a reached goal pays into the bars.
struct GoalReward {
    int rewardFlag = 0; // 0 none yet, 1 rotate, 2 bomb, 3 both
    int rotateCount = 1;
    int bombCount = 1;
};

// The rotate and bomb gift bars: points from gift cells and goal rewards; a
// full bar empties and grants one power.
class GiftBars {
public:
    GiftBars(int rotateCapacity, int bombCapacity);

    // One gift cell: the bar is drawn at random.
    GiftLanding AddGift(int rotatePercentage, Random& random);
    // Goal-reward points; the overflow of a filled bar carries into the emptied one.
    bool AddReward(bool rotate, int points);
    void Reset() { m_rotate = m_bomb = 0; }

    int rotategift_progress() const { return m_rotate; }
    int bombgift_progress() const { return m_bomb; }
    int RotateCapacity() const { return m_rotateCapacity; }
    int BombCapacity() const { return m_bombCapacity; }
    // Full above 99 %: with a capacity of 200, 199 points already fill it.
    static bool IsFull(int points, int capacity) { return static_cast<float>(points) / static_cast<float>(capacity) > 0.99f; }

    // The reward of a reached goal; the tutorial goal repeats the last reward.
    static GoalReward RewardFor(int goalReached, const GoalReward& last);

private:
    int m_rotateCapacity;
    int m_bombCapacity;
    int m_rotate = 0;
    int m_bomb = 0;
};

} // namespace tessivo
