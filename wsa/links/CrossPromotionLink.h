#pragma once

#include "core/Event.h"

namespace tessivo {

// The cross-promotion of our other games. Without its controller the strip
// stays hidden and the more-games button shows the offline page.
class CrossPromotionLink {
protected:
    static inline Event<> s_spotAdStart;

public:
    virtual ~CrossPromotionLink() = default;
    // The catalogue arrived and the strip may show.
    static inline Sink<> SpotAdStart { s_spotAdStart };

    virtual bool IsSpotAdShow() const = 0;
    virtual bool IsSpotAdAvailable() const = 0;
    // Another game's icon on the home screen's strip.
    virtual void IconChange() = 0;
};

class RecordingCrossPromotionLink : public CrossPromotionLink {
public:
    bool IsSpotAdShow() const override { return show; }
    bool IsSpotAdAvailable() const override { return available; }
    void IconChange() override { ++iconChanges; }
    static void RaiseStart() { s_spotAdStart.Invoke(); }

    bool show = true, available = true;
    int iconChanges = 0;
};

} // namespace tessivo
