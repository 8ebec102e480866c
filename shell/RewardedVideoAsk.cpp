/*
 * Turns a request for a rewarded video into a popup or an ad call, checking the connection first.
 */
#include "shell/RewardedVideoAsk.h"

#include "ads/AdController.h"
#include "core/Locator.h"
#include "profile/UserProfile.h"
#include "shell/StackManager.h"

namespace tessivo {

bool AskForRewardedVideo(AdPlacement placement)
{
    StackManager* stack = StackManager::Instance();
    const UserProfile* profile = UserProfile::Instance();
    AdController* ads = Locator::Find<AdController>();
    // Without a profile the connection cannot be asked about, so that counts as offline.
    if (!profile || !profile->isInternetAvailable()) {
        if (stack)
            stack->SpawnUIScreen("ConnectionLostPopup", false, true);
        return false;
    }
    if (ads && ads->isRewardedAdAvailable())
        ads->ShowRewardedAd(placement);
    else if (ads)
        ads->OpenWatchMoreVideos(placement); // it shows the video itself once one is ready
    else if (stack)
        stack->SpawnUIScreen("WatchMoreVideosPopup", false, true);
    // True says the player was online, not that a video has started.
    return true;
}

} // namespace tessivo
