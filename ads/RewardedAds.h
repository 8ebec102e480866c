#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"

#include <vector>

namespace tessivo {

// Rewarded videos as the screens ask for them. The desktop has no videos, so
// nobody provides this there; the ad subsystem fills it in.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    // Online, and a video is loaded and can be shown.
    virtual bool isRewardedAdAvailable() const = 0;
    // Shows the video when one is ready; the outcome comes through RewardedAdListener.
    virtual void ShowRewardedAd(AdPlacement placement) = 0;
};

// The outcome of a rewarded video, on the main thread, for the placement that asked.
class RewardedAdListener {
    static inline Event<AdPlacement> s_completed;
    static inline Event<AdPlacement> s_failed;

public:
    static inline Sink<AdPlacement> OnAdVideoCompleted { s_completed }; // closed with the reward earned
    static inline Sink<AdPlacement> OnAdVideoFailed { s_failed }; // closed early, or it would not play

    // The ad subsystem (and its fakes) report here.
    static void VideoCompleted(AdPlacement placement) { s_completed.Invoke(placement); }
    static void VideoFailed(AdPlacement placement) { s_failed.Invoke(placement); }
};

// Tests: a video ready or not, and the placements shown.
class RecordingRewardedAds final : public RewardedAds {
public:
    bool isRewardedAdAvailable() const override { return available; }
    void ShowRewardedAd(AdPlacement placement) override { shown.push_back(placement); }

    bool available = true;
    std::vector<AdPlacement> shown;
};

} // namespace tessivo
