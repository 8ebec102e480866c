#pragma once

namespace tessivo {

// Who asked for a rewarded video; a listener acts only for its own. The
// numbers are fixed: they name the placement in the ad network's reports.
enum class AdPlacement {
    Other = 1,
    CustomiseShopPopup = 2,
    CoinShopPopup = 4,
    Leaderboard = 5,
    DailyRewardsPopup = 6,
    PowerShopPopup = 7,
    ClassicLevelComplete = 14, // a continue from the game-over screen
    ComboPower = 15,
    RescueTimePopup = 16,
    WatchMoreVideosPopup = 17, // the More of the no-video popup: pays nothing, offers more
    LeaderboardReward = 18,
    Achievement = 19,
    LevelCompleted2xRewards = 21,
    GiftRescuePopUp = 23,
    GiftBarRewardPopup = 24,
    SwapImagePower = 27, // a rotate power
    SkipLevelPower = 28, // a bomb power
};

inline constexpr AdPlacement kAdPlacements[] = {
    AdPlacement::Other, AdPlacement::CustomiseShopPopup, AdPlacement::CoinShopPopup, AdPlacement::Leaderboard,
    AdPlacement::DailyRewardsPopup, AdPlacement::PowerShopPopup, AdPlacement::ClassicLevelComplete, AdPlacement::ComboPower,
    AdPlacement::RescueTimePopup, AdPlacement::WatchMoreVideosPopup, AdPlacement::LeaderboardReward, AdPlacement::Achievement,
    AdPlacement::LevelCompleted2xRewards, AdPlacement::GiftRescuePopUp, AdPlacement::GiftBarRewardPopup, AdPlacement::SwapImagePower,
    AdPlacement::SkipLevelPower,
};

inline bool IsAdPlacement(int number)
{
    for (AdPlacement p : kAdPlacements)
        if (static_cast<int>(p) == number)
            return true;
    return false;
}

// Where an interstitial chance comes from.
enum class Ads_Location { LevelCompleted = 0, LevelFail = 1 };

} // namespace tessivo
