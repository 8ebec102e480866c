#pragma once

#include "core/Event.h"

namespace tessivo {

// What the screens ask of advertising. The desktop shows no banner and no
// video, so nobody provides it there; the ad subsystem fills it in.
class AdController {
public:
    virtual ~AdController() = default;

    // A banner is on screen now; BannerAdStatusChanged tells when that changes.
    virtual bool isBannerShowing() const = 0;
    virtual Event<bool>& BannerAdStatusChanged() = 0;
    // A rewarded video was watched in the running game (no interstitial after it).
    virtual void SetVideoWatchedForThisLevel(bool watched) = 0;
};

// Tests: a banner shown or hidden on command, and what was set.
class RecordingAdController final : public AdController {
public:
    bool isBannerShowing() const override { return banner; }
    Event<bool>& BannerAdStatusChanged() override { return m_changed; }
    void SetVideoWatchedForThisLevel(bool watched) override { videoWatchedForThisLevel = watched; }

    void ShowBanner(bool showing)
    {
        banner = showing;
        m_changed.Invoke(showing);
    }

    bool banner = false;
    bool videoWatchedForThisLevel = true;

private:
    Event<bool> m_changed;
};

} // namespace tessivo
