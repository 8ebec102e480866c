/*
 * Drives the seasonal sale from its date window through the start, the countdown and the offers to
 * its end, and checks the startup offer's levels. Two times are in play: Step runs the scene's
 * frames and with them the ticks, while clock.Advance moves the device clock that the windows are
 * compared with. A test adds a window, calls Check, then reads the controller, the timer or the
 * two lists that the fixture's handlers fill. The settings hold the games played, the highest
 * amount spent and the last automatic opening, so tests change those to steer the outcome.
 */
#include "EconomySceneFixture.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "economy/InAppDataManager.h"
#include "economy/SaleDate.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SingleDaySaleTimer.h"
#include "economy/scene/StartupOfferController.h"
#include "profile/links/SessionLink.h"
#include "shell/OrientationDetector.h"

#include <chrono>

namespace tessivo::test {
namespace {

using namespace std::chrono_literals;

// The seasonal sale on the virtual clock with a set device clock, the shipped
// catalogue and a player past the five games a sale needs.
class SeasonalSaleTest : public EconomySceneFixture {
protected:
    // The clock and the loaded catalogue are provided before the controller is created. The
    // handlers are attached last and record each start or stop and each countdown text in order.
    SeasonalSaleTest()
    {
        scope.Provide<WallClock>(clock);
        catalogue.GetInAppData();
        scope.Provide<InAppDataManager>(catalogue);
        settings.Set(setting::TotalGamesPlayed, 5);
        sale = scene.CreateObject("SingleDaySaleController")->AddComponent<SingleDaySaleController>();
        responses.Add(SingleDaySaleController::OnSingleDaySaleResponse, [this](bool started) { events.push_back(started); });
        ticks.Add(SingleDaySale_TimerController::OfferTimerUpdateEvent, [this](const std::string& left) { shown.push_back(left); });
    }

    // A window from `from` to `to` seconds after now.
    void Window(double from, double to, RunnungSale kind = RunnungSale::Christmas)
    {
        // The offset is a fractional number of seconds, so it has to be cast to the clock's own
        // unit before it is added.
        const auto at = [this](double s) { return clock.now + std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(s)); };
        // Windows pile up within a test, and earlier ones stay in the list when a new one is
        // added.
        sale->lstAllSaleDetails.emplace_back(1, kind, at(from), at(to));
    }
    void Check(bool fromLevelComplete = false)
    {
        sale->CheckforSingleDaySale(fromLevelComplete);
        Step(0.25);
    }
    // Null while no countdown runs, so tests check it before use or expect null once the sale has
    // ended.
    SingleDaySale_TimerController* Timer() { return Locator::Find<SingleDaySale_TimerController>(); }

    ManualWallClock clock { std::chrono::system_clock::from_time_t(1'750'000'000) };
    InAppDataManager catalogue;
    SingleDaySaleController* sale = nullptr;
    std::vector<bool> events;
    std::vector<std::string> shown;
    // Declared after the two lists, so they are destroyed first, while the lists their handlers
    // write into still exist.
    Connections responses, ticks;
};

TEST(SaleDates, DatesTheGameClockCannotHoldAreRefusedWithALogLine)
{
    const struct {
        const char* what;
        std::optional<SaleWindow> window;
        bool read;
    } windows[] = {
        { "a week", ParseSaleWindow("2026-12-20-00-00-00", "2026-12-27-00-00-00"), true },
        { "ends in 9999", ParseSaleWindow("2026-12-20-00-00-00", "9999-12-31-23-59-59"), false },
        { "starts in 1969", ParseSaleWindow("1969-12-20-00-00-00", "2026-12-27-00-00-00"), false },
    };
    for (const auto& w : windows)
        EXPECT_EQ(w.window.has_value(), w.read) << w.what;
    // Capturing starts after the table above has been parsed, so the log holds only what the calls
    // below write.
    LogCapture log;
    // The year is taken as written: 26 means the year 26, not 2026, and so falls below 1970.
    EXPECT_FALSE(ParseEnUsDateTime("12/20/26 6:30:00 PM")) << "a two-digit year";
    EXPECT_TRUE(log.Contains("refused the date \"12/20/26 6:30:00 PM\": the year 26 is outside 1970 to 9999", LogLevel::Warning));
    EXPECT_TRUE(ParseEnUsDateTime("12/20/2026 6:30:00 PM"));
}

TEST_F(SeasonalSaleTest, CountdownTextIsClockTimeUnderTwoDaysThenWholeDays)
{
    // The form changes at 172800 seconds, which is 2 times 86400. One second less is 47 hours, 59
    // minutes and 59 seconds. Fractions are cut rather than rounded, so 59.9 shows 59, and the day
    // form drops the remainder, so three days and five seconds read "3 days".
    const struct {
        double seconds;
        const char* text;
    } cases[] = { { 172799, "47:59:59" }, { 172800, "2 days" }, { 3661, "01:01:01" }, { 59.9, "00:00:59" }, { 0, "00:00:00" },
                  { 3 * 86400 + 5, "3 days" } };
    for (const auto& c : cases)
        EXPECT_EQ(SingleDaySale_TimerController::ConvertSectoDay(c.seconds), c.text) << c.seconds;
}

TEST_F(SeasonalSaleTest, ACheckStartsOnlyInsideAWindowAndAfterEnoughGames)
{
    Check();
    EXPECT_TRUE(events.empty()) << "no window, no event";
    EXPECT_FALSE(sale->isSingleDaySaleAvailable());

    Window(10, 100);  // not yet
    Window(-100, 0); // over at this very second
    Check();
    EXPECT_TRUE(events.empty());

    // This window is open, so from here on only the number of games can hold the sale back.
    Window(-10, 3600, RunnungSale::Easter);
    settings.Set(setting::TotalGamesPlayed, 4);
    Check();
    EXPECT_TRUE(events.empty()) << "four games are not enough outside the game-over screen";
    // The same four games are enough when the check comes from a completed level.
    Check(true);
    EXPECT_EQ(events, (std::vector<bool> { true }));
    EXPECT_TRUE(sale->isSingleDaySaleAvailable());
    // The window's own kind goes to notificationSale, while runnungSale takes the general festival
    // value. Code that needs to tell Easter from Christmas has to read the former.
    EXPECT_EQ(sale->runnungSale, RunnungSale::festivalsale);
    EXPECT_EQ(sale->notificationSale, RunnungSale::Easter);
    ASSERT_NE(Timer(), nullptr);
    EXPECT_NEAR(Timer()->OfferRemainingTime, 3599, 1) << "the window's end less the first tick";

    Check(true);
    EXPECT_EQ(events.size(), 1u) << "a running sale is not started again";
}

TEST_F(SeasonalSaleTest, OffersComeFromTheCatalogueAndTheSpendLevelPicksTheSingleOne)
{
    Window(-10, 3600);
    // The spend is stored as text. The step from offer 6 to offer 7 lies at exactly 4, and text
    // that is no number gives the same offer as 0.
    const struct {
        const char* stored;
        int offer;
    } cases[] = { { "0", 2 }, { "3.99", 6 }, { "4", 7 }, { "nonsense", 2 } };
    for (const auto& c : cases) {
        settings.Set(setting::HighestInAppAmountValue, c.stored);
        // A check does nothing while a sale runs, so the sale is stopped first to make each stored
        // amount meet a fresh start.
        sale->StopSingleDaySale();
        Check();
        // Zero asks for the offer that fits the spend level. Any other number used in these tests
        // is the ID of the offer wanted.
        const SingleDaySaleInfo* offer = sale->GetOfferToDisplay(0);
        ASSERT_NE(offer, nullptr) << c.stored;
        EXPECT_EQ(offer->ID, c.offer) << c.stored;
    }
    ASSERT_EQ(sale->listSaleInfo.size(), 7u);
    const SingleDaySaleInfo& first = sale->listSaleInfo[0];
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(first.sku, "com.tessivo.game.festivalsalenp1");
    EXPECT_EQ(first.storeId, "festivalsalenp1");
    EXPECT_EQ(first.price, "$1.99");
    EXPECT_FLOAT_EQ(first.baseprice, 1.99f);
    EXPECT_EQ(first.discount, 2); // a multiplier for players who never paid
    EXPECT_EQ(sale->GetOfferToDisplay(5)->storeId, "festivalsalep3");
}

TEST_F(SeasonalSaleTest, AnOfferMissingFromTheCatalogueIsLeftOut)
{
    // Has to happen before the check, since the sale's list is built from the catalogue when the
    // sale starts.
    std::erase_if(catalogue.InAppData, [](const SkuData& d) { return d.sku == "com.tessivo.game.festivalsalep4"; });
    // An amount of 3 leads to offer 6, the one whose catalogue entry was just removed.
    settings.Set(setting::HighestInAppAmountValue, "3");
    Window(-10, 3600);
    Check();
    EXPECT_EQ(sale->listSaleInfo.size(), 6u);
    EXPECT_EQ(sale->GetOfferToDisplay(0), nullptr) << "offer 6 is the one missing: nothing rather than an empty offer";
    // The argument is matched as an ID and not as a position: the list now has six entries, yet 7
    // is still found.
    EXPECT_NE(sale->GetOfferToDisplay(7), nullptr);
}

TEST_F(SeasonalSaleTest, TheCountdownTicksEachSecondAndEndsTheSale)
{
    Window(-10, 3);
    Check();
    Step(3);
    // Three seconds give three texts, the first already one second down. Zero is shown before the
    // sale stops.
    EXPECT_EQ(shown, (std::vector<std::string> { "00:00:02", "00:00:01", "00:00:00" }));
    EXPECT_EQ(events, (std::vector<bool> { true, false }));
    EXPECT_FALSE(sale->isSingleDaySaleAvailable());
    EXPECT_EQ(sale->runnungSale, RunnungSale::None);
    Frame();
    EXPECT_EQ(Timer(), nullptr) << "the timer's object goes with the sale";

    // The device clock past the end stops it at the next tick, whatever the count says.
    shown.clear();
    Window(-10, 3600);
    Check();
    // Only the device clock jumps; the countdown itself still has almost an hour left. The step of
    // 1.1 seconds then leaves room for one tick to notice.
    clock.Advance(3601);
    Step(1.1);
    EXPECT_EQ(events, (std::vector<bool> { true, false, true, false }));
}

TEST_F(SeasonalSaleTest, TimeAwayIsTakenOffOnceAndNotTwiceWhereTheTicksRanOn)
{
    auto* detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
    Window(-10, 3600);
    Check();
    const struct {
        const char* name;
        double away;
        bool loopRuns; // a desktop window without focus keeps its frames
    } cases[] = { { "frozen while away", 100, false }, { "ticking while away", 30, true } };
    for (const auto& c : cases) {
        const double before = Timer()->OfferRemainingTime;
        detector->OnApplicationPause(true);
        detector->OnApplicationFocus(false); // the second of the pair counts nothing
        // In the frozen case no tick runs, so the return has to take off all 100 seconds. In the
        // other case the ticks have already taken 30, and taking them off again would leave the
        // count 30 short.
        clock.Advance(c.away);
        if (c.loopRuns)
            Step(c.away);
        detector->OnApplicationFocus(true);
        detector->OnApplicationPause(false);
        // One second of tolerance allows for where the last tick fell.
        EXPECT_NEAR(Timer()->OfferRemainingTime, before - c.away, 1) << c.name;
    }
}

TEST_F(SeasonalSaleTest, TheAutomaticOpeningWaitsTheStoredMinutes)
{
    Prespawn("festivalsale_SaleScreenPortrait", false);
    Window(-10, 7200);
    Check();
    const auto opens = [this](const std::string& last) {
        settings.Set(setting::DySaleLastAutoOpenTime, last);
        // Closes a screen left over from the previous call, so a true result can only come from
        // this one.
        while (stack->PeekScreenName() == "festivalsale_SaleScreenPortrait")
            stack->PopScreeen();
        sale->ShowSingleDaySale(true);
        return stack->PeekScreenName() == "festivalsale_SaleScreenPortrait";
    };
    // Lets the controller write the time itself with the clock turned back, so the stored text has
    // its real form. The clock then returns to where it was, which keeps the sale inside its
    // window.
    const auto minutesAgo = [this](int m) {
        clock.Advance(-60.0 * m);
        SingleDaySaleController::StoreLastAutoOpen();
        clock.Advance(60.0 * m);
        return settings.Get(setting::DySaleLastAutoOpenTime);
    };
    // 59 and 61 minutes lie on either side of the hour that applies while no other wait is set.
    EXPECT_FALSE(opens(minutesAgo(59)));
    EXPECT_TRUE(opens(minutesAgo(61)));
    // The stored text has no fractions of a second, so the clock is rounded down before the two
    // are compared.
    EXPECT_EQ(ParseEnUsDateTime(settings.Get(setting::DySaleLastAutoOpenTime)), std::chrono::floor<std::chrono::seconds>(clock.now))
        << "the opening is stored in the en-US form";
    EXPECT_TRUE(opens("20.12.2024 18:30:00")) << "a value that does not read counts as never";
    // With a wait of 120 minutes, the 61 that were enough above no longer are.
    settings.Set(setting::DynamicSaleAutoOpenTime, 120);
    EXPECT_FALSE(opens(minutesAgo(61)));
    settings.Set(setting::TotalGamesPlayed, 4);
    // 500 minutes is well past the 120, so only the four games can be the reason for refusing.
    EXPECT_FALSE(opens(minutesAgo(500))) << "below the games a sale needs";
}

TEST_F(SeasonalSaleTest, StartupOfferLevelsAndWhenItQualifies)
{
    // After the first block the levels alternate, 40 with the offer and 40 without: 81 to 120, a
    // gap to 160, then 161 to 200. The next block would begin at 241.
    std::vector<int> expected;
    for (int l = 10; l <= 60; ++l)
        expected.push_back(l);
    for (int l = 81; l <= 120; ++l)
        expected.push_back(l);
    for (int l = 161; l <= 200; ++l)
        expected.push_back(l);
    EXPECT_EQ(StartupOfferController::OfferLevels(200), expected);
    EXPECT_EQ(StartupOfferController::OfferLevels(240).back(), 200) << "241 has not been reached";

    FixedSessionLink sessions { 4 };
    scope.Provide<SessionLink>(sessions);
    auto* offer = scene.CreateObject("StartupOfferController")->AddComponent<StartupOfferController>();
    // The level is set before the step because the list is built during it, and it is compared
    // with the levels up to 200.
    profile->LastUnlockLevel = 200;
    Step(0.6);
    ASSERT_EQ(offer->lstOfferLevels, expected);
    const struct {
        int level, session;
        bool available;
    } cases[] = { { 150, 4, false }, { 161, 1, true }, { 61, 4, false }, { 11, 3, true }, { 65, 9, false } };
    for (const auto& c : cases) {
        profile->LastUnlockLevel = c.level;
        sessions.count = c.session;
        offer->CheckforStartupOffer();
        EXPECT_EQ(offer->isStartupOfferAvailable, c.available) << c.level << " in session " << c.session;
    }
    // The last case, level 65, does not qualify, yet the setting still reads 1: a later refusal
    // does not clear it.
    EXPECT_EQ(settings.Get(setting::IsStartupOfferAvailable), 1);
}

} // namespace
} // namespace tessivo::test
