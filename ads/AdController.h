#pragma once

#include "ads/AdPlacement.h"
#include "core/Event.h"

#include <string>

namespace tessivo {

// What the game asks of advertising: rewarded videos, interstitials and their
// pacing, and the banner. Outcomes of rewarded videos arrive through
// RewardedAdListener. The app always provides one (GoogleAdMobController, over
// the network the deployment picks); a screen that finds none offers no ads.
class AdController {
public:
    virtual ~AdController() = default;

    // Rewarded videos: one is loaded and can show (and the device is online).
    virtual bool isRewardedAdAvailable() const = 0;
    // A load is in flight, so one may be ready in a moment.
    virtual bool VideoRequested() const = 0;
    // Shows the video for the placement when one is ready; nothing otherwise.
    virtual void ShowRewardedAd(AdPlacement placement) = 0;
    // No video ready: "WatchMoreVideosPopup" waits for one and plays it for the placement.
    virtual void OpenWatchMoreVideos(AdPlacement placement) = 0;
    // "ThanksForWatchingPopup" with what a video paid (already credited) and the screen that asked.
    virtual void OpenThanksForWatching(int coins, int rotate, int bomb, const std::string& parentScreen) = 0;

    // Interstitials. One more chance to show one (each game over).
    virtual void IncreaseAttemptCount() = 0;
    // The pacing's answer for this chance; a yes is used up.
    virtual bool ShowAd(Ads_Location location, bool sessionIncreaseOnly) = 0;
    // False when none is loaded; otherwise it shows and AdShowing holds until it closes.
    virtual bool ShowInterstitialAd() = 0;
    virtual bool AdShowing() const = 0;
    // A rewarded video was watched in the running game: no interstitial after it.
    virtual bool videoWatchedForThisLevel() const = 0;
    virtual void SetVideoWatchedForThisLevel(bool watched) = 0;

    // The banner at the bottom; BannerAdStatusChanged tells when it shows or hides.
    virtual bool isBannerShowing() const = 0;
    virtual Event<bool>& BannerAdStatusChanged() = 0;

    // The player's personalised-ads choice was stored (the consent screen's accept): requests from now on
    // follow it. A network without that choice ignores it.
    virtual void SetPersonalizeStatus() {}
};

} // namespace tessivo
