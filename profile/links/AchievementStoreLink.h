#pragma once

#include "core/Event.h"

namespace tessivo {

// The achievement store as the home screen's badge counts it. Without a
// store there is nothing to collect.
class AchievementStoreLink {
protected:
    static inline Event<> s_collectableChanged;

public:
    virtual ~AchievementStoreLink() = default;
    // Tiers that can be collected now, over the achievements shown.
    virtual int CollectableCount() const = 0;

    // What can be collected may have changed: a tier reached or collected, the store loaded or restored.
    static inline Sink<> OnCollectableChanged { s_collectableChanged };
};

class FixedAchievementStoreLink : public AchievementStoreLink {
public:
    int CollectableCount() const override { return collectable; }
    int collectable = 0;
};

} // namespace tessivo
