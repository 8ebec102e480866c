// The lifetime behaviour counters of UserProfile, kept in the stored settings.
#include "core/Locator.h"
#include "profile/UserProfile.h"

#include "core/Settings.h"
#include "profile/Amounts.h"
#include "profile/EnUsFormat.h"
#include "services/links/AnalyticsLink.h"
#include "profile/links/SessionLink.h"

namespace tessivo {

namespace {

// Returns the count after the increment, so callers report a figure that already includes the
// present event.
int Increment(const char* key)
{
    auto& settings = Locator::Get<Settings>();
    const int value = AddSaturated(settings.GetInt(key), 1);
    settings.SetInt(key, value);
    return value;
}

// With no analytics service registered the property is dropped. The counter has already been
// stored by then, so the next report still carries the full total.
void SetProperty(const char* property, const std::string& value)
{
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->SetUserProperty(property, value);
}

void Zero(std::initializer_list<const char*> keys)
{
    auto& settings = Locator::Get<Settings>();
    // The writes form one batch, so an early exit added to the loop would leave it open without
    // its EndBatch.
    settings.BeginBatch();
    for (const char* key : keys)
        settings.SetInt(key, 0);
    settings.EndBatch();
}

} // namespace

void UserProfile::UpdateTotalAdsSeen(bool reset, int mPlacement)
{
    // A reset counts no ad and sends no property, so analytics keeps the last reported values
    // until another ad is seen.
    if (reset) {
        Zero({ "TotalAdsSeen", "TotalLevelSkipAds", "TotalRescueAds", "TotalRewardedOtherAds" });
        return;
    }
    const int total = Increment("TotalAdsSeen");
    SetProperty("Video_Watcher", EnUsFormat::Integer(total));
    if (auto* sessions = Locator::Find<SessionLink>()) {
        const int count = sessions->currentSessionCount();
        // Whole-number division: 13 ads over 2 sessions give 6, reported as "5". A session count
        // of 0 gives 0 instead of dividing by zero. Averages below 2 send nothing, so an earlier
        // band stays in place.
        const int average = count > 0 ? total / count : 0;
        if (average >= 7)
            SetProperty("Adwatcher_AVG", "7");
        else if (average >= 5)
            SetProperty("Adwatcher_AVG", "5");
        else if (average >= 2)
            SetProperty("Adwatcher_AVG", "2");
    }
    // Placement picks exactly one of the two sub-counters, and each is advanced inside the call
    // that reports it.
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
    // No analytics property is sent here, but UserProfileData::AttributesFor reads this same
    // settings key for the cloud row, so the key must match there.
    Increment("TotalInApps");
}

void UserProfile::UpdateTotalPlayedDays(bool reset)
{
    if (reset)
        return Zero({ "TotalPlayedDays" });
    Increment("TotalPlayedDays");
}

int UserProfile::GetTotalAdsSeen() const { return Locator::Get<Settings>().GetInt("TotalAdsSeen"); }
int UserProfile::GetTotalAdBannerClicked() const { return Locator::Get<Settings>().GetInt("TotalAdBannerClicked"); }
int UserProfile::GetTotalInApps() const { return Locator::Get<Settings>().GetInt("TotalInApps"); }
int UserProfile::GetShopOpenCount() const { return Locator::Get<Settings>().GetInt("ShopOpenCount"); }

int UserProfile::GetTotalPlayedDays() const
{
    const int days = Locator::Get<Settings>().GetInt("TotalPlayedDays");
    // A player with no day counted yet is reported as being on day 1. A stored 0 and a stored 1
    // therefore look the same to callers.
    return days == 0 ? 1 : days;
}

} // namespace tessivo
