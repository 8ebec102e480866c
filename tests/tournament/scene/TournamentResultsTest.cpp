/*
 * Opens the tournament result screens on the menu's stack and checks what they pay into the
 * profile, which settings they change and what they show. The fixture provides a recording
 * leaderboard source with a finished tournament and raises the reward flag. A payment test then
 * fills the ranking, notes the balance, opens a screen and compares. Paying must happen once for a
 * tournament, so several tests repeat a trigger, by a second screen, a reopening or a doubled
 * video callback, and expect the balance to stay put.
 */
#include "tournament/scene/Congratulation_Leaderboard.h"
#include "tournament/scene/Congratulation_MultiRankLeaderboard.h"
#include "tournament/scene/LeaderBoardTournamentOver.h"
#include "tournament/scene/LeagueInfoPopup.h"

#include "ads/RecordingAdController.h"
#include "ads/RewardedAdListener.h"
#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "platform/driver/DumpRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "services/links/ConnectivityLink.h"
#include "shell/MenuFixture.h"
#include "tournament/scene/LeaderboardScene.h"

namespace tessivo::test {
namespace {

// The result screens over the home screen, with a recording tournament whose
// remote tables are the defaults (500, 300, 100 and 50 coins).
class TournamentResultsTest : public MenuFixture {
protected:
    // The components are registered and the recording services provided before MakeMenu, so that
    // whatever the menu builds or looks up is already there.
    TournamentResultsTest()
    {
        RegisterLeaderboardComponents();
        provided.Provide<LeaderboardSource>(source).Provide<ConnectivityLink>(online).Provide<AdController>(ads);
        // All three flags are set because the result screens are for a finished tournament; one
        // test clears complete later to get the other face.
        source.view.started = source.view.fetched = source.view.complete = true;
        settings.Set(setting::IsRewardAvailabe, 1);
        MakeMenu();
        Frame();
    }
    // The 0.1 s step lets the screen's first frames run, so payments made at opening are done by
    // the time the caller reads the profile.
    GameObject* Open(const char* name)
    {
        GameObject* screen = stack->SpawnUIScreen(name, false, true);
        Step(0.1);
        return screen;
    }
    // The dumps go by the screens' own names, so one kName both opens a screen and reads its
    // state.
    nlohmann::json State(const char* name)
    {
        return DumpRegistry::Call(name);
    }

    RecordingLeaderboardSource source;
    RecordingConnectivityLink online;
    RecordingAdController ads;
};

TEST_F(TournamentResultsTest, TheScreensBuildWithoutALogLine)
{
    for (const char* name : { "Congratulation_Leaderboard", "Congratulation_MultiRankLeaderboard", "LeaderBoardTournamentOver", "LeagueInfoPopup" }) {
        // A new capture for each screen, begun before the build, ties a logged line to the screen
        // that caused it.
        LogCapture log;
        GameObject* built = Templates::Instantiate(name, canvas);
        ASSERT_NE(built, nullptr) << name;
        Frame();
        for (const auto& line : log.Lines())
            ADD_FAILURE() << name << ": " << line.text;
        // The screen is removed and a frame run before the next is built, so that one screen's
        // frames do not log into another's capture.
        built->Destroy();
        Frame();
    }
}

// A rank with no entry of its own takes the table's fourth; the video adds three times it, once.
TEST_F(TournamentResultsTest, OneBoardPaysItsRankOnceAtOpeningAndTheVideoThreeTimesMoreOnce)
{
    source.view.ranking = { { kSquareMode, 7 } };
    // The balance has to be read before Open, since the opening itself pays.
    const int before = profile->GetTotalCoin();
    GameObject* screen = Open(Congratulation_Leaderboard::kName);
    EXPECT_EQ(profile->GetTotalCoin(), before + 50);
    EXPECT_EQ(settings.Get(setting::IsRewardAvailabe), 0);
    // Claims and resets are lower bounds, so repeats are allowed here, while the coins must match
    // exactly.
    EXPECT_GE(source.claims, 1);
    EXPECT_GE(source.resets, 1);
    auto state = State(Congratulation_Leaderboard::kName);
    EXPECT_EQ(state["rank"], 7);
    EXPECT_EQ(state["badge"], "lb_badge_4");
    EXPECT_EQ(screen->Find("MainContent/BadgeObject/RankBadge/txt_RankNo")->GetComponent<Text>()->GetText(), "7");
    EXPECT_TRUE(screen->Find("MainContent/BadgeObject/RankBadge/txt_RankNo")->ActiveSelf());

    Step(3);
    RewardedAdListener::VideoCompleted(AdPlacement::Leaderboard); // another screen's video
    RewardedAdListener::VideoCompleted(AdPlacement::LeaderboardReward);
    RewardedAdListener::VideoCompleted(AdPlacement::LeaderboardReward);
    Step(0.6);
    // The video is worth 3 × 50 = 150. It counts once although its callback came twice, and the
    // callback of the other placement adds nothing, so the total gain is 200.
    EXPECT_EQ(profile->GetTotalCoin(), before + 50 + 150);
    EXPECT_EQ(screen->Find("MainContent/RewardPanel/middle_RewardContainer/Coin/MainContent/Text")->GetComponent<Text>()->GetText(), "150");
    EXPECT_FALSE(screen->Find("MainContent/Buttons/freeCoin_btn")->ActiveSelf());
}

TEST_F(TournamentResultsTest, EachBoardPaysItsOwnPower)
{
    // The numbers differ so that a mixed-up field would show: the square board's 2 goes to the
    // rotate power and the hexagonal board's 3 to the bomb power, while its 9 must not reach the
    // rotate count.
    source.square = { { 1, { 500, 0, 2 } } };
    source.hexa = { { 1, { 0, 3, 9 } } };
    const int rotate = profile->GetPowerCount(GameDataType::RotatePower), bomb = profile->GetPowerCount(GameDataType::BombPower);
    source.view.ranking = { { kSquareMode, 1 }, { kHexaMode, 1 } };
    Open(Congratulation_MultiRankLeaderboard::kName);
    EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), rotate + 2) << "the square board pays its undo count";
    EXPECT_EQ(profile->GetPowerCount(GameDataType::BombPower), bomb + 3) << "the hexagonal board its block changes";
}

TEST_F(TournamentResultsTest, TwoBoardsPayBothOnceAndASecondScreenPaysNothing)
{
    // From the default tables, rank 1 on the square board pays 500 and rank 2 on the hexagonal one
    // 300, hence the 800 below.
    source.view.ranking = { { kSquareMode, 1 }, { kHexaMode, 2 } };
    const int before = profile->GetTotalCoin();
    Open(Congratulation_MultiRankLeaderboard::kName);
    // Held by id: the duplicate may close itself and be gone.
    const Ref<GameObject> secondRef = stack->SpawnUIScreen(Congratulation_Leaderboard::kName, false, true);
    Step(0.2);
    EXPECT_EQ(profile->GetTotalCoin(), before + 800);
    GameObject* second = secondRef.Get();
    // Any of these outcomes will do for the duplicate: gone, without its component, inactive, or
    // still there but marked as a duplicate.
    EXPECT_TRUE(second == nullptr || second->GetComponent<Congratulation_Leaderboard>() == nullptr || !second->ActiveInHierarchy()
                || second->GetComponent<Congratulation_Leaderboard>()->duplicate);
    EXPECT_EQ(stack->PeekScreenName(), Congratulation_MultiRankLeaderboard::kName) << "the second closed itself";
    const auto state = State(Congratulation_MultiRankLeaderboard::kName);
    ASSERT_EQ(state["boards"].size(), 2u);
    EXPECT_EQ(state["boards"][0]["badge"], "lb_badge_1");
    EXPECT_EQ(state["boards"][1]["badge"], "lb_badge_2");
    Step(3);
    // By now the shown coin text must have reached the real balance.
    EXPECT_EQ(State(Congratulation_MultiRankLeaderboard::kName)["coinText"], std::to_string(profile->GetTotalCoin()));

    // Closed and opened again, as a second trigger would: the reward is gone.
    stack->OnBackButtonPressed(true);
    Step(0.5);
    Open(Congratulation_MultiRankLeaderboard::kName);
    EXPECT_EQ(profile->GetTotalCoin(), before + 800);
}

TEST_F(TournamentResultsTest, TheTournamentOverFaceClosesTheTournamentAndTheOtherPromptsToCompete)
{
    Open(LeaderBoardTournamentOver::kName);
    auto over = State(LeaderBoardTournamentOver::kName);
    EXPECT_EQ(over["face"], "over");
    // The text must contain a 10 and have no ### left in it.
    EXPECT_NE(over["description"].get<std::string>().find("10"), std::string::npos);
    EXPECT_EQ(over["description"].get<std::string>().find("###"), std::string::npos);
    EXPECT_EQ(settings.Get(setting::IsRewardAvailabe), 0);
    EXPECT_EQ(source.claims, 1);
    stack->OnBackButtonPressed(true);
    Step(0.5);

    // With complete cleared, the same screen shows its other face: it sets two settings and sends
    // no claim, so the count stays at 1.
    source.view.complete = false;
    Open(LeaderBoardTournamentOver::kName);
    EXPECT_EQ(State(LeaderBoardTournamentOver::kName)["face"], "compete");
    EXPECT_EQ(settings.Get(setting::CompeteWithOther), 1);
    EXPECT_EQ(settings.Get(setting::LeaderBoardTournamentOver), 1);
    EXPECT_EQ(source.claims, 1);
}

TEST_F(TournamentResultsTest, TheLeaguePageScrollsAfterASecondAndClosesAtOnce)
{
    GameObject* page = Open("LeagueInfoPopup");
    auto* scroll = page->Find("MainContent/List")->GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->Enabled());
    // Open has already stepped 0.1 s, so this brings the page to about 1.1 s, just past the second
    // after which the list may scroll.
    Step(1);
    EXPECT_TRUE(scroll->Enabled());
    gate->DisableInput(false); // no gate, no delay
    page->GetComponent<LeagueInfoPopup>()->OnCloseButtonPressed();
    Step(0.1);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
}

} // namespace
} // namespace tessivo::test
