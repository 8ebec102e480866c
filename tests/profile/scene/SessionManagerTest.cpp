/*
 * Checks when a launch or a return from the background opens a new session, and which counters,
 * day marks and ad settings change with it. The fixture supplies a hand-moved clock, a recording
 * remote config and a scene, and collects the manager's events in opened and adsExpired. Launch,
 * Away and Quit play one run of the app, and settings survive from one run to the next. Clock time
 * and frame time are separate, so a test has to advance both where both matter. The last test
 * covers the text form of stored times.
 */
#include "../ProfileFixture.h"

#include "ads/AdsAttemptCounter.h"
#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "engine/Scene.h"
#include "profile/DateBinary.h"
#include "profile/scene/SessionManager.h"
#include "services/RemoteConfig.h"

#include <ctime>
#include <vector>

namespace tessivo {

namespace {

// 2024-03-15 10:00:00 UTC; the tests run in UTC, so local days are UTC days.
constexpr std::time_t kMarch15 = 1710496800;

WallClock::TimePoint At(std::time_t seconds) { return std::chrono::system_clock::from_time_t(seconds); }

class SessionTest : public ProfileManagerFixture {
protected:
    // The time zone is set before the profile or a manager exists, because days are counted in
    // local time.
    void SetUp() override
    {
        ProfileManagerFixture::SetUp();
        if (const char* tz = std::getenv("TZ"))
            m_savedTz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        m_provided.Provide<WallClock>(clock).Provide<RemoteConfig>(remote).Provide<Scene>(scene);
        // Opening a later session is expected to set these to true and 0. Starting from false and
        // 7 makes both writes visible, and also shows when they are left alone.
        m_provided.Set(AdsAttemptCounter::DoShowAd, false).Set(AdsAttemptCounter::AttemptCount, 7);
        profile = StartProfile();
        // Removed after the profile has started, so the count of played days begins with the first
        // Launch and reaches 1, 2 and 3 in the tests.
        m_settings.Delete(setting::TotalPlayedDays);
        sessions.Add(SessionManager::OnSessionChangedEvent, [this](const SessionInfo& info) { opened.push_back(info); });
        sessions.Add(SessionManager::OnAdsExpireEvent, [this] { ++adsExpired; });
    }
    void TearDown() override
    {
        // The callbacks are dropped first, so nothing raised while the manager goes is recorded.
        // The manager then goes while the zone is still UTC.
        sessions.Clear();
        Quit();
        if (m_savedTz)
            ::setenv("TZ", m_savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        ProfileManagerFixture::TearDown();
    }

    // The run ends: the manager goes with its scene object.
    void Quit()
    {
        // There may be no manager, as before the first Launch; then only the frame runs.
        if (manager)
            manager->Owner().Destroy();
        scene.Frame(1.0 / 60);
        manager = nullptr;
    }
    SessionManager& Launch()
    {
        manager = scene.CreateObject("SessionManager")->AddComponent<SessionManager>();
        scene.Frame(1.0 / 60);
        return *manager;
    }
    // Away for that long; the check runs 0.1 s after the return, while the clock goes on.
    void Away(double seconds)
    {
        manager->OnApplicationPause(true);
        clock.Advance(seconds);
        manager->OnApplicationPause(false);
        // Twelve frames of 1/60 s make 0.2 s, enough to pass the 0.1 s delay of the check.
        for (int i = 0; i < 12; ++i) {
            clock.Advance(1.0 / 60);
            scene.Frame(1.0 / 60);
        }
    }
    // The key under which the sessions of that moment's local day are counted.
    SettingKey<int> DayKey(std::time_t when) const
    {
        const auto day = DateBinary::LocalDayOf(At(when));
        return setting::SessionsOnDay(day.year, day.dayOfYear);
    }

    std::optional<std::string> m_savedTz;
    ManualWallClock clock { At(kMarch15) };
    RecordingRemoteConfig remote;
    Scene scene;
    std::unique_ptr<UserProfile> profile;
    SessionManager* manager = nullptr;
    Connections sessions;
    std::vector<SessionInfo> opened;
    int adsExpired = 0;
};

} // namespace

TEST_F(SessionTest, TheFirstLaunchEver)
{
    Launch();
    ASSERT_EQ(opened.size(), 1u);
    const SessionInfo& first = opened[0];
    EXPECT_EQ(first.currentSessionCount, 1);
    EXPECT_EQ(first.sessionCountOfDay, 1);
    EXPECT_EQ(first.lastSessionLength, 0);
    EXPECT_TRUE(first.isFreshLaunchSession);
    EXPECT_EQ(first.sessionBackgroundDuration, 0);
    EXPECT_EQ(manager->currentSessionInfo->currentSessionCount, 1);
    // Year and day of year are joined without separator or padding. Changing this form would lose
    // the counts already stored.
    EXPECT_EQ(setting::SessionsOnDay(2024, 75).name, "SD202475"); // as players' files have it
    EXPECT_EQ(m_settings.Get(setting::SessionsOnDay(2024, 75)), 1); // 15 March 2024 is day 75
    EXPECT_EQ(m_settings.Get(setting::CurrentSessionCount), 1);
    EXPECT_EQ(m_settings.Get(setting::TotalPlayedDays), 1);
    EXPECT_EQ(remote.fetches, 0) << "a fresh launch fetches nothing";
    EXPECT_FALSE(AdsAttemptCounter::DoShowAd) << "the first session leaves the pacing alone";
    EXPECT_EQ(Locator::Find<SessionLink>()->currentSessionCount(), 1);
}

TEST_F(SessionTest, ResumesOpenASessionFromTwoMinutesAway)
{
    const struct {
        double away;
        bool opens;
        int adsExpired;
    } cases[] = { { 119.9, false, 0 }, { 120, true, 0 }, { 3599, true, 0 }, { 3600, true, 1 } };
    for (const auto& c : cases) {
        opened.clear();
        adsExpired = 0;
        remote.fetches = 0;
        Quit();
        // Cleared between Quit and Launch, so each case starts as a first launch and a session
        // opened on return is number 2.
        m_settings.DeleteAll();
        Launch();
        // Taken before Away moves the clock, since the close time is the moment of the pause.
        const auto pausedAt = clock.now;
        Away(c.away);
        // The launch itself is the first entry, so 1 means that the return opened nothing.
        EXPECT_EQ(opened.size(), c.opens ? 2u : 1u) << c.away << " s away";
        EXPECT_EQ(adsExpired, c.adsExpired) << c.away << " s away";
        EXPECT_EQ(remote.fetches, c.opens ? 1 : 0) << c.away << " s away";
        EXPECT_FALSE(m_settings.Has(setting::SessionPauseTime)) << c.away << " s away";
        EXPECT_EQ(m_settings.Get(setting::SessionLastClosedTime), DateBinary::ToText(pausedAt));
        if (c.opens) {
            EXPECT_FALSE(opened[1].isFreshLaunchSession);
            EXPECT_NEAR(opened[1].sessionBackgroundDuration, c.away, 1e-6) << "measured to the return, not to the check";
            EXPECT_EQ(opened[1].currentSessionCount, 2);
            EXPECT_EQ(opened[1].sessionCountOfDay, 2);
            EXPECT_TRUE(AdsAttemptCounter::DoShowAd);
            EXPECT_EQ(AdsAttemptCounter::AttemptCount, 0);
        }
        EXPECT_EQ(m_settings.Get(setting::TotalPlayedDays), 1) << "the same day counts once";
    }
}

TEST_F(SessionTest, DaysAndTheLengthOfTheLastSession)
{
    Launch();
    // These 600 s in the foreground are the length expected below; the 14 hours away are not part
    // of it.
    clock.Advance(600);
    Away(14 * 3600); // 10:10 to 00:10 the next day
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_DOUBLE_EQ(opened[1].lastSessionLength, 600);
    EXPECT_EQ(opened[1].sessionCountOfDay, 1);
    EXPECT_FALSE(m_settings.Has(DayKey(kMarch15))) << "the day of the last close is dropped";
    EXPECT_EQ(m_settings.Get(DayKey(kMarch15 + 86400)), 1);
    EXPECT_EQ(m_settings.Get(setting::TotalPlayedDays), 2);

    // Closed on day 76 of 2024, back on day 76 of 2025 (17 March, after no leap day): the old year's key stays.
    const std::time_t closedAt = kMarch15 + 86400 + 600;
    // The return is at 00:10 on 16 March 2024, so this lands on 17 March 2025. closedAt is some
    // hours later than the real close, but on the same day, which is all the keys use.
    Away(366 * 86400);
    // 31 + 29 + 16 and 31 + 28 + 17 both give 76. Without this match the test would not show that
    // the year is compared too.
    ASSERT_EQ(DateBinary::LocalDayOf(At(closedAt + 366 * 86400)).dayOfYear, DateBinary::LocalDayOf(At(closedAt)).dayOfYear);
    EXPECT_EQ(m_settings.Get(DayKey(closedAt)), 1);
    EXPECT_EQ(m_settings.Get(DayKey(closedAt + 366 * 86400)), 1);
    EXPECT_EQ(m_settings.Get(setting::TotalPlayedDays), 3);
}

TEST_F(SessionTest, RestartsRateUsResetsAndABackwardClock)
{
    Launch();
    // With no matching return, the pause time stays in the settings for the next launch to find.
    manager->OnApplicationPause(true); // the run ends in the background
    Quit();
    clock.Advance(30);
    Launch();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].isFreshLaunchSession) << "a stay left from the last run is never measured";
    EXPECT_EQ(opened[1].sessionBackgroundDuration, 0);
    EXPECT_DOUBLE_EQ(opened[1].lastSessionLength, 0) << "opened and closed in the same moment";

    m_settings.Set(setting::CurrentSessionCount, 0); // the rate-us flow starts over
    // 200 s is past the limit of 120 s, so a session opens and counts on from the stored 0 to 1.
    Away(200);
    EXPECT_EQ(opened.back().currentSessionCount, 1);

    manager->OnApplicationPause(true);
    // The stay measures -500 s. The clock then stands still while the frames run the delayed
    // check, which must still remove the pause time.
    clock.Advance(-500);
    manager->OnApplicationPause(false);
    for (int i = 0; i < 12; ++i)
        scene.Frame(1.0 / 60);
    EXPECT_EQ(opened.size(), 3u) << "time away below zero opens nothing";
    EXPECT_FALSE(m_settings.Has(setting::SessionPauseTime));
}

TEST(DateBinaryTest, StoredTimesAreLocalPackedTicks)
{
    // 123450 microseconds are 1234500 ticks of 100 ns, the last digits of the number below. A
    // whole number of ticks comes back without loss.
    const auto when = At(kMarch15) + std::chrono::microseconds(123450);
    const std::string text = DateBinary::ToText(when);
    // With the top bit set, the value is negative when printed as a signed 64-bit number.
    EXPECT_EQ(text.front(), '-') << "the local-time mark is the top bit";
    EXPECT_EQ(DateBinary::FromText(text), std::chrono::time_point_cast<std::chrono::system_clock::duration>(when));
    // 638460936001234500 ticks since 0001-01-01, marked local.
    EXPECT_EQ(text, std::to_string(static_cast<std::int64_t>(638460936001234500ULL | (1ULL << 63))));
    // Empty text, letters, digits with a tail and a number beyond 64 bits all give no time.
    for (const char* bad : { "", "x", "12a", "99999999999999999999" })
        EXPECT_FALSE(DateBinary::FromText(bad)) << bad;
}

} // namespace tessivo
