/*
 * Plays through the popups around a rewarded video over a scripted ad network: the wait while no
 * video is ready, and the thanks with its coin count and its way on to the next game. The fixture
 * counts payments by placement and records analytics events, while Dump reads what a popup shows.
 * Tests move time with Step and Frame, so the latencies in the script and the steps in a test have
 * to be read together.
 */
#include "AdsFixture.h"
#include "ads/RewardedAdListener.h"
#include "ads/scene/GoogleAdMobController.h"
#include "ads/scene/ThanksForWatchingPopup.h"
#include "ads/scene/WatchMoreVideosPopup.h"
#include "core/Locator.h"
#include "engine/ui/Text.h"
#include "platform/driver/DumpRegistry.h"
#include "services/links/AnalyticsLink.h"
#include "shell/links/GameOverLink.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>

namespace tessivo::test {
namespace {

class AdPopupsTest : public AdsFixture {
protected:
    AdPopupsTest()
    {
        // Counts the payments instead of setting a flag, so a video that paid twice would fail a
        // test.
        completed = Connection(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { ++paid[p]; });
        provided.Provide<AnalyticsLink>(analytics);
    }
    // The ads go after this; they find no analytics then.
    ~AdPopupsTest() override { Locator::Withdraw<AnalyticsLink>(&analytics); }
    // The ads started over a network whose videos load in `latency` seconds and pay when closed after 1 s.
    GoogleAdMobController& Start(double latency)
    {
        const nlohmann::json script = { { "rewarded",
                                          { { "load", { { { "latency", latency }, { "ok", true } } } },
                                            { "show", { { { "close", 1 } } } } } } };
        MakeAds(script, "tessivo-ads-popups.json");
        // The ads start half a second after the gate passes, so this ends just beyond it.
        Step(0.6); // started
        return ads->controller();
    }
    static nlohmann::json Dump(const char* key) { return DumpRegistry::Call(key); }

    // Asking for a placement that was never paid gives 0, as the map adds the entry on access.
    std::map<AdPlacement, int> paid;
    Connection completed;
    RecordingAnalyticsLink analytics;
};

TEST_F(AdPopupsTest, TheNoVideoPopupPlaysAVideoThatLoadsInTimeForThePlacementThatOpenedIt)
{
    // Counted from the popup's opening, the first load arrives after about 2.3 s (3 + 2.5 - 3.2)
    // and the second after about 3.3 s. The third popup opens before any load has gone out, so its
    // own request takes 2.5 s. The check at 3.1 s falls between the loads in time and the late
    // one.
    const struct {
        const char* name;
        double latency;
        double openedAt; // after the start; the first load goes out at 3 s
        bool plays;
    } cases[] = {
        { "a load in flight arrives in time", 2.5, 3.2, true },
        { "a load in flight arrives too late", 3.5, 3.2, false },
        { "no load in flight: the popup asks for one", 2.5, 1.0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paid.clear();
        GoogleAdMobController& controller = Start(c.latency);
        analytics.events.clear();
        Step(c.openedAt);
        // A video that was ready already would leave nothing to wait for, and the case would prove
        // nothing.
        ASSERT_FALSE(controller.isRewardedAdAvailable());
        controller.OpenWatchMoreVideos(AdPlacement::CoinShopPopup);
        Frame();
        EXPECT_TRUE(Dump("WatchMoreVideosPopup")["waiting"]);
        EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "ads_video_loading"), 1);
        Step(3.1);
        // By now the popup has either given way to the video or is still on top with its message.
        EXPECT_EQ(stack->PeekScreenName() == "WatchMoreVideosPopup", !c.plays);
        if (!c.plays) {
            EXPECT_TRUE(Dump("WatchMoreVideosPopup")["noVideo"]) << "it says that no video is available";
        }
        // Long enough for a video to close after 1 s and pay. In the late case the load arrives
        // during this step, so it also shows that a late video pays nothing.
        Step(1.5);
        EXPECT_EQ(paid[AdPlacement::CoinShopPopup], c.plays ? 1 : 0);
        // Empties the stack and ends the run, so that the next case starts with new ads and no
        // screens.
        while (!stack->GameWindowStack().empty())
            stack->OnBackButtonPressed(true), Step(0.5);
        Unmake();
    }
}

TEST_F(AdPopupsTest, TheWaitActsOnlyWhileThePopupIsOnTop)
{
    GoogleAdMobController& controller = Start(2.5);
    Step(3.2);
    controller.OpenWatchMoreVideos(AdPlacement::CoinShopPopup);
    Step(0.5);
    stack->SpawnUIScreen("QuitGamePopup", false, true); // something else comes over it
    // The load arrives about 2.3 s after the popup opened; this step ends 3.5 s after it, past
    // that moment.
    Step(3);
    EXPECT_EQ(stack->PeekScreenName(), "QuitGamePopup");
    EXPECT_FALSE(controller.IsAdOnScreen_rewarded) << "no video started under another screen";
    // A video started by mistake would have closed and paid within these 2 s.
    Step(2);
    EXPECT_EQ(paid[AdPlacement::CoinShopPopup], 0);
}

TEST_F(AdPopupsTest, TheThanksPopupCountsTheCoinsUpToTheExactTotal)
{
    Start(1);
    profile.SetTotalCoin(437, CoinType::freeCoins, false);
    // Read back instead of assuming 437, because the expected steps are built from it.
    const int total = profile.GetTotalCoin();
    auto* popup = ThanksForWatchingPopup::Open(100, 0, 0, "");
    ASSERT_NE(popup, nullptr);
    std::vector<int> shown;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        const int value = std::stoi(Dump("ThanksForWatchingPopup")["shownBalance"].get<std::string>());
        // Keeps only changes, so the number of frames a value stays on show does not matter.
        if (shown.empty() || shown.back() != value)
            shown.push_back(value);
    }
    // With a total of 437 this gives 337, 349 and so on to 433, then 437: the last step is 4
    // instead of 12. As 100 is no multiple of 12, the loop never reaches the total itself and it
    // is added once.
    std::vector<int> expected;
    for (int v = total - 100; v < total; v += 12)
        expected.push_back(v);
    expected.push_back(total);
    EXPECT_EQ(shown, expected);
}

// Closing the thanks over the game-over screen starts the next game from there,
// through the link that screen offers while it is open; without it nothing starts.
TEST_F(AdPopupsTest, ClosingTheThanksOverTheGameOverGoesOnToTheNextGame)
{
    struct GameOver : GameOverLink {
        void OnNextLevelButton() override { ++next; }
        int next = 0;
    } gameOver;
    Start(1);
    // The open case must come first: it provides the link that the second pass withdraws.
    for (const bool open : { true, false }) {
        SCOPED_TRACE(open ? "the game-over screen is open" : "it is gone");
        if (open)
            provided.Provide<GameOverLink>(gameOver);
        else
            Locator::Withdraw<GameOverLink>(&gameOver);
        auto* popup = ThanksForWatchingPopup::Open(100, 0, 0, "LevelCompletedPopup");
        ASSERT_NE(popup, nullptr);
        Step(1);
        popup->OnOkButtonPressed();
        Step(1);
        // The count is not reset between the passes: the first raises it to 1 and the second must
        // leave it there.
        EXPECT_EQ(gameOver.next, 1);
    }
}

} // namespace
} // namespace tessivo::test
