#pragma once

namespace tessivo {

// The interstitial pacing between sessions: from the second session on, the
// next chance to show an interstitial shows one.
class AdsAttemptCounter {
public:
    static inline bool DoShowAd = false;
    static inline int AttemptCount = 0;

    static void OnSessionUpdate(int currentSessionCount);
};

} // namespace tessivo
