/*
 * Answers each interstitial chance: with a threshold of 3, the third counted attempt says yes, and
 * that yes clears both count and flag.
 */
#include "ads/AdsAttemptCounter.h"

namespace tessivo {

void AdsAttemptCounter::OnSessionUpdate(int currentSessionCount)
{
    if (currentSessionCount < 2)
        return;
    DoShowAd = true;
    AttemptCount = 0;
}

bool AdsAttemptCounter::DoDisplayAd(int attemptCountToShowAd)
{
    if (AttemptCount >= attemptCountToShowAd)
        DoShowAd = true;
    if (!DoShowAd)
        return false;
    AttemptCount = 0;
    DoShowAd = false;
    return true;
}

} // namespace tessivo
