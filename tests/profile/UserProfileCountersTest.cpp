/*
 * Checks the usage counters that UserProfile keeps in Settings and the analytics properties it
 * derives from them. Each Update method takes a flag first: false counts one event and may report
 * it, true sets the counters back to 0 and reports nothing. The analytics and session links are
 * optional, and counting must work without them.
 */
#include "ProfileFixture.h"

#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "profile/links/SessionLink.h"

namespace tessivo {

using CountersTest = ProfileManagerFixture;
using Properties = std::vector<std::pair<std::string, std::string>>;

TEST_F(CountersTest, TheFirstRescueVideoOfAnInstall)
{
    RecordingAnalyticsLink analytics;
    FixedSessionLink sessions(1);
    m_provided.Provide<AnalyticsLink>(analytics).Provide<SessionLink>(sessions);
    auto profile = StartProfile();
    profile->UpdateTotalAdsSeen(false, UserProfile::RescueTimePopupPlacement);
    EXPECT_EQ(m_settings.GetInt("TotalAdsSeen"), 1);
    EXPECT_EQ(m_settings.GetInt("TotalRescueAds"), 1);
    EXPECT_EQ(m_settings.GetInt("TotalRewardedOtherAds"), 0);
    // Compares the whole list, so it also shows that one video in one session sends no average
    // band.
    EXPECT_EQ(analytics.properties, (Properties { { "Video_Watcher", "1" }, { "Rescue_Video_Watcher", "1" } }));
}

TEST_F(CountersTest, AverageBandOfVideosPerSession)
{
    // The call adds one video before dividing: 13 becomes 14, and 14 / 2 gives band 7. 5 / 2 still
    // reaches band 2, while 3 / 2 reaches none. Zero sessions give no band.
    const struct {
        int videosBefore, sessions;
        std::optional<std::string> band;
    } cases[] = {
        { 13, 2, "7" }, { 9, 2, "5" }, { 4, 2, "2" }, { 2, 2, std::nullopt }, { 13, 0, std::nullopt },
    };
    auto profile = StartProfile();
    for (const auto& c : cases) {
        RecordingAnalyticsLink analytics;
        FixedSessionLink sessions(c.sessions);
        // Declared after the two links, so each row withdraws them before they are destroyed.
        Locator::Scope links;
        links.Provide<AnalyticsLink>(analytics).Provide<SessionLink>(sessions);
        m_settings.SetInt("TotalAdsSeen", c.videosBefore);
        profile->UpdateTotalAdsSeen(false, 19);
        std::optional<std::string> band;
        for (auto& [name, value] : analytics.properties)
            if (name == "Adwatcher_AVG")
                band = value;
        EXPECT_EQ(band, c.band) << c.videosBefore + 1 << " videos over " << c.sessions << " sessions";
        // This counter grows from row to row, so the expected value is read from the settings.
        EXPECT_EQ(analytics.properties.back(), (std::pair<std::string, std::string> { "Reward_Video_Watcher",
                                                    std::to_string(m_settings.GetInt("TotalRewardedOtherAds")) }));
    }
}

TEST_F(CountersTest, CountersWithoutAnalyticsAndTheirResets)
{
    auto profile = StartProfile();
    EXPECT_EQ(profile->GetTotalPlayedDays(), 1);
    for (int i = 0; i < 3; ++i)
        profile->UpdateTotalPlayedDays(false);
    // The getter reads 1 even before the first count, so three counts give 3, not 4.
    EXPECT_EQ(profile->GetTotalPlayedDays(), 3);
    profile->UpdateTotalInApps(false);
    profile->UpdateTotalAdBannerClicked(false);
    profile->UpdateTotalInterestitialAdsClicked(false);
    profile->UpdateTotalAdsSeen(false, UserProfile::GiftRescuePopUpPlacement);
    EXPECT_EQ(profile->GetTotalInApps(), 1);
    EXPECT_EQ(profile->GetTotalAdBannerClicked(), 1);
    EXPECT_EQ(m_settings.GetInt("TotalInterestitialAdsClick"), 1);
    EXPECT_EQ(m_settings.GetInt("TotalRescueAds"), 1);
    EXPECT_EQ(profile->GetShopOpenCount(), 0);

    RecordingAnalyticsLink analytics;
    m_provided.Provide<AnalyticsLink>(analytics);
    // Nothing above raises this counter, so it needs a value for the reset to show.
    m_settings.SetInt("TotalLevelSkipAds", 4);
    profile->UpdateTotalAdsSeen(true, 0);
    profile->UpdateTotalAdBannerClicked(true);
    profile->UpdateTotalInApps(true);
    profile->UpdateTotalPlayedDays(true);
    // The fallback of -1 tells a key set to 0 from one that was deleted.
    for (const char* key : { "TotalAdsSeen", "TotalLevelSkipAds", "TotalRescueAds", "TotalRewardedOtherAds",
                             "TotalAdBannerClicked", "TotalInApps", "TotalPlayedDays" })
        EXPECT_EQ(m_settings.GetInt(key, -1), 0) << key;
    EXPECT_TRUE(analytics.properties.empty());
    // The stored count is 0, yet the getter again answers 1.
    EXPECT_EQ(profile->GetTotalPlayedDays(), 1);
}

} // namespace tessivo
