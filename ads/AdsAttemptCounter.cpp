#include "ads/AdsAttemptCounter.h"

namespace tessivo {

void AdsAttemptCounter::OnSessionUpdate(int currentSessionCount)
{
    if (currentSessionCount < 2)
        return;
    DoShowAd = true;
    AttemptCount = 0;
}

} // namespace tessivo
