#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"

namespace tessivo {

// The outcome of a rewarded video, on the main thread, for the placement that
// asked. Every listener hears every outcome and acts only on its own placement.
class RewardedAdListener {
    static inline Event<AdPlacement> s_completed;
    static inline Event<AdPlacement> s_failed;

public:
    static inline Sink<AdPlacement> OnAdVideoCompleted { s_completed }; // closed with the reward earned
    static inline Sink<AdPlacement> OnAdVideoFailed { s_failed };       // closed early, or it would not play

    // The ad controller (and its fakes) report here.
    static void VideoCompleted(AdPlacement placement) { s_completed.Invoke(placement); }
    static void VideoFailed(AdPlacement placement) { s_failed.Invoke(placement); }

    // The placement of the video on screen (Other when none), and whether the
    // network said its reward was earned.
    static inline AdPlacement currentAd = AdPlacement::Other;
    static inline bool iswatchedAdSuccesfully = false;
};

} // namespace tessivo
