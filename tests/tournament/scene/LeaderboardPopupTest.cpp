/*
 * Opens the leaderboard screen over a menu and checks what it shows and when it takes input, using
 * a scripted tournament source, connection and ad controller. A test fills the source and
 * settings, builds the menu, opens the screen and steps through the fill, then reads the result
 * from DumpState. Data must be in place before Open, because the opening fill runs inside it. Many
 * checks are about time: scroll, travel and landing of the own row follow one another, and input
 * stays shut until they are over.
 */
#include "tournament/scene/LeaderboardPopup.h"

#include "ads/RecordingAdController.h"
#include "ads/RewardedAdListener.h"
#include "core/LogCapture.h"
#include "services/links/ConnectivityLink.h"
#include "shell/MenuFixture.h"
#include "shell/OrientationDetector.h"
#include "shell/ParticleSpawner.h"
#include "tournament/links/LeaderboardLink.h"
#include "tournament/scene/LeaderboardView.h"
#include "tournament/scene/LeaderboardScene.h"
#include "tournament/scene/TournamentScene.h"

namespace tessivo::test {
namespace {

// The leaderboard over the home screen's real templates and texts, with a
// recording tournament, connection and ad controller.
class LeaderboardPopupTest : public MenuFixture {
protected:
    // Runs before any test body, so components and services are registered before MakeMenu builds
    // a template that needs them. The source starts out as joined and fetched, with "me" as the
    // own id.
    LeaderboardPopupTest()
    {
        RegisterLeaderboardComponents();
        RegisterTournamentComponents(); // the countdown label
        provided.Provide<LeaderboardSource>(source).Provide<ConnectivityLink>(online).Provide<AdController>(ads);
        scene.CreateObject("ParticlePool")->AddComponent<ParticleSpawner>();
        source.view.started = source.view.fetched = true;
        source.view.ownId = "me";
    }
    // Replaces the whole list with rows that have only a square score. The order given is kept, so
    // a test can hand in ties in an awkward order.
    void Rows(std::initializer_list<std::pair<const char*, int>> squareScores)
    {
        source.view.rows.clear();
        for (const auto& [id, score] : squareScores)
            source.view.rows.push_back({ id, std::string("P-") + id, score, 0, 2 });
    }
    LeaderboardPopup& Open(bool fromGameOver = false)
    {
        Frame(); // the menu settles first
        GameObject* screen = stack->SpawnUIScreen(LeaderboardPopup::kName, false, true);
        auto* popup = screen->GetComponent<LeaderboardPopup>();
        // Set between spawning and the first Step, because the fill in that Step already depends
        // on who opened the screen.
        popup->isFromLvlComplt = fromGameOver;
        Step(0.3); // the opening fill
        return *popup;
    }
    // The app comes back from the background.
    void Resume()
    {
        // The detector is made once and reused, so a second Resume does not add another one that
        // would report the same return.
        if (!detector)
            detector = scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
        detector->OnApplicationPause(true);
        detector->OnApplicationPause(false);
    }
    nlohmann::json Dump() { return LeaderboardPopup::Instance()->DumpState(); }
    // Waits out the scroll (and any move) of the fill.
    void Settle() { Step(8.5); }
    std::vector<std::string> Played(const std::string& prefix)
    {
        std::vector<std::string> clips;
        // Keeps the clips whose name begins with the prefix, in the order they were played.
        for (const auto& e : audio.Entries())
            if (e.clip.rfind(prefix, 0) == 0)
                clips.push_back(e.clip);
        return clips;
    }

    RecordingLeaderboardSource source;
    RecordingConnectivityLink online;
    RecordingAdController ads;
    OrientationDetector* detector = nullptr;
};

TEST_F(LeaderboardPopupTest, TheScreensBuildWithoutALogLine)
{
    for (const char* name : { "LeaderboardPopup" }) {
        // A fresh capture for each template, so that every logged line is blamed on the template
        // being built.
        LogCapture log;
        GameObject* built = Templates::Instantiate(name, canvas);
        ASSERT_NE(built, nullptr) << name;
        Frame();
        for (const auto& line : log.Lines())
            ADD_FAILURE() << name << ": " << line.text;
        built->Destroy();
        Frame();
    }
}

TEST_F(LeaderboardPopupTest, EqualScoresShareARankAndThePlayerHeadsTheirTie)
{
    // The source lists the rival before the player. Ranks come out as 1, 2, 2, 4: the tie shares
    // 2, the next row skips 3, and the player is moved to the head of the tie.
    Rows({ { "a", 100 }, { "rival", 90 }, { "me", 90 }, { "d", 80 } });
    source.view.rows[1].UserName = "<color=red>X</color>";
    settings.SetInt("Tournament_SqureScore", 90);
    MakeMenu();
    Open(true);
    Settle();
    const auto rows = Dump()["rows"];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["badge"], "lb_badge_1");
    EXPECT_EQ(rows[0]["markers"], nlohmann::json::array({ "img_RedGift" }));
    EXPECT_TRUE(rows[1]["own"]);
    EXPECT_EQ(rows[1]["name"], "You");
    EXPECT_EQ(rows[1]["badge"], "lb_badge_2");
    EXPECT_EQ(rows[1]["markers"], nlohmann::json::array()) << "the own row carries no marker";
    EXPECT_EQ(rows[2]["badge"], "lb_badge_2");
    EXPECT_EQ(rows[2]["name"], "<color=red>X</color>") << "a name shows as typed";
    EXPECT_EQ(rows[3]["rank"], "4");
    EXPECT_EQ(rows[3]["markers"], nlohmann::json::array({ "img_OtherGift" }));
    // The rank text of the best-score panel agrees with the list.
    ASSERT_EQ(stack->PeekScreenName(), LeaderboardPopup::kName);
    GameObject* rank = stack->PeekScreen()->Find("MainContent/BestScorePanel/Rank/Value");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->GetComponent<Text>()->GetText(), "2");
}

TEST_F(LeaderboardPopupTest, APlayerPastTheBuiltRowsIsPinnedWithTheirRealPlace)
{
    source.view.rows.clear();
    // Scores fall by one per row, so place and score are easy to follow: the player is number 120
    // with 2000 - 120 = 1880. Only 100 rows are built, hence the separate pinned row with the real
    // place.
    for (int i = 1; i <= 150; ++i)
        source.view.rows.push_back({ i == 120 ? "me" : "p" + std::to_string(i), "P", 2000 - i, 0, 1 });
    MakeMenu();
    Open();
    Settle();
    const auto d = Dump();
    EXPECT_EQ(d["rows"].size(), 100u);
    ASSERT_FALSE(d["pinned"].is_null());
    EXPECT_EQ(d["pinned"]["rank"], "120");
    EXPECT_EQ(d["pinned"]["score"], "1880");
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LeaderboardPopupTest, TheTabFollowsTheLastBoardAndTheOpener)
{
    Rows({ { "me", 10 } });
    // The last played board decides the tab when the screen is opened from the menu: hexa is tab
    // 1, square is tab 0.
    profile->thisMode = GameMode::ClassicHexa;
    MakeMenu();
    auto& fromMenu = Open();
    EXPECT_EQ(fromMenu.tabNo, 1);
    EXPECT_TRUE(Dump()["bestScorePanel"].is_null());
    EXPECT_TRUE(Dump()["buttonBar"]);
    stack->OnBackButtonPressed(true);
    Step(1);

    profile->thisMode = GameMode::ClassicSquare;
    profile->lastTotalScore = 42;
    settings.SetInt("HexaModeFromLvlComplt", 0);
    settings.SetInt("Tournament_SqureScore", 10);
    auto& fromGameOver = Open(true);
    EXPECT_EQ(fromGameOver.tabNo, 0);
    // The stored hint is removed once it has been read, so it cannot steer a later opening.
    EXPECT_FALSE(settings.Has("HexaModeFromLvlComplt"));
    const auto panel = Dump()["bestScorePanel"];
    ASSERT_FALSE(panel.is_null());
    // The score is that of the game just finished, while the best comes from the tournament
    // setting, so 42 can stand beside a best of 10.
    EXPECT_EQ(panel["score"], "42");
    EXPECT_EQ(panel["best"], "10");
    EXPECT_EQ(panel["offer"], "GET <color=yellow>100</color>");
}

TEST_F(LeaderboardPopupTest, TheVideoPaysOncePerOpeningAndOnlyForItsPlacement)
{
    Rows({ { "me", 10 } });
    MakeMenu();
    Open(true);
    Settle();
    const int before = profile->GetTotalCoin();
    GameObject* button = stack->PeekScreen()->Find("MainContent/BestScorePanel/btnWatchVideo");
    ads.available = true;
    Click(*button);
    Click(*button); // a second tap while the first is under way
    Step(0.6);
    EXPECT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::Leaderboard });
    // A completed video for another placement reaches this screen too and must pay nothing. Of the
    // two completions for its own placement only the first pays the 100 coins, and the button is
    // then hidden.
    RewardedAdListener::VideoCompleted(AdPlacement::LevelCompleted2xRewards);
    EXPECT_EQ(profile->GetTotalCoin(), before);
    RewardedAdListener::VideoCompleted(AdPlacement::Leaderboard);
    RewardedAdListener::VideoCompleted(AdPlacement::Leaderboard);
    EXPECT_EQ(profile->GetTotalCoin(), before + 100);
    ASSERT_EQ(ads.thanks.size(), 1u);
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(LeaderboardPopupTest, OfflineShowsItsPanelUntilAFillFindsTheConnectionAgain)
{
    Rows({ { "me", 10 } });
    online.online = false;
    MakeMenu();
    Open();
    EXPECT_TRUE(Dump()["offline"]);
    EXPECT_EQ(Dump()["rows"].size(), 0u);
    online.online = true;
    // Regaining the connection does not change the screen by itself. Coming back from the
    // background starts the fill that notices it.
    Resume();
    Step(1.3);
    EXPECT_FALSE(Dump()["offline"]);
    EXPECT_EQ(Dump()["rows"].size(), 1u);
    Settle();

    // Filled, then offline at a resume, then back: the list shows again at the next fill.
    online.online = false;
    Resume();
    Step(1.3);
    EXPECT_TRUE(Dump()["offline"]);
    online.online = true;
    // The start event serves here as the other trigger for a fill, without a resume.
    RecordingLeaderboardLink::RaiseStart();
    Step(1.1);
    EXPECT_FALSE(Dump()["offline"]);
    EXPECT_TRUE(stack->PeekScreen()->Find("MainContent/MiddlePanel")->ActiveSelf());
}

TEST_F(LeaderboardPopupTest, TheOwnRowTravelsFromItsOldPlaceAndLandsWithItsFlash)
{
    Rows({ { "a", 100 }, { "b", 90 }, { "me", 80 }, { "d", 70 }, { "e", 60 }, { "f", 50 }, { "g", 40 }, { "h", 30 } });
    // Rank 7 is remembered from before, while a score of 80 is now third, so the row has to travel
    // up four places.
    settings.SetInt("ClassicOldRank", 7);
    MakeMenu();
    auto& popup = Open();
    EXPECT_EQ(popup.UserOldRank, 7);
    EXPECT_EQ(popup.UserNewRank, 3);
    EXPECT_EQ(settings.GetInt("ClassicOldRank"), 3) << "stored at once, so a close mid-way does not repeat it";
    // At its old place, styled for it.
    const auto start = Dump()["rows"];
    EXPECT_TRUE(start[6]["own"]);
    EXPECT_EQ(start[6]["rank"], "7");
    EXPECT_FALSE(InputController::canInput());
    // 1.45 s of scroll, 0.6 s lifting, 0.1 + 0.3 s setting off, 0.5 s of travel, 0.3 s landing.
    Step(3.5);
    const auto landed = Dump();
    EXPECT_EQ(landed["sequence"], "settling");
    EXPECT_EQ(landed["landing"]["effect"], "flash bronze");
    EXPECT_FALSE(InputController::canInput()) << "moved up: half a second more before the input returns";
    Step(0.6);
    EXPECT_EQ(Dump()["sequence"], "done");
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(Played("rank_other"), std::vector<std::string> { "rank_other" });
    const auto rows = Dump()["rows"];
    EXPECT_TRUE(rows[2]["own"]);
    EXPECT_EQ(rows[2]["badge"], "lb_badge_3");
}

TEST_F(LeaderboardPopupTest, TheFirstFillOfATabDoesNotMoveAndALongMoveKeepsTheInputShut)
{
    source.view.rows.clear();
    for (int i = 1; i <= 40; ++i)
        source.view.rows.push_back({ i == 2 ? "me" : "p" + std::to_string(i), "P", 1000 - i, 0, 1 });
    MakeMenu();
    auto& popup = Open();
    Step(1.5);
    // No old rank was stored for this tab, so the old rank is taken to equal the new one and there
    // is no move to play.
    EXPECT_EQ(popup.UserOldRank, popup.UserNewRank);
    EXPECT_EQ(Dump()["sequence"], "done");
    EXPECT_TRUE(InputController::canInput());
    stack->OnBackButtonPressed(true);
    Step(1);

    // 31 to 2, the longest travel (2.9 s): the sequence ends past the fill's 5 s, and the input waits for it.
    settings.SetInt("ClassicOldRank", 31);
    Open();
    // With 2.9 s of travel the landing runs from 5.35 s to 5.65 s after the scroll begins. The
    // fill's own 5 s are over by then, yet releasing the input at that point would cut into the
    // move.
    Step(5.4);
    EXPECT_EQ(Dump()["sequence"], "landing");
    EXPECT_FALSE(InputController::canInput());
    Step(1);
    EXPECT_EQ(Dump()["sequence"], "done");
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LeaderboardPopupTest, ContinueStartsTheTabsBoardFromTheMenuAndOnlyClosesOverAGame)
{
    // One row with different scores, 10 for square and 20 for hexa, so the score shown tells which
    // board the tab reads.
    source.view.rows = { { "me", "Me", 10, 20, 1 } };
    settings.SetInt("HexaModeUnlocked", 1);
    MakeMenu();
    auto& popup = Open();
    Settle();
    popup.OnHeaderModeTapped(1);
    // The first 0.6 s cover the change of tab, the rest the scroll of the new fill.
    Step(0.6 + 8.5);
    ASSERT_EQ(popup.tabNo, 1);
    EXPECT_EQ(Dump()["rows"][0]["score"], "20");
    popup.OnContinueButtonPressed();
    Step(1);
    EXPECT_EQ(profile->thisMode, GameMode::ClassicHexa);
    EXPECT_EQ(StackNames().back(), "Gameplay");

    // Over a game the same button only closes the screen.
    stack->OnBackButtonPressed(true);
    Step(1);
    profile->thisMode = GameMode::ClassicSquare;
    FakeGameplay game;
    // Declared after the game it hands out, so it is taken down first and the link is never
    // offered once the game is gone.
    Locator::Scope overGame;
    overGame.Provide<GameplayLink>(game);
    auto& overAGame = Open();
    Settle();
    overAGame.OnContinueButtonPressed();
    Step(1);
    // The mode must stay as it was: a game is under way, and starting the tab's board would
    // replace it.
    EXPECT_EQ(profile->thisMode, GameMode::ClassicSquare);
    EXPECT_NE(StackNames().back(), LeaderboardPopup::kName);
}

} // namespace
} // namespace tessivo::test
