/*
 * Answers a request for a rewarded video with one of three outcomes, checked in order: offline,
 * video ready, none ready.
 */
#include "gameplay/screen/RewardedVideo.h"

#include "ads/AdController.h"
#include "core/Locator.h"
#include "profile/UserProfile.h"
#include "shell/StackManager.h"

namespace tessivo {

void AskForRewardedVideo(AdPlacement placement)
{
    StackManager* stack = StackManager::Instance();
    const UserProfile* profile = UserProfile::Instance();
    AdController* ads = Locator::Find<AdController>();
    // Having no profile counts as offline. Without a stack the two fallback screens are left out
    // and the request ends quietly.
    if (!profile || !profile->isInternetAvailable()) {
        if (stack)
            stack->SpawnUIScreen("ConnectionLostPopup");
    } else if (ads && ads->isRewardedAdAvailable()) {
        ads->ShowRewardedAd(placement);
    } else if (stack) {
        // That screen shows the video itself once one is ready.
        stack->SpawnUIScreen("WatchMoreVideosPopup");
    }
}

} // namespace tessivo
