#pragma once

#include <vector>

namespace tessivo {

// One achievement of the store as the home screen's badge counts it.
struct AchievementProgress {
    struct Target {
        bool targetCompleted = false;
        bool rewardCollected = false;
    };
    bool isShow = true;
    int star = 0; // the tier reached; equal to the target count once all are
    std::vector<Target> targets;
};

// The achievement store. Without one there is nothing to collect.
class AchievementStoreLink {
public:
    virtual ~AchievementStoreLink() = default;
    virtual std::vector<AchievementProgress> achDetails() const = 0;
};

class FixedAchievementStoreLink : public AchievementStoreLink {
public:
    std::vector<AchievementProgress> achDetails() const override { return achievements; }
    std::vector<AchievementProgress> achievements;
};

} // namespace tessivo
