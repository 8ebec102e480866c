// The lifetime behaviour counters of UserProfile, kept in the stored settings.
#include "profile/UserProfile.h"

#include "engine/Settings.h"
#include "profile/EnUsFormat.h"
#include "profile/links/AnalyticsLink.h"
#include "profile/links/SessionLink.h"

namespace tessivo {

namespace {

int Increment(const char* key)
{
    auto& settings = Settings::Current();
    const int value = settings.GetInt(key) + 1;
    settings.SetInt(key, value);
    return value;
}

void SetProperty(const char* property, const std::string& value)
{
    if (auto* analytics = AnalyticsLink::Instance())
        analytics->SetUserProperty(property, value);
}

void Zero(std::initializer_list<const char*> keys)
{
    auto& settings = Settings::Current();
    settings.BeginBatch();
    for (const char* key : keys)
        settings.SetInt(key, 0);
    settings.EndBatch();
}

} // namespace

void UserProfile::UpdateTotalAdsSeen(bool reset, int mPlacement)
{
    if (reset) {
        Zero({ "TotalAdsSeen", "TotalLevelSkipAds", "TotalRescueAds", "TotalRewardedOtherAds" });
        return;
    }
    const int total = Increment("TotalAdsSeen");
    SetProperty("Video_Watcher", EnUsFormat::Integer(total));
    if (auto* sessions = SessionLink::Instance()) {
        const int count = sessions->currentSessionCount();
        const int average = count > 0 ? total / count : 0;
        if (average >= 7)
            SetProperty("Adwatcher_AVG", "7");
        else if (average >= 5)
            SetProperty("Adwatcher_AVG", "5");
        else if (average >= 2)
            SetProperty("Adwatcher_AVG", "2");
    }
    if (mPlacement == RescueTimePopupPlacement || mPlacement == GiftRescuePopUpPlacement)
        SetProperty("Rescue_Video_Watcher", EnUsFormat::Integer(Increment("TotalRescueAds")));
    else
        SetProperty("Reward_Video_Watcher", EnUsFormat::Integer(Increment("TotalRewardedOtherAds")));
}

void UserProfile::UpdateTotalAdBannerClicked(bool reset)
{
    if (reset)
        return Zero({ "TotalAdBannerClicked" });
    SetProperty("Banner_Ad_Clicker", EnUsFormat::Integer(Increment("TotalAdBannerClicked")));
}

void UserProfile::UpdateTotalInterestitialAdsClicked(bool reset)
{
    if (reset)
        return Zero({ "TotalInterestitialAdsClick" });
    SetProperty("Interstitial_Ad_Clicker", EnUsFormat::Integer(Increment("TotalInterestitialAdsClick")));
}

void UserProfile::UpdateTotalInApps(bool reset)
{
    if (reset)
        return Zero({ "TotalInApps" });
    Increment("TotalInApps");
}

void UserProfile::UpdateTotalPlayedDays(bool reset)
{
    if (reset)
        return Zero({ "TotalPlayedDays" });
    Increment("TotalPlayedDays");
}

int UserProfile::GetTotalAdsSeen() const { return Settings::Current().GetInt("TotalAdsSeen"); }
int UserProfile::GetTotalAdBannerClicked() const { return Settings::Current().GetInt("TotalAdBannerClicked"); }
int UserProfile::GetTotalInApps() const { return Settings::Current().GetInt("TotalInApps"); }
int UserProfile::GetShopOpenCount() const { return Settings::Current().GetInt("ShopOpenCount"); }

int UserProfile::GetTotalPlayedDays() const
{
    const int days = Settings::Current().GetInt("TotalPlayedDays");
    return days == 0 ? 1 : days;
}

} // namespace tessivo
