#pragma once

#include "profile/GameDataType.h"

#include <string>
#include <vector>

namespace tessivo {

// One reward of a tier.
struct RewardData {
    RewardData() = default;
    RewardData(GameDataType rewardType, int value) : RewardType(rewardType), Value(value) {}
    GameDataType RewardType = GameDataType::Coin;
    int Value = 0;
};

// One tier of an achievement: its goal, the progress towards it and its reward.
struct Ach_Target {
    int id = 0; // 1-based
    bool targetCompleted = false;
    bool rewardCollected = false;
    std::vector<RewardData> completionRewards; // the load puts exactly one here
    std::string desc; // text id; "###" stands for totalScore
    float totalScore = 0;
    float currentScore = 0;
    float subTotalScore = 0; // the daily part of a tier; 0 for none
    float subCurrentScore = 0;

    bool Collectable() const { return targetCompleted && !rewardCollected; }
};

// One achievement: its tiers in order, and how many of them were collected.
struct Achievements {
    std::string id; // a decimal number, compared as text
    std::string title; // text id
    int star = 0; // tiers collected, 0..targetCount; also the position of the tier worked on
    bool completed = false;
    int targetCount = 0;
    bool isShow = true;
    std::vector<Ach_Target> target;
    bool toDayDone = false;
    // The progress reports that advance it (the ids the game and the screens report under).
    std::vector<int> progress;

    // The tier at position star, or the last one once all are collected; -1 with no tiers.
    int CurrentTier() const
    {
        const int t = star >= targetCount ? targetCount - 1 : star;
        return t >= 0 && t < static_cast<int>(target.size()) ? t : -1;
    }
};

} // namespace tessivo
