#pragma once

namespace tessivo {

// The achievement store as the home screen's badge counts it. Without a
// store there is nothing to collect.
class AchievementStoreLink {
public:
    virtual ~AchievementStoreLink() = default;
    // Tiers that can be collected now, over the achievements shown.
    virtual int CollectableCount() const = 0;
};

class FixedAchievementStoreLink : public AchievementStoreLink {
public:
    int CollectableCount() const override { return collectable; }
    int collectable = 0;
};

} // namespace tessivo
