/*
 * Tests the daily reward, from the table of draws up to the popup, and the timers of the daily
 * puzzle, on a clock and random seed that the tests set. A new DailyRewardManager compares the
 * clock's local day with the stored one. The popup is opened with that manager in the scene; a
 * tapped card marks the day as collected and then pays. Clock, settings and seed therefore have to
 * be set before the manager or popup is made.
 */
#include "EconomySceneFixture.h"

#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "economy/scene/DailyPuzzleTimers.h"
#include "economy/scene/DailyRewardManager.h"
#include "economy/scene/DailyRewardPopup.h"

#include <cstdlib>
#include <ctime>

namespace tessivo::test {
namespace {

using Clock = std::chrono::system_clock;

// Noon UTC of a calendar date; the tests run with TZ=UTC, so it is that local date too.
Clock::time_point Noon(int year, int month, int day)
{
    std::tm date {};
    // tm_year counts from 1900 and tm_mon from 0, so 19 July 2026 is 126, 6, 19. timegm takes the
    // fields as UTC whatever TZ says.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    return Clock::from_time_t(timegm(&date));
}

// A seed whose first draw from 1 to 100 satisfies the test.
template <typename Want>
std::uint64_t SeedDrawing(Want want)
{
    // The search has no upper end, so some number from 1 to 100 has to satisfy want.
    for (std::uint64_t seed = 0;; ++seed)
        if (Random r(seed); want(r.RangeInclusive(1, 100)))
            return seed;
}

TEST(DailyRewardRulesTest, DrawsGiveTheirRewards)
{
    // Both ends of the ranges are tried, since a wrong comparison shows there: 20 still gives 150
    // coins and 21 gives 100. The ranges hold 20, 20, 30, 15 and 15 of the 100 draws.
    const std::tuple<int, GameDataType, int> cases[] = {
        { 1, GameDataType::Coin, 150 }, { 20, GameDataType::Coin, 150 }, { 21, GameDataType::Coin, 100 }, { 40, GameDataType::Coin, 100 },
        { 41, GameDataType::Coin, 50 }, { 70, GameDataType::Coin, 50 }, { 71, GameDataType::RotatePower, 1 },
        { 85, GameDataType::RotatePower, 1 }, { 86, GameDataType::BombPower, 1 }, { 100, GameDataType::BombPower, 1 },
    };
    for (const auto& [draw, type, value] : cases) {
        const RewardData reward = DailyRewardForDraw(draw);
        EXPECT_EQ(reward.RewardType, type) << draw;
        EXPECT_EQ(reward.Value, value) << draw;
    }
}

class DailyRewardTest : public EconomySceneFixture {
protected:
    // The local day depends on TZ. The old value is copied before setenv, which may invalidate the
    // pointer from getenv, and an unset TZ is kept as nullopt so that the destructor can unset it
    // again.
    DailyRewardTest() : m_tz(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt)
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        scope.Provide<WallClock>(clock);
    }
    ~DailyRewardTest() override
    {
        m_tz ? ::setenv("TZ", m_tz->c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }

    DailyRewardManager* MakeManager()
    {
        // The flush carries out the pending destroy, so the old manager is gone before the new one
        // starts.
        if (manager)
            manager->Owner().Destroy(), scene.FlushDestroys();
        manager = scene.CreateObject("DailyRewardManager")->AddComponent<DailyRewardManager>();
        Frame();
        return manager;
    }
    DailyRewardPopup* OpenPopup()
    {
        MakeManager();
        popup = Open<DailyRewardPopup>(DailyRewardPopup::ScreenName);
        Step(0.6);
        return popup;
    }
    void TapCard(int card) { Tap(popup->Owner(), "MainContent/Card" + std::to_string(card)); }

    ManualWallClock clock { Noon(2026, 7, 19) }; // day 200
    DailyRewardManager* manager = nullptr;
    DailyRewardPopup* popup = nullptr;

private:
    std::optional<std::string> m_tz;
};

TEST_F(DailyRewardTest, TheRewardOpensOncePerLocalDay)
{
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> stored; // day of the year, year
        Clock::time_point now;
        bool available;
    };
    // In these cases the reward opens when the year or the day of the year is greater than the
    // stored one. 1 January 2027 is day 1, below 365, but in a later year; 1 March is day 60,
    // below 200. Day 200 of 2026 opens after day 100 of 2027 by the day alone.
    const Case cases[] = {
        { "first launch", std::nullopt, Noon(2026, 7, 19), true },
        { "day 200, again on day 200", std::pair { 200, 2026 }, Noon(2026, 7, 19), false },
        { "day 200, then day 201", std::pair { 200, 2026 }, Noon(2026, 7, 20), true },
        { "31 December, then 1 January", std::pair { 365, 2026 }, Noon(2027, 1, 1), true },
        { "the clock set back in the year", std::pair { 200, 2026 }, Noon(2026, 3, 1), false },
        { "a stored year ahead, an earlier day", std::pair { 200, 2027 }, Noon(2026, 3, 1), false },
        { "a stored year ahead, a later day", std::pair { 100, 2027 }, Noon(2026, 7, 19), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Delete(setting::LastDailyRewardCollectedDay);
        settings.Delete(setting::LastDailyRewardCollectedYear);
        if (c.stored) {
            settings.Set(setting::LastDailyRewardCollectedDay, c.stored->first);
            settings.Set(setting::LastDailyRewardCollectedYear, c.stored->second);
        }
        // Put there beforehand, so its absence shows that the manager removed it: an open reward
        // has no next date.
        settings.Set(setting::NextDailyRewardDate, "1");
        clock.now = c.now;
        EXPECT_EQ(MakeManager()->isDailyRewardAvailable(), c.available);
        EXPECT_EQ(settings.Has(setting::NextDailyRewardDate), !c.available);
    }

    // Once found, the reward stays open until it is taken, and a taking closes it for the day.
    settings.Delete(setting::LastDailyRewardCollectedDay);
    // The year 2027 of the last case is still stored; with the day missing the reward opens all
    // the same.
    MakeManager();
    manager->CheckAvailability();
    EXPECT_TRUE(manager->isDailyRewardAvailable());
    clock.now = Noon(2026, 7, 19);
    manager->DailyRewardCollected();
    EXPECT_FALSE(manager->isDailyRewardAvailable());
    EXPECT_EQ(settings.Get(setting::LastDailyRewardCollectedDay), 200);
    EXPECT_EQ(settings.Get(setting::LastDailyRewardCollectedYear), 2026);
    EXPECT_TRUE(settings.Has(setting::NextDailyRewardDate));
    manager->CheckAvailability();
    EXPECT_FALSE(manager->isDailyRewardAvailable());
}

TEST_F(DailyRewardTest, APickCollectsTheDayBeforeItPaysAndASecondCardTurnsNothing)
{
    // Draws up to 70 give coins, so the payment shows in the balance; the amount is 150, 100 or 50
    // and is read from the popup's state below.
    random.Seed(SeedDrawing([](int draw) { return draw <= 70; }));
    ASSERT_NE(OpenPopup(), nullptr);
    const int coins = Coins();
    std::vector<bool> collectedWhenPaid;
    Connections heard;
    // Notes at the moment of payment whether the day is already stored. A single true means one
    // payment, made after the day was marked.
    heard.Add(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType, int) { collectedWhenPaid.push_back(settings.Has(setting::LastDailyRewardCollectedDay)); });

    TapCard(0);
    Step(0.1);
    const auto state = popup->DumpState();
    ASSERT_TRUE(state["picked"]);
    const int value = state["reward"]["value"];
    EXPECT_EQ(Coins(), coins + value);
    EXPECT_EQ(collectedWhenPaid, std::vector<bool> { true });
    EXPECT_FALSE(manager->isDailyRewardAvailable());
    EXPECT_EQ(settings.Get(setting::CollectedDRCnt), 1);
    ASSERT_EQ(achievements.progress.size(), 1u);
    EXPECT_EQ(achievements.progress[0].id, 3);

    Step(2.1); // past the pick's block
    TapCard(1);
    Step(1);
    EXPECT_EQ(Coins(), coins + value);
    EXPECT_EQ(settings.Get(setting::CollectedDRCnt), 1);
}

TEST_F(DailyRewardTest, ADoubledCoinRewardPaysOnceMoreAndShowsTwiceTheValue)
{
    // Draws up to 20 give 150 coins, which fixes the amounts below: 150 paid at the pick, 300 in
    // all after the video.
    random.Seed(SeedDrawing([](int draw) { return draw <= 20; }));
    ASSERT_NE(OpenPopup(), nullptr);
    const int coins = Coins();
    TapCard(2);
    Step(2.1);
    EXPECT_EQ(TextOf(popup->Owner(), "MainContent/RevealCard/txtReward"), "150 Coins");
    ASSERT_TRUE(popup->DumpState()["doubleOffered"]);
    Tap(popup->Owner(), "MainContent/btnDouble");
    Step(0.6);
    ASSERT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::DailyRewardsPopup });
    // A completed video of another placement pays nothing, though this popup is waiting for one.
    RewardedAdListener::VideoCompleted(AdPlacement::CoinShopPopup);
    EXPECT_EQ(Coins(), coins + 150);
    ads.CompleteVideo();
    Step(1.5);
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(TextOf(popup->Owner(), "MainContent/RevealCard/txtReward"), "300 Coins");
    const auto state = popup->DumpState();
    EXPECT_FALSE(state["doubleOffered"]);
    EXPECT_TRUE(state["ok"]);
    EXPECT_EQ(state["coinsFlown"], 18); // the pick's coins and the double's
    EXPECT_EQ(analytics.events, std::vector<std::string> { "watchvideo_other_location dailyreward_double" });
}

TEST_F(DailyRewardTest, APowerRewardOffersNoDoubleAndNoCoinsFly)
{
    random.Seed(SeedDrawing([](int draw) { return draw >= 86; }));
    ASSERT_NE(OpenPopup(), nullptr);
    const int bombs = profile->GetPowerCount(GameDataType::BombPower);
    TapCard(5);
    Step(4);
    const auto state = popup->DumpState();
    EXPECT_EQ(state["reward"]["type"], "BombPower");
    EXPECT_FALSE(state["doubleOffered"]);
    EXPECT_FALSE(state["noThanks"]);
    EXPECT_TRUE(state["ok"]);
    EXPECT_EQ(state["coinsFlown"], 0);
    EXPECT_EQ(state["rewardText"], "1");
    EXPECT_EQ(profile->GetPowerCount(GameDataType::BombPower), bombs + 1);
    Tap(popup->Owner(), "MainContent/btnOk");
    Step(0.6);
    EXPECT_EQ(Top(), "");
}

TEST_F(DailyRewardTest, TheIdleDailyPuzzleTimersRunADayAndWarnAnHourBeforeItEnds)
{
    DailyPuzzleTimers::Daily_Puzzle_timer(); // none yet: the day starts now
    EXPECT_TRUE(settings.Has(setting::DailypuzzleTimer));
    // A missing key would give -1 here, so this shows that a 0 was really stored.
    EXPECT_EQ(settings.Find(setting::Remaining1hourDp).value_or(-1), 0);
    settings.Set(setting::CoinUsed, 5);

    // A day of 86400 seconds less an hour is 82800, so at 82799 there is no warning yet and one
    // second later there is.
    clock.Advance(82799);
    DailyPuzzleTimers::Remaining_1HourDailyChalange_popup();
    EXPECT_EQ(settings.Get(setting::Remaining1hourDp), 0);
    clock.Advance(1);
    DailyPuzzleTimers::Remaining_1HourDailyChalange_popup();
    DailyPuzzleTimers::Remaining_1HourDailyChalange_popup();
    EXPECT_EQ(settings.Get(setting::Remaining1hourDp), 1); // once

    DailyPuzzleTimers::Daily_Puzzle_timer();
    // DpEnableTime is the time passed in seconds; at 82800 the day still runs and CoinUsed stays.
    EXPECT_EQ(DailyPuzzleTimers::DpEnableTime, 82800);
    EXPECT_EQ(settings.Get(setting::CoinUsed), 5);
    // 82800 + 3601 = 86401, one second more than a day.
    clock.Advance(3601);
    DailyPuzzleTimers::Daily_Puzzle_timer(); // more than a day: the day's puzzle ends
    EXPECT_FALSE(settings.Has(setting::DailypuzzleTimer));
    EXPECT_FALSE(settings.Has(setting::CoinUsed));
    EXPECT_EQ(settings.Get(setting::Remaining1hourDp), 0);

    settings.Set(setting::DailypuzzleTimer, "not a date");
    // 90000 seconds would be past the warning time, but a start that cannot be read gives no
    // warning.
    clock.Advance(90000);
    DailyPuzzleTimers::Remaining_1HourDailyChalange_popup();
    EXPECT_EQ(settings.Get(setting::Remaining1hourDp), 0);
}

} // namespace
} // namespace tessivo::test
