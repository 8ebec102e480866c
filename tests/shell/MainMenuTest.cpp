/*
 * Drives the home screen over simulated time and checks what it puts on the screen stack, in the
 * profile and in its own parts. A test stores its settings and provides most of its links first,
 * builds the menu with MakeMenu, then alternates taps or keys with Step and reads the result. A
 * button's action runs about half a second after its tap, so many waits end just before or just
 * after such a moment, and changing one can change what the test proves.
 */
#include "MenuFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "services/FacebookManager.h"
#include "services/GDPRController.h"
#include "services/RemoteConfig.h"
#include "profile/links/AchievementStoreLink.h"
#include "ads/links/BannerLink.h"
#include "economy/links/DailyRewardLink.h"
#include "tournament/links/LeaderboardLink.h"

namespace tessivo::test {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    RectTransform& Rect(const std::string& path) { return RectOf(Part(path)); }
    // Counts a part as shown just when its parents are active too, so an active button in a hidden
    // container gives false.
    bool Shows(const std::string& path) { return Part(path).ActiveInHierarchy(); }
};

TEST_F(MainMenuTest, FirstRunShowsConsentThenStartsTheMenuBehindIt)
{
    settings.Delete("GDPRPopup");
    MainMenu& menu = MakeMenu();
    Frame();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "GDPRPopup" }));
    EXPECT_TRUE(LoadingContent::Instance()->Shown());
    EXPECT_FALSE(Shows("MainContainer"));
    EXPECT_EQ(audio.CurrentMusic(), "");

    // The start is pinned to a single frame: hidden after 1.05 s, shown with the music on and the
    // veil gone one frame later.
    Step(1.05);
    EXPECT_FALSE(Shows("MainContainer")) << "one frame more";
    Frame();
    EXPECT_TRUE(Shows("MainContainer"));
    EXPECT_EQ(audio.CurrentMusic(), "menu_music");
    EXPECT_FALSE(LoadingContent::Instance()->Shown());
    Step(0.6);
    EXPECT_NEAR(Rect("MainContainer/LogoArea/Logo").LocalScale().x, 1, 1e-4f) << "popped up over 0.6 s";

    PressKey(Key::Escape);
    Step(0.6);
    EXPECT_EQ(stack->PeekScreenName(), "GDPRPopup") << "the back key does nothing on the consent screen";

    TapOnTop("MainContent/btnAccept");
    // The game opens some time after the tap, so its 1 s input block is still running when 1.05 s
    // have passed since the tap.
    Step(1.05);
    EXPECT_EQ(settings.GetInt("GDPRPopup"), 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "Gameplay" })) << "accepting starts a game at once";
    EXPECT_EQ(profile->thisMode, GameMode::ClassicSquare);
    EXPECT_EQ(profile->row, 8);
    EXPECT_EQ(profile->column, 8);
    EXPECT_FALSE(menu.Owner().ActiveSelf()) << "kept at the bottom, hidden";
    EXPECT_FALSE(InputController::canInput()) << "the game starts with input blocked for 1 s";
}

TEST_F(MainMenuTest, ClassicBlocksOtherButtonsThenOpensTheSquareBoard)
{
    MakeMenu();
    Step(1);
    ASSERT_TRUE(Shows("MainContainer")) << "a returning player sees the menu at once";
    Tap("MainContainer/Modes/Classic");
    Step(0.2);
    // Comes 0.2 s after the first tap, while the Classic action is still waiting. Had it been
    // accepted, it would run near 0.7 s, well inside the 1.6 s the test covers.
    Tap("MainContainer/BottomBar/Settings");
    Step(0.4);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "Gameplay" }));
    EXPECT_TRUE(LoadingContent::Instance()->Shown()) << "the game screen builds under the veil";
    Step(1);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay") << "the settings tap was dropped";
    EXPECT_EQ(profile->thisMode, GameMode::ClassicSquare);
}

TEST_F(MainMenuTest, ActionsRecheckThatTheMenuIsOnTop)
{
    MakeMenu();
    Step(1);
    Tap("MainContainer/Modes/Classic");
    stack->SpawnUIScreen("QuitGamePopup", false, true); // a popup comes up before the action runs
    Step(1);
    // Gameplay is missing: the pending action found the popup on top and gave up, although the
    // menu was on top when the button was tapped.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "QuitGamePopup" }));
}

TEST_F(MainMenuTest, LockedHexaShowsItsTipOnceAndTheUnlockedOneStartsNineRows)
{
    MakeMenu();
    Step(1);
    const auto tip = [this] { return Rect("MainContainer/Modes/TipBubble").LocalScale().x; };
    // Tapped at 0: it grows from 0.5 s to 0.85 s, shows for 4.5 s and is gone at 5.7 s.
    Tap("MainContainer/Modes/Hexa");
    Step(0.45);
    EXPECT_EQ(tip(), 0) << "the tip waits for the action";
    Step(0.45);
    EXPECT_FLOAT_EQ(tip(), 1);
    Step(1.2);
    Tap("MainContainer/Modes/Hexa"); // while it shows: nothing more
    // The second tap came at 2.1 s and this step ends at 5.2 s. Had that tap restarted the tip, it
    // would still be on show at 5.75 s, so the 0 checked after the next step also proves the tap
    // was ignored.
    Step(3.1);
    EXPECT_FLOAT_EQ(tip(), 1) << "on show until 5.35 s";
    Step(0.55);
    EXPECT_EQ(tip(), 0) << "gone 5.2 s after it began";
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");

    // Written while the menu is alive: the next tap has to notice the unlock without the menu
    // being made again.
    settings.SetInt("HexaModeUnlocked", 1);
    profile->column = 8;
    Tap("MainContainer/Modes/Hexa");
    Step(0.6);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_EQ(profile->thisMode, GameMode::ClassicHexa);
    EXPECT_EQ(profile->row, 9);
    EXPECT_EQ(profile->column, 8) << "the columns stay as they were";
}

TEST_F(MainMenuTest, BackKeyAsksToQuitAndYesSendsTheAppAway)
{
    MakeMenu();
    Step(1);
    PressKey(Key::Escape);
    Step(0.6);
    // Stops here on failure, as TapOnTop below searches whatever screen is on top, and the popup's
    // buttons are to be found in the popup alone.
    ASSERT_EQ(stack->PeekScreenName(), "QuitGamePopup");
    TapOnTop("MainContent/btnNo");
    Step(1.1); // the action, then the back action's own short block
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    EXPECT_EQ(services.backgroundRequests, 0);

    PressKey(Key::Escape);
    Step(0.6);
    TapOnTop("MainContent/btnYes");
    Step(0.6);
    EXPECT_EQ(services.backgroundRequests, 1);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu") << "the question closes too";
}

// The scheduler offers the social login on the listed sessions and the daily
// reward from session 2, each once while the menu lives.
struct SchedulerCase {
    int session;
    bool loggedIn;
    std::vector<std::string> offered; // 4 s after the enable, then 1 s after each offer closes
};

class MainMenuSchedulerTest : public MainMenuTest, public ::testing::WithParamInterface<SchedulerCase> {};

TEST_P(MainMenuSchedulerTest, OffersLoginThenDailyRewardOnce)
{
    const SchedulerCase& c = GetParam();
    RecordingFacebookManager social;
    social.loggedIn = c.loggedIn;
    FixedDailyRewardLink daily;
    provided.Provide<FacebookManager>(social).Provide<DailyRewardLink>(daily);
    settings.SetInt("currentSessionCount", c.session);
    settings.SetInt("OnCustomizeHelpTip", 1); // the customise tip of a return to the menu is not the scheduler's
    Prespawn("LoginToFacebookPopup", false);
    Prespawn("DailyRewardPopup", false);
    MainMenu& menu = MakeMenu();

    Step(3.9);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    // Brings the time to 4.05 s, just past the 4 s at which the first offer is due; at 3.9 s the
    // menu was still on top.
    Step(0.15);
    std::vector<std::string> offered;
    // Two offers are the most a case expects. The limit of 3 leaves room to record one too many,
    // and ends the loop if an offer kept coming back.
    for (int i = 0; i < 3 && stack->PeekScreenName() != "MainMenu"; ++i) {
        offered.push_back(stack->PeekScreenName());
        stack->OnBackButtonPressed(true);
        menu.CheckForOtherPopups(); // as the popup does when it closes
        Step(1.05);
    }
    EXPECT_EQ(offered, c.offered);

    menu.Owner().SetActive(false); // a game, and back
    menu.Owner().SetActive(true);
    // Longer than the 4 s delay after an enable, so a repeated offer would be on top by now.
    Step(5);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu") << "nothing is offered twice";
}

// Sessions 5 and 10 are on the login list and 6 is not; being logged in drops the login offer but
// keeps the reward; session 1 is too early for either.
INSTANTIATE_TEST_SUITE_P(Sessions, MainMenuSchedulerTest,
    ::testing::Values(SchedulerCase { 5, false, { "LoginToFacebookPopup", "DailyRewardPopup" } },
        SchedulerCase { 10, false, { "LoginToFacebookPopup", "DailyRewardPopup" } },
        SchedulerCase { 6, false, { "DailyRewardPopup" } },
        SchedulerCase { 5, true, { "DailyRewardPopup" } },
        SchedulerCase { 1, false, {} }),
    [](const ::testing::TestParamInfo<SchedulerCase>& info) {
        // Test names must differ within a suite: session 5 occurs twice and gives Session5 and
        // Session5LoggedIn.
        return "Session" + std::to_string(info.param.session) + (info.param.loggedIn ? "LoggedIn" : "");
    });

TEST_F(MainMenuTest, IndicatorsFollowTheirSources)
{
    RecordingBannerLink banner;
    FixedAchievementStoreLink achievements;
    achievements.collectable = 2;
    provided.Provide<BannerLink>(banner).Provide<AchievementStoreLink>(achievements);
    MainMenu& menu = MakeMenu();
    Step(0.6);
    EXPECT_EQ(Shown("MainContainer/Modes/Hexa/Content/txt_UnlockDetail"), "Unlocks at 100") << "no remote values yet";
    BuiltInRemoteConfig remote;
    // Provided after the menu has been built and has shown its own 100, so the menu must look for
    // the remote values again by itself to reach 250.
    provided.Provide<RemoteConfig>(remote);
    Step(2.5);
    EXPECT_EQ(Shown("MainContainer/Modes/Hexa/Content/txt_UnlockDetail"), "Unlocks at 250");
    EXPECT_EQ(Shown("MainContainer/Modes/TipBubble/txt_unlockDesc"), "Score 250 points in total to unlock the Hexa board.");
    EXPECT_EQ(menu.notificationStatus, 2);
    EXPECT_TRUE(Shows("MainContainer/GameServices/Badge"));

    EXPECT_EQ(Rect("MainContainer/BottomBar").AnchoredPosition().y, 80);
    banner.Show(true);
    EXPECT_EQ(Rect("MainContainer/BottomBar").AnchoredPosition().y, 130);
    banner.Show(false);
    EXPECT_EQ(Rect("MainContainer/BottomBar").AnchoredPosition().y, 80);

    auto* grid = Part("MainContainer/BottomBar").GetComponent<GridLayoutGroup>();
    menu.OrientationChange(ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(grid->Enabled());
    menu.OrientationChange(ScreenOrientation::Portrait);
    EXPECT_TRUE(grid->Enabled());

    settings.SetInt("HexaModeUnlocked", 1);
    // Makes the menu read the setting again; the lock, the icon and the detail text follow in the
    // same call, with no frame between.
    menu.SetLevelModeInfo();
    EXPECT_FALSE(Shows("MainContainer/Modes/Hexa/Content/img_LockIcon"));
    EXPECT_TRUE(Shows("MainContainer/Modes/Hexa/Content/img_HexaIcon"));
    EXPECT_FALSE(Shows("MainContainer/Modes/Hexa/Content/txt_UnlockDetail"));

    // The multiplayer stake: 50 until a value is stored.
    profile->multiplayer_betCoinValue = 0;
    menu.multiplayerbetValueSet();
    EXPECT_EQ(profile->multiplayer_betCoinValue, 50);
    settings.SetInt("multiplayer_betCoinValue", 120);
    menu.multiplayerbetValueSet();
    EXPECT_EQ(profile->multiplayer_betCoinValue, 120);
}

// The side buttons come in 0.5 s after each enable; the tournament's button
// only once a tournament runs and the menu has been left once.
TEST_F(MainMenuTest, SideButtonsComeInAndTheTournamentButtonWaitsForTheFirstReturn)
{
    RecordingLeaderboardLink tournament;
    provided.Provide<LeaderboardLink>(tournament);
    MainMenu& menu = MakeMenu();
    Step(0.3);
    EXPECT_FALSE(Shows("MainContainer/BottomBar/Settings"));
    Step(0.5);
    EXPECT_TRUE(Shows("MainContainer/BottomBar/Settings"));
    EXPECT_TRUE(Shows("MainContainer/BottomBar/Customise"));
    EXPECT_TRUE(menu.isLeaderboardAvail) << "the first frame's own check";
    RecordingLeaderboardLink::RaiseStart();
    EXPECT_EQ(tournament.rewardPopupCalls, 0) << "the first visit: the event shows nothing";

    // Leaving the menu stores FirstLaunch and hides the side buttons at once. The enable that
    // follows is the first return, on which the reward popup call and the tournament's button are
    // allowed.
    menu.Owner().SetActive(false);
    EXPECT_EQ(settings.GetInt("FirstLaunch"), 1);
    EXPECT_FALSE(Shows("MainContainer/BottomBar/Settings"));
    menu.Owner().SetActive(true);
    EXPECT_TRUE(menu.isLeaderboardAvail);
    EXPECT_GE(tournament.rewardPopupCalls, 1);
    Step(1);
    EXPECT_TRUE(Shows("MainContainer/BottomBar/Leaderboard"));
    RecordingLeaderboardLink::RaiseClose();
    EXPECT_FALSE(Shows("MainContainer/BottomBar/Leaderboard"));
}

TEST_F(MainMenuTest, PendingErasureOpensItsNoticeAfterEveryEnable)
{
    RecordingGDPRController consent;
    consent.erasing = true;
    provided.Provide<GDPRController>(consent);
    Prespawn("PersonalizeDeleteNotice", false);
    MakeMenu();
    // The two waits add up to 0.25 s, so the notice must be missing at 0.2 s and on top at 0.3 s.
    Step(0.2);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    Step(0.1);
    EXPECT_EQ(stack->PeekScreenName(), "PersonalizeDeleteNotice") << "0.1 s, then 0.15 s";
}

} // namespace
} // namespace tessivo::test
