#pragma once

namespace tessivo {

// The interstitial pacing: every game over is one more chance, and every
// AttemptCountToShowAd-th chance shows an ad. From the second session on, the
// next chance shows one at once.
class AdsAttemptCounter {
public:
    static inline bool DoShowAd = false;
    static inline int AttemptCount = 0;
    // Attempts needed; the remote configuration writes ads_frequency_attempt here.
    static inline int AttemptCountToShowAd = 0;

    static void OnSessionUpdate(int currentSessionCount);
    static void IncreaseAttemptCount() { ++AttemptCount; }
    // Whether this chance shows an ad; a yes starts the count again. A count of
    // 0 (no remote value yet) says yes to every chance.
    static bool DoDisplayAd(int attemptCountToShowAd);
    static bool DoDisplayAd() { return DoDisplayAd(AttemptCountToShowAd); }
};

} // namespace tessivo
