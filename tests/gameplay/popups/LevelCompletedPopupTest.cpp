/*
 * Plays the real app up to its game-over screen and checks what that screen shows, charges,
 * reports and opens next. Begin starts the app with recorders in place of its services, EndTheGame
 * brings the screen up, and Screen, Buttons and Tap work on the JSON dump of what is on display.
 * The tests then let scripted time pass and compare the screen stack, the profile, the settings
 * and the recorders. Handlers without a button to tap are called on the popup itself.
 */
#include "gameplay/popups/LevelCompletedPopup.h"

#include "ads/RecordingAdController.h"
#include "ads/RewardedAdListener.h"
#include "core/LogCapture.h"
#include "core/Settings.h"
#include "engine/ui/Image.h"
#include "gameplay/GameplayScreenFixture.h"
#include "online/RecordingAWSManager.h"
#include "profile/AchievementReport.h"
#include "profile/links/AchievementLink.h"
#include "services/links/ConnectivityLink.h"
#include "services/ReadyAnalytics.h"
#include "shell/Constants.h"
#include "tournament/links/LeaderboardLink.h"
#include "economy/links/SeasonalSaleLink.h"

#include <functional>
#include <set>

namespace tessivo {
namespace {

constexpr const char* kScreen = "LevelCompletedPopup";

// The real app with a game whose moves run out on command, under a recording
// ad controller, an online device and recording achievements.
class LevelCompletedPopupTest : public GameplayScreenFixture {
protected:
    void Begin(const char* mode = "square", int coins = 100, bool hexaUnlocked = false)
    {
        // Replaces the recorder of an earlier Begin, which is why the looping tests drop the app
        // before they call Begin again.
        ads = std::make_unique<RecordingAdController>();
        ads->available = false; // no video unless a test has one
        // Provided before Open, so the app finds the recorders in place from its first moment.
        fresh.Provide<AdController>(*ads).Provide<ConnectivityLink>(online).Provide<AchievementLink>(achievements);
        Open(mode);
        Locator::Get<Settings>().SetInt("HexaModeUnlocked", hexaUnlocked ? 1 : 0);
        // Adds the difference, so the balance ends at exactly the given coins: with 30 in the
        // profile and 100 wanted, it adds 70.
        profile->UpdateTotalCoin(coins - profile->GetTotalCoin(), CoinType::freeCoins, false);
    }
    // A full board in two colours that never blast: nothing of the tray fits.
    void FillBoard()
    {
        // Cells 0, 1, 2, 3 get colours 1, 0, 1, 0.
        for (int i = 0; i < Board().CellCount(); ++i)
            Board().SetColour(i, i % 2 ? 0 : 1);
        // The loop wrote to the board only. The pieces on screen have to follow, since tests look
        // at a cell's placed image afterwards.
        GameplayTestAccess::ShowBoard(*game);
    }
    // The moves run out, the screen opens 3 s later, and its buttons pop in.
    void EndTheGame()
    {
        FillBoard();
        GameplayTestAccess::CheckMoves(*game);
        Run("wait 3.1");
        // A failed ASSERT leaves only this helper. The calling test runs on, so its later failures
        // may stem from this one.
        ASSERT_EQ(stack->PeekScreenName(), kScreen);
        Run("wait 1.3");
    }
    // Takes a new dump on each call, so a result kept in a variable does not follow later changes.
    // Returns null JSON when the screen is not in the dump; Buttons and Tap index it as const,
    // which then throws instead of passing for a screen without buttons.
    nlohmann::json Screen()
    {
        const auto d = nlohmann::json::parse(Run("dump").at(0));
        for (const auto& s : d["screens"])
            if (s["name"] == kScreen)
                return s;
        return nullptr;
    }
    // A set, so the order in the dump does not matter, and two buttons of the same name count as
    // one.
    std::set<std::string> Buttons()
    {
        std::set<std::string> names;
        const nlohmann::json screen = Screen();
        for (const auto& b : screen["state"]["buttons"])
            names.insert(b["name"].get<std::string>());
        return names;
    }
    // Taps the first target whose path ends in the button's name. As the end must match,
    // btn_Retry_ghost does not hit a path ending in btn_Retry_ghost_only. A missing target is
    // recorded as a failure, but the test goes on.
    void Tap(const std::string& button)
    {
        const nlohmann::json screen = Screen();
        for (const auto& t : screen["targets"]) {
            const std::string path = t["path"];
            // The size check comes first because the subtraction is unsigned and would wrap for a
            // path shorter than the name. For "X/btn_Home", 10 characters long, and btn_Home with
            // 8, the comparison starts at position 2.
            if (path.size() > button.size() && path.compare(path.size() - button.size(), button.size(), button) == 0) {
                Run("tap " + path);
                return;
            }
        }
        ADD_FAILURE() << "no target " << button;
    }
    LevelCompletedPopup* Popup() { return LevelCompletedPopup::Instance(); }

    // A new recorder for each Begin, while the two members below last for the whole test. Loops
    // therefore have to set or clear those two between cases themselves.
    std::unique_ptr<RecordingAdController> ads;
    RecordingConnectivityLink online;
    RecordingAchievementLink achievements;
};

// The seasonal sale as the screen sees it: the checks it was asked for.
struct RecordingSale : SeasonalSaleLink {
    // Holds the argument of each call in order, so comparing it with { true } checks the number of
    // calls as well as the value.
    std::vector<bool> checks;
    void CheckforSingleDaySale(bool fromLevelComplete) override { checks.push_back(fromLevelComplete); }
    bool isSingleDaySaleAvailable() const override { return false; }
};

TEST_F(LevelCompletedPopupTest, TheBoardGreysAndTheScreenOpensThreeSecondsAfterTheDecision)
{
    // Created before Begin so that it also covers the app's start. The loop at the end of the test
    // turns each captured line into a failure.
    LogCapture log;
    RecordingSale sale;
    fresh.Provide<SeasonalSaleLink>(sale);
    Begin();
    Locator::Get<Settings>().SetInt("TotalGamesPlayed", 4); // this game is the fifth, the least a sale needs
    // The steps of EndTheGame are spelled out here because the test has to look at the board
    // during the three seconds that EndTheGame waits through.
    FillBoard();
    GameplayTestAccess::CheckMoves(*game);
    const Image* cell = game->Board()->listOfPieces()[5].PlacedObject.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(Dump()["inputOpen"].get<bool>()) << "no drag from the decision on";

    // Halfway through the one-second fade, so the bounds are wide: they accept a value on its way,
    // neither still at the start nor already at the end.
    Run("wait 0.5");
    EXPECT_EQ(cell->Material(), "Grey");
    EXPECT_GT(cell->MaterialParam(), 0.2f) << "the grey fades in over a second";
    EXPECT_LT(cell->MaterialParam(), 0.95f);
    // 0.5 + 1.1 = 1.6 s after the decision: the fade is over and the effect due at 1.5 s must
    // exist.
    Run("wait 1.1");
    EXPECT_NEAR(cell->MaterialParam(), 1.0f, 0.01f);
    EXPECT_NE(game->Owner().Find("GridPieceContainer/GridBoardContianer/BoardSlide/outofmoves"), nullptr) << "the effect at 1.5 s";
    // 1.6 + 1.3 = 2.9 s, and the next wait makes 3.1 s. The two checks enclose the opening at 3 s
    // from both sides.
    Run("wait 1.3");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay") << "2.9 s after";
    Run("wait 0.2");
    EXPECT_EQ(stack->PeekScreenName(), kScreen) << "3.1 s after";
    EXPECT_TRUE(game->isLevelCompletedFlag);
    EXPECT_EQ(Locator::Get<Settings>().GetInt("TotalGamesPlayed"), 5);
    EXPECT_EQ(sale.checks, (std::vector<bool> { true })) << "the screen looks for a running sale";
    EXPECT_EQ(ads->attempts, 1) << "one more interstitial chance";
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
}

// Which buttons show, for each board, lock, continue and video.
TEST_F(LevelCompletedPopupTest, ButtonsFollowTheBoardTheContinuesAndTheVideos)
{
    // Expected in all cases; each case lists only what it shows on top of these.
    const std::set<std::string> always { "btn_Home", "btn_AddCoin", "btn_Share", "btn_Rateus", "btn_CustomizeShop", "btn_SpotShop" };
    const struct {
        const char* mode;
        bool unlocked;
        int gameOver; // the game's first, second or third
        bool video;
        bool online;
        // The square board offers the hexa button only when unlocked, while the hexa board offers
        // the way back even with the lock set. The third case has a video but is offline at the
        // second game over, and gets the coin button. At the third game over btn_OnlyRetry stands
        // in place of the continue and the other retry buttons.
        std::set<std::string> shown;
    } cases[] = {
        { "square", false, 1, false, true, { "btn_PlayContinue_coin", "btn_Retry_ghost_only" } },
        { "square", true, 1, true, true, { "btn_PlayContinue_video", "btn_Retry_ghost", "btn_HexaMode_ghost" } },
        { "square", true, 2, true, false, { "btn_PlayContinue_coin", "btn_Retry_ghost", "btn_HexaMode_ghost" } },
        { "hexa", false, 1, false, true, { "btn_PlayContinue_coin", "btn_Retry_ghost", "btn_ClassicMode_Ghost" } },
        { "square", false, 3, true, true, { "btn_OnlyRetry" } },
        { "square", true, 3, true, true, { "btn_OnlyRetry", "btn_HexaMode_ghost" } },
        { "hexa", false, 3, false, true, { "btn_OnlyRetry", "btn_ClassicMode_Ghost" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " game over " + std::to_string(c.gameOver) + (c.unlocked ? " unlocked" : " locked")
                     + (c.video ? " video" : "") + (c.online ? "" : " offline"));
        Begin(c.mode, 100, c.unlocked);
        // Set after Begin, which creates a recorder without a video, and before the game ends, so
        // that the screen opens with these values.
        ads->available = c.video;
        online.online = c.online;
        FillBoard();
        // Uses up the earlier game overs directly in the rules: for gameOver 3 it runs twice, and
        // EndTheGame brings the third. No wait passes in here, so the screen gets no time to open
        // in between.
        for (int over = 1; over < c.gameOver; ++over) {
            GameplayTestAccess::CheckMoves(*game);
            ASSERT_TRUE(Rules().Continue());
        }
        EndTheGame();
        std::set<std::string> expected = c.shown;
        expected.insert(always.begin(), always.end());
        EXPECT_EQ(Buttons(), expected);
        // A game has two continues. After the first game over 3 - 1 = 2 are left; after the third
        // 3 - 3 = 0, and nothing is offered.
        EXPECT_EQ(Screen()["state"]["continueOffered"].get<bool>(), c.gameOver < 3);
        EXPECT_EQ(Dump()["continuesLeft"].get<int>(), 3 - c.gameOver);
        // The driver goes before the app it drives, and the provided services are taken back only
        // when the app is gone, so no running app loses a service it uses.
        driver.reset();
        app.reset();
        fresh.Undo();
    }
}

TEST_F(LevelCompletedPopupTest, ACoinContinuePaysOnceOnlyForAContinueTheRulesGrant)
{
    Begin("square", 300);
    EndTheGame();
    // Reads the first button in the dump, which is the coin continue here because Begin leaves the
    // videos off.
    const auto price = Screen()["state"]["buttons"][0]["cost"]["coins"].get<int>();
    EXPECT_EQ(price, 100);

    // Two taps that both get through the gate (as a tap in the frame it reopens would): one continue, one payment.
    Tap("btn_PlayContinue_coin");
    // The tap has closed the gate. Opening it by hand lets the second call reach the handler, so
    // the gate cannot be what prevents a double payment.
    InputController::_canInput = true;
    Popup()->OnContinueWithCoinPressed();
    Run("wait 0.7");
    // 300 - 100 = 200; a second payment would leave 100.
    EXPECT_EQ(profile->GetTotalCoin(), 200);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    nlohmann::json g = Dump();
    EXPECT_FALSE(g["over"].get<bool>());
    EXPECT_TRUE(g["freeBomb"].get<bool>());
    // The first game over left two continues and one has been spent, even though the handler ran
    // twice.
    EXPECT_EQ(g["continuesLeft"].get<int>(), 1);
    EXPECT_FALSE(game->isLevelCompletedFlag);
    EXPECT_EQ(game->Board()->listOfPieces()[5].PlacedObject->Material(), "") << "the grey is gone";
    Run("wait 0.5");
    EXPECT_TRUE(Dump()["inputOpen"].get<bool>());
    EXPECT_TRUE(ads->shown.empty());

    // The next game over: the rules' continue is used up elsewhere before the tap pays for it.
    GameplayTestAccess::CheckMoves(*game);
    // The same two waits as in EndTheGame, but this time only the move check ran before them,
    // without filling the board again.
    Run("wait 3.1\nwait 1.3");
    ASSERT_EQ(stack->PeekScreenName(), kScreen);
    // Takes the last continue behind the screen's back, and the check after it ends the game once
    // more. The screen still shows its coin button although the rules have nothing left to grant.
    ASSERT_TRUE(Rules().Continue());
    GameplayTestAccess::CheckMoves(*game);
    Tap("btn_PlayContinue_coin");
    Run("wait 0.7");
    EXPECT_EQ(profile->GetTotalCoin(), 200) << "nothing paid for a continue that cannot be given";
    EXPECT_EQ(stack->PeekScreenName(), kScreen) << "the screen stays, usable";
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LevelCompletedPopupTest, TooFewCoinsOpenTheCoinShopAndTheScreenStaysUsable)
{
    // One coin short of the price of 100.
    Begin("square", 99);
    EndTheGame();
    Tap("btn_PlayContinue_coin");
    Run("wait 0.7");
    EXPECT_EQ(stack->PeekScreenName(), "CoinShopPopup");
    EXPECT_EQ(profile->GetTotalCoin(), 99);
    Run("key back\nwait 0.6");
    EXPECT_EQ(stack->PeekScreenName(), kScreen);
    EXPECT_TRUE(InputController::canInput());
    // 99 + 1 = 100, so the same button on the same screen must now work: it has to read the
    // balance at the tap, not when the screen opened.
    profile->UpdateTotalCoin(1, CoinType::freeCoins, false);
    Tap("btn_PlayContinue_coin");
    Run("wait 0.7");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_EQ(profile->GetTotalCoin(), 0) << "exactly the price";
}

TEST_F(LevelCompletedPopupTest, AVideoContinueGoesOnOnlyWhenTheVideoCompletes)
{
    Begin("square", 100, false);
    ads->available = true;
    EndTheGame();
    Tap("btn_PlayContinue_video");
    Run("wait 0.6");
    EXPECT_EQ(ads->shown, std::vector<AdPlacement> { AdPlacement::ClassicLevelComplete });

    // Failed: the screen stays with the same choices, and the gate opens again.
    ads->FailVideo();
    // The wait gives the gate time to reopen after the failure, since the next tap needs it open.
    Run("wait 1.5");
    EXPECT_EQ(stack->PeekScreenName(), kScreen);
    EXPECT_TRUE(InputController::canInput());
    // Left pending: the same.
    Tap("btn_PlayContinue_video");
    // No answer has come for this video, yet the gate must be open again: a video that never
    // reports back must not lock the player out.
    Run("wait 2.1");
    EXPECT_TRUE(ads->VideoPending());
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(stack->PeekScreenName(), kScreen);

    // A completion for another placement must not spend a continue. It still sets VideoWatched,
    // which the check below expects.
    RewardedAdListener::VideoCompleted(AdPlacement::Leaderboard);
    EXPECT_EQ(stack->PeekScreenName(), kScreen) << "someone else's video";
    EXPECT_TRUE(Popup()->VideoWatched) << "but no interstitial after it";
    // Two completions for the right placement, with no wait between them. Only one may count: the
    // continues go from 2 to 1, not to 0.
    ads->CompleteVideo();
    RewardedAdListener::VideoCompleted(AdPlacement::ClassicLevelComplete);
    Run("wait 0.2");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_EQ(Dump()["continuesLeft"].get<int>(), 1) << "one continue for two reports";
    EXPECT_EQ(profile->GetTotalCoin(), 100);
    EXPECT_EQ(ads->pacingAsked, 0) << "a continue shows no interstitial";
}

// What the screen reports: the game's end by board, the fifth game as the tutorial's
// end, the video taps and completions, the continue by video and the doubled reward.
TEST_F(LevelCompletedPopupTest, TheScreenReportsTheGameItsVideosAndTheTutorialsEnd)
{
    // With four games before it, the square game is the fifth and adds tutorial_complete. The hexa
    // game is the first, so only its own end is reported.
    const struct {
        const char* board;
        int gamesBefore;
        std::vector<std::string> opened;
        const char* rescueMode;
    } cases[] = {
        { "square", 4, { "level_classic_end", "tutorial_complete" }, "classic" },
        { "hexa", 0, { "level_classic_fun_end" }, "classicfun" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        test::ReadyAnalytics analytics;
        fresh.Provide<Analytics>(analytics.analytics);
        Begin(c.board);
        ads->available = true;
        Locator::Get<Settings>().SetInt("TotalGamesPlayed", c.gamesBefore);
        EndTheGame();
        auto names = [&] {
            std::vector<std::string> out;
            for (const auto& e : analytics.events())
                out.push_back(e.name);
            return out;
        };
        // Compares the whole list in order, so an extra or repeated event fails too.
        EXPECT_EQ(names(), c.opened);

        // Emptied so that the comparison below covers only the events of the two videos.
        analytics.service.entries.clear();
        Popup()->OnGet2XRewardsButtonPressed(); // the template keeps its button hidden
        Run("wait 0.6");
        ads->CompleteVideo();
        // The doubled reward leaves the screen open, so a second video can be started from it once
        // this wait is over.
        Run("wait 1.5");
        Tap("btn_PlayContinue_video");
        Run("wait 0.6");
        ads->CompleteVideo();
        Run("wait 0.2");
        ASSERT_EQ(stack->PeekScreenName(), "Gameplay");
        using E = RecordingAnalyticsService::Entry;
        const nlohmann::json none = nlohmann::json::object();
        // Three events for each video: click, completion and what it was used for. The click names
        // differ by one letter: levelcomplete_click for the doubled reward, levelcompleted_click
        // for the continue. The completion event is the same for both.
        EXPECT_EQ(analytics.events(),
                  (std::vector<E> { { "event", "abtest_watchvideo_levelcomplete_click", none },
                                    { "event", "abtest_watchvideo_levelcompleted_completed", none },
                                    { "event", "watchvideo_other_location", { { "location", "levelcomplete_2x" } } },
                                    { "event", "abtest_watchvideo_levelcompleted_click", none },
                                    { "event", "abtest_watchvideo_levelcompleted_completed", none },
                                    { "event", "watchvideo_rescue", { { "mode", c.rescueMode } } } }));
        driver.reset();
        app.reset();
        fresh.Undo();
    }
}

TEST_F(LevelCompletedPopupTest, ANewGameStartsOnceAfterTheInterstitialAndOpensTheGate)
{
    Begin("square");
    // Makes an interstitial both due and loaded, so the way to the new game leads through it.
    ads->pacingAnswer = true;
    ads->interstitialLoaded = true;
    EndTheGame();
    Tap("btn_Retry_ghost_only");
    EXPECT_FALSE(InputController::canInput()) << "closed until the next game's intro";
    // Called on the popup because the tap has closed the gate. Both requests together must lead to
    // one new game and one interstitial.
    Popup()->OnNextLevelButton(); // a second way in, as a thanks popup would
    Run("wait 1.0");
    EXPECT_TRUE(ads->adShowing);
    EXPECT_EQ(stack->PeekScreenName(), kScreen) << "the new game waits for the interstitial";
    // Clearing the flag plays the part of the ad being closed; the new game may start only after
    // this.
    ads->adShowing = false;
    Run("wait 0.1");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    EXPECT_EQ(ads->pacingAsked, 1) << "asked once: not again as the screen closes";
    EXPECT_EQ(ads->interstitialsAsked, 1);
    nlohmann::json g = Dump();
    // Score 0, the square board's goal of 120 and both continues show a fresh game, not the old
    // one continued.
    EXPECT_EQ(g["score"].get<int>(), 0);
    EXPECT_EQ(g["goal"].get<int>(), 120);
    EXPECT_EQ(g["continuesLeft"].get<int>(), 2);
    EXPECT_FALSE(g["over"].get<bool>());
    Run("wait 2");
    EXPECT_TRUE(Dump()["inputOpen"].get<bool>()) << "the intro opened the gate";
    EXPECT_EQ(Rules().StepCount(), 0);
}

TEST_F(LevelCompletedPopupTest, TheOtherBoardIsPlayedOnlyOnceUnlocked)
{
    Begin("square", 100, false);
    EndTheGame();
    // Called directly because a locked board has no button on this screen. The handler has to
    // check the lock itself.
    Popup()->OnHexaModeButtonPressed();
    Run("wait 1");
    EXPECT_EQ(stack->PeekScreenName(), kScreen) << "refused while locked";
    EXPECT_EQ(profile->thisMode, GameMode::ClassicSquare);

    // The popup is still the one that refused before, so the lock must be read at each press and
    // not kept from the opening.
    Locator::Get<Settings>().SetInt("HexaModeUnlocked", 1);
    Popup()->OnHexaModeButtonPressed();
    Run("wait 1");
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
    nlohmann::json g = Dump();
    EXPECT_EQ(g["board"], "hexa");
    EXPECT_EQ(g["goal"].get<int>(), 150);
    EXPECT_EQ(profile->row, 9);

    // Runs on the hexa game just started: the fill goes by the current board's cell count, so it
    // suits either board.
    EndTheGame();
    Tap("btn_ClassicMode_Ghost");
    Run("wait 1");
    EXPECT_EQ(Dump()["board"], "square");
    EXPECT_EQ(profile->column, 8);
}

TEST_F(LevelCompletedPopupTest, HomeAndTheBackKeyEndTheGameWithAnInterstitialWhenDue)
{
    // Both ways out must leave the same state behind, so they share all checks.
    for (const char* leave : { "home", "back key" }) {
        SCOPED_TRACE(leave);
        Begin();
        ads->pacingAnswer = true;
        ads->interstitialLoaded = true;
        EndTheGame();
        if (std::string(leave) == "home")
            Tap("btn_Home");
        else
            Run("key back");
        Run("wait 0.7");
        EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
        EXPECT_EQ(Gameplay::Instance(), nullptr) << "the game screen went with it";
        // One question and one interstitial for leaving, although two screens close on the way to
        // the menu.
        EXPECT_EQ(ads->pacingAsked, 1);
        EXPECT_EQ(ads->interstitialsAsked, 1);
        driver.reset();
        app.reset();
        fresh.Undo();
    }
}

// The board's best: saved to the file and sent to the cloud row when beaten, the
// beaten best reported and marked; none of it for an equal score, and only the
// saving for the first score on the board.
TEST_F(LevelCompletedPopupTest, ANewBestIsSavedSentReportedAndMarked)
{
    const struct {
        const char* name;
        bool scored; // a blast of three before the moves run out
        // A function, because the earlier best is set relative to a score that is known only after
        // the blast.
        std::function<int(int score)> previous;
        bool newBest;
        bool reported;
        const char* headline;
    } cases[] = {
        { "first score", true, [](int) { return 0; }, true, false, "Good job!" },
        { "beaten", true, [](int score) { return score - 1; }, true, true, "Good job!" },
        { "equalled", true, [](int score) { return score; }, false, false, "Good job!" },
        { "nothing scored", false, [](int) { return 50; }, false, false, "Try again!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAWSManager cloud;
        Begin();
        if (c.scored) {
            GameplayTestAccess::Deal(*game, { 0, 0, 0 });
            Run("wait 0.6");
            const int cell = PrepareTriple(0, Rules().Tray()[0].colours[0]);
            Place(0, std::span(&cell, 1));
            // Lets the blast and its scoring finish before the score is read.
            Run("wait 2.5");
        }
        const int score = Rules().Score().totalScore();
        // Greater than 1, not just 0: the beaten case stores score - 1 as the earlier best, and
        // with a score of 1 that would be 0, the same as having no best.
        ASSERT_EQ(score > 1, c.scored);
        const int previous = c.previous(score);
        // Has to be in place before the game ends, as the screen compares the score with it.
        profile->SetUserBestScore_Square(previous);
        // Drops what was recorded up to here, setting the earlier best included, so that the
        // search below sees only what the game's end sends.
        cloud.updates.clear();
        EndTheGame();
        const auto state = Screen()["state"];
        EXPECT_EQ(state["newBest"].get<bool>(), c.newBest);
        EXPECT_EQ(state["headline"], c.headline);
        EXPECT_EQ(state["best"], std::to_string(c.newBest ? score : previous));
        EXPECT_EQ(profile->UserBestScore_Square(), c.newBest ? score : previous);
        bool sent = false;
        // Looks for the field with exactly this score among all updates; other fields or rows sent
        // along do not matter.
        for (const auto& u : cloud.updates)
            for (const auto& v : u.values)
                sent |= v.fieldKey == "UserBestScore_Square" && v.fieldValue == std::to_string(score);
        EXPECT_EQ(sent, c.newBest) << "the one attribute to the cloud row";
        bool reported = false;
        for (const auto& p : achievements.progress)
            reported |= p.id == AchievementReport::ClassicBestBeaten;
        EXPECT_EQ(reported, c.reported);
        // The screen opened 0.1 s before EndTheGame's first wait ended, so 0.1 + 1.3 + 1.3 = 2.7 s
        // have passed, beyond the marker's 2.5 s.
        Run("wait 1.3");
        GameObject* marker = Popup()->Owner().Find("MainContent/ScoreContainer/BestScore/new_best");
        ASSERT_NE(marker, nullptr);
        // Follows reported, not newBest: a first score is a new best but has beaten nothing, so it
        // gets no marker.
        EXPECT_EQ(marker->ActiveSelf(), c.reported) << "the marker, 2.5 s after opening";
        driver.reset();
        app.reset();
        fresh.Undo();
        // This recorder belongs to the fixture and outlives the case; an old entry would make the
        // next case look reported.
        achievements.progress.clear();
    }
}

// While the tournament is open its button shows, and the leaderboard follows the game: at once over a new
// game that offered no continue, on the menu after home, never after a continue's offer.
TEST_F(LevelCompletedPopupTest, AnOpenTournamentShowsItsLeaderboardAfterTheGame)
{
    const struct {
        const char* name;
        // The stored setting decides only about the button: in the first case it is off, and the
        // leaderboard still opens after the new game.
        bool running;
        int gameOver;
        const char* leave;
        bool button, openedHere, onMenu;
    } cases[] = {
        { "not remembered: no button", false, 3, "new", false, true, false },
        { "no continue, new game", true, 3, "new", true, true, false },
        { "continue offered, new game", true, 1, "new", true, false, false },
        { "continue offered, home", true, 1, "home", true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLeaderboardLink tournament;
        fresh.Provide<LeaderboardLink>(tournament);
        // These flags are static and outlive the app, so each case has to start with both at
        // false. Undo comes at the end of the case.
        fresh.Set(Constants::IsLeaderboardAvailable, false).Set(Constants::IsLeaderboardFromLevelComplete, false);
        Begin();
        Locator::Get<Settings>().SetInt("IsTournamentRunning", c.running ? 1 : 0);
        Locator::Get<Settings>().SetInt("FirstLaunch", 1);
        FillBoard();
        for (int over = 1; over < c.gameOver; ++over) {
            GameplayTestAccess::CheckMoves(*game);
            ASSERT_TRUE(Rules().Continue());
        }
        EndTheGame();
        EXPECT_EQ(Buttons().count("btnLeaderboard"), c.button ? 1u : 0u);
        // The retry button depends on the game over: with the hexa board locked it is
        // btn_Retry_ghost_only while a continue is offered, and btn_OnlyRetry at the third.
        Tap(std::string(c.leave) == "home" ? "btn_Home" : c.gameOver < 3 ? "btn_Retry_ghost_only" : "btn_OnlyRetry");
        Run("wait 1");
        EXPECT_EQ(Constants::IsLeaderboardFromLevelComplete, c.openedHere);
        EXPECT_EQ(Constants::IsLeaderboardAvailable, c.onMenu);
        driver.reset();
        app.reset();
        fresh.Undo();
    }

    // The button opens the leaderboard 0.75 s after its tap and marks the choice.
    RecordingLeaderboardLink tournament;
    fresh.Provide<LeaderboardLink>(tournament);
    fresh.Set(Constants::IsLeaderboardFromLevelComplete, false);
    Begin();
    Locator::Get<Settings>().SetInt("IsTournamentRunning", 1);
    EndTheGame();
    Tap("btnLeaderboard");
    EXPECT_EQ(Locator::Get<Settings>().GetInt("CompeteWithOther"), 1);
    // 0.7 s and then 0.8 s after the tap, one check on each side of the 0.75 s delay.
    Run("wait 0.7");
    EXPECT_FALSE(Constants::IsLeaderboardFromLevelComplete);
    Run("wait 0.1");
    EXPECT_TRUE(Constants::IsLeaderboardFromLevelComplete);
}

} // namespace
} // namespace tessivo
