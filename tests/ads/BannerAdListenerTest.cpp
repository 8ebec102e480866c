/*
 * Checks when the banner shows, hides or gives way to the house strip as screens come and go. The
 * fixture starts the ads with the main menu on top, so a test normally begins with the banner up.
 * Some tests then spawn real screens, while others call OnScreenChangedEvent by hand to have a
 * screen judged without opening it. Hiding is checked before time moves, and showing after a step
 * longer than the half-second delay.
 */
#include "AdsFixture.h"

#include "ads/scene/BannerAdListener.h"
#include "ads/scene/GoogleAdMobController.h"
#include "core/SettingKeys.h"
#include "engine/ui/Screen.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <vector>

namespace tessivo::test {
namespace {

// The banner over a scripted network whose banners load at once and whose
// videos take 10 s to load, decided by the screens that come on top.
class BannerTest : public AdsFixture {
protected:
    BannerTest()
    {
        const nlohmann::json script = { { "banner", { { "load", { { { "latency", 0.1 }, { "ok", true } } } } } },
                                        { "rewarded", { { "load", { { { "latency", 10 }, { "ok", true } } } } } } };
        MakeAds(script, "tessivo-ads-banner.json");
        changed = Connection(BannerAdListener::BannerAdStatusChangedEvent(), [this](bool shown) { events.push_back(shown); });
        menu = stack->SpawnUIScreen("MainMenu", false, true);
        // The start takes 0.5 s and the load 0.1 s, which leaves room for the half-second delay
        // before the banner shows.
        Step(1.5); // started, the banner loaded and shown for the menu
        banner = BannerAdListener::Instance();
    }
    // The reported orientation belongs to Screen and not to the fixture, so a landscape case would
    // otherwise carry over into the next test.
    ~BannerTest() override { Screen::ReportOrientation(std::nullopt); }

    float MenuBottomRow() const { return RectOf(*menu->Find("MainContainer/BottomBar")).AnchoredPosition().y; }

    GameObject* menu = nullptr;
    BannerAdListener* banner = nullptr;
    // The states reported by the status event, oldest first.
    std::vector<bool> events;
    Connection changed;
};

TEST_F(BannerTest, EachScreenOnTopDecidesTheBannerAtOnceOrHalfASecondLater)
{
    ASSERT_TRUE(banner && banner->isBannerShowing());
    // LeaderboardPopup and DailyRewardPopup come in both orientations because theirs decides:
    // hidden in landscape, shown in portrait. PausePopup shows the banner even in landscape.
    const struct {
        const char* screen;
        bool landscape;
        bool shown;
    } cases[] = {
        { "CoinShopPopup", false, false }, { "SettingsPopup", false, false }, { "LeaderboardPopup", true, false },
        { "LeaderboardPopup", false, true }, { "PowerShopPopup", false, false }, { "DailyRewardPopup", true, false },
        { "DailyRewardPopup", false, true }, { "PausePopup", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.landscape ? " in landscape" : ""));
        // Set before the event, so that the screen is judged in the orientation of its case.
        Screen::ReportOrientation(c.landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
        banner->OnScreenChangedEvent(true, c.screen);
        if (!c.shown) {
            EXPECT_FALSE(banner->isBannerShowing()) << "hidden at once";
        }
        Step(0.6);
        EXPECT_EQ(banner->isBannerShowing(), c.shown);
        // From here each case starts hidden, so a banner that shows later is the work of that
        // case's own event. Only the first case starts with it up.
        banner->HideBanner();
    }
}

TEST_F(BannerTest, TheCoinShopOverTheMenuHidesItAndItsCloseShowsItHalfASecondLater)
{
    ASSERT_TRUE(banner->isBannerShowing());
    EXPECT_EQ(MenuBottomRow(), 130) << "the menu's bottom row stands above the banner";
    stack->SpawnUIScreen("CoinShopPopup", false, true);
    // No time has passed since the spawn, so the hiding cannot have waited for a frame.
    EXPECT_FALSE(banner->isBannerShowing());
    Step(1);
    stack->OnBackButtonPressed(true);
    // The checks at 0.4 s and 0.7 s after the close stand on either side of the half-second delay.
    Step(0.4);
    EXPECT_FALSE(banner->isBannerShowing());
    Step(0.3);
    EXPECT_TRUE(banner->isBannerShowing()) << "the menu is judged as the new top";
    EXPECT_TRUE(events.back());
}

TEST_F(BannerTest, OnlyTheLatestStackEventCounts)
{
    banner->HideBanner();
    banner->OnScreenChangedEvent(true, "PausePopup"); // would show it in 0.5 s
    Step(0.2);
    banner->OnScreenChangedEvent(true, "SettingsPopup");
    // Runs well past the moment the first event would have shown the banner, so a delayed call
    // left over from it would be caught.
    Step(1);
    EXPECT_FALSE(banner->isBannerShowing());
}

TEST_F(BannerTest, TheNoVideoPopupHidesItWhileAVideoLoads)
{
    // The fixture has used 1.5 s and the ads started at about 0.5 s, so the load goes out at about
    // 3.5 s and this step ends at 4.5 s. It stays in flight until about 13.5 s.
    Step(3); // the first video load goes out 3 s after the start and takes 10
    ASSERT_TRUE(ads->controller().VideoRequested());
    banner->OnScreenChangedEvent(true, "WatchMoreVideosPopup");
    Step(0.6);
    EXPECT_FALSE(banner->isBannerShowing());
    // Ends at about 15 s, after the load; the same screen is then judged again with no video on
    // its way.
    Step(10);
    ASSERT_FALSE(ads->controller().VideoRequested());
    banner->OnScreenChangedEvent(true, "WatchMoreVideosPopup");
    Step(0.6);
    EXPECT_TRUE(banner->isBannerShowing());
}

TEST_F(BannerTest, ARefreshUnderAHiddenScreenKeepsItHiddenAndSaysSo)
{
    banner->OnScreenChangedEvent(true, "CoinShopPopup");
    // The refresh has to find the shop really on the stack, not just announced by the event above.
    stack->SpawnUIScreen("CoinShopPopup", false, true);
    Step(0.6);
    // Drops the reports made so far, so the first one left comes from the refresh.
    events.clear();
    ads->controller().bannerView()->LoadAd({}); // the network's own refresh
    Step(1);
    EXPECT_FALSE(banner->isBannerShowing());
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.front());
}

TEST_F(BannerTest, WithAdsRemovedItNeverShows)
{
    settings.Set(setting::RemoveAds, 1);
    // The banner is still up from the fixture; with it down, the test can try both ways back, a
    // screen event and a direct ShowBanner.
    banner->HideBanner();
    banner->OnScreenChangedEvent(true, "PausePopup");
    Step(0.6);
    banner->ShowBanner(BannerAdListener::BannerPlace::Bottom);
    EXPECT_FALSE(banner->isBannerShowing());
}

TEST_F(BannerTest, OfflineOnAListedScreenOurGamesStripStandsInForTheBanner)
{
    RegisterSpotAdComponents();
    // The scheduler passed in drops its calls, so nothing that this controller delays will run.
    SpotAdController spot("", "9NTESSIVOGAME", [](double, std::function<void()>) {});
    spot.isSpotAdAvailable = true;
    SpotAdDetails game;
    game.GameId = "HEXLINK";
    game.IconName = "hexlink_icon.png";
    spot.ParentGameList.push_back(game);
    banner->screensForHouseAd.push_back("PausePopup");
    online.online = false;

    GameObject* pause = stack->SpawnUIScreen("PausePopup", false, true);
    banner->OnScreenChangedEvent(true, "PausePopup");
    EXPECT_FALSE(banner->isBannerShowing()) << "hidden at once";
    // The flag goes up with the decision, before the strip itself exists.
    EXPECT_TRUE(banner->isHouseAdShowing);
    EXPECT_EQ(pause->Find("HouseAds_Levelcomplete"), nullptr) << "the strip comes half a second later";
    Step(0.6);
    GameObject* strip = pause->Find("HouseAds_Levelcomplete");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    EXPECT_EQ(banner->HouseAds.Get(), strip);

    GameObject* other = stack->SpawnUIScreen("ThanksForWatchingPopup", false, true);
    banner->OnScreenChangedEvent(true, "ThanksForWatchingPopup");
    Step(0.6);
    EXPECT_EQ(other->Find("HouseAds_Levelcomplete"), nullptr) << "a screen that is not listed gets none";
    // Puts the pause screen back on top before the network returns.
    stack->OnBackButtonPressed(true);
    Step(0.6);

    online.online = true;
    banner->OnScreenChangedEvent(true, "PausePopup");
    Step(0.6);
    EXPECT_TRUE(banner->isBannerShowing()) << "back online: the banner";
    // The strip is switched off but still exists, so the pointer found earlier can be used here.
    EXPECT_FALSE(strip->ActiveSelf()) << "and the strip goes";
    EXPECT_FALSE(banner->isHouseAdShowing);
}

} // namespace
} // namespace tessivo::test
