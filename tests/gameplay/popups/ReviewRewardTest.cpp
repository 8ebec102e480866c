// The store's review around a game: when it is asked for, and the reward popup over the game-over screen.

#include "gameplay/popups/ReviewRewardPopup.h"

#include "core/MainThreadQueue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayScreenFixture.h"
#include "platform/services/OutsideSdks.h"
#include "services/links/ConnectivityLink.h"
#include "services/RemoteConfig.h"
#include "shell/NativeReview_Manager.h"

#include <deque>

namespace tessivo {
namespace {

using Outcome = SdkAnswer::Outcome;
constexpr const char* kFirst = NativeReview_Manager::kFirstKey;
constexpr const char* kSecond = NativeReview_Manager::kSecondKey;
constexpr const char* kPopup = "ReviewRewardPopup";

// The store's review service: a request prepares a review (handle "review-N") unless told to fail; every
// launch is recorded with the handle it was given. Answers come on the next frame.
class FakeReviewStore : public StoreSdk {
public:
    void CheckForUpdate(SdkDone done) override { Post(std::move(done), { Outcome::Error, "no update here" }); }
    void StartImmediateUpdate(SdkDone done) override { Post(std::move(done), { Outcome::Error, "no update here" }); }
    void RequestReview(SdkDone done) override
    {
        ++requests;
        Post(std::move(done), prepares ? SdkAnswer { Outcome::Success, "review-" + std::to_string(requests) }
                                       : SdkAnswer { Outcome::Error, "the store is busy" });
    }
    void LaunchReview(const std::string& review, SdkDone done) override
    {
        launched.push_back(review);
        Post(std::move(done), { Outcome::Success, {} });
    }

    bool prepares = true;
    int requests = 0;
    std::vector<std::string> launched;

private:
    static void Post(SdkDone done, SdkAnswer answer)
    {
        Locator::Get<MainThreadQueue>().Post([done = std::move(done), answer] { done(answer); });
    }
};

// The real app with a game, a store that prepares reviews, an online device and the review switched on.
class ReviewRewardTest : public GameplayScreenFixture {
protected:
    void Begin()
    {
        remote.data = RemoteConfigData::BuiltIn();
        remote.data.nativereview_google_enabled = 1;
        fresh.Provide<StoreSdk>(store).Provide<ConnectivityLink>(online).Provide<RemoteConfig>(remote);
        Open("square");
        app->GetScene().CreateObject("NativeReview_Manager")->AddComponent<NativeReview_Manager>();
        Run("wait 0.1");
    }
    NativeReview_Manager* Review() { return NativeReview_Manager::Find(); }
    Settings& Stored() { return Locator::Get<Settings>(); }
    // The moves run out; the game-over screen opens 3.1 s later.
    void EndTheGame()
    {
        for (int i = 0; i < Board().CellCount(); ++i)
            Board().SetColour(i, i % 2 ? 0 : 1);
        GameplayTestAccess::ShowBoard(*game);
        GameplayTestAccess::CheckMoves(*game);
        Run("wait 3.1");
        ASSERT_EQ(stack->PeekScreenName(), "LevelCompletedPopup");
    }
    nlohmann::json PopupState()
    {
        const auto d = nlohmann::json::parse(Run("dump").at(0));
        for (const auto& s : d["screens"])
            if (s["name"] == kPopup)
                return s["state"];
        return nullptr;
    }
    std::string PopupText(const char* path)
    {
        GameObject* root = app->CanvasRoot().Find(kPopup);
        GameObject* o = root ? root->Find(path) : nullptr;
        const Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }

    FakeReviewStore store;
    RecordingConnectivityLink online;
    RecordingRemoteConfig remote;
};

TEST(ReviewReward, TheRewardTextGrantsTheLastCoinAndBombEntries)
{
    const struct {
        const char* text;
        int coins, bombs;
    } cases[] = {
        { "coin_100,bombpower_1 ", 100, 1 }, // the built-in value, trailing blank and all
        { "coin_50", 50, 0 },
        { " coin_ 20 , bombpower_2,coin_30", 30, 2 },
        { "undopower_3,gems_5,coin", 0, 0 },
        { "", 0, 0 },
    };
    for (const auto& c : cases) {
        const auto reward = ReviewRewardPopup::ParseReward(c.text);
        EXPECT_EQ(reward.coins, c.coins) << '"' << c.text << '"';
        EXPECT_EQ(reward.bombs, c.bombs) << '"' << c.text << '"';
    }
}

// The game screen asks once a game's score reaches first_review_score, when its key is 0, a game has
// been finished before, the device is online and the switch is on; a request that is not sent leaves
// the key at 0, so the next score update asks again.
TEST_F(ReviewRewardTest, TheGameAsksOnceTheScoreReachesTheRemoteValue)
{
    Begin();
    const struct {
        const char* name;
        int score, gamesPlayed, key;
        bool online, enabled;
        int requests, keyAfter;
    } cases[] = {
        { "below the score", 499, 3, 0, true, true, 0, 0 },
        { "no game finished yet", 500, 0, 0, true, true, 0, 0 },
        { "offline", 500, 3, 0, false, true, 0, 0 },
        { "switched off", 500, 3, 0, true, false, 0, 0 },
        { "asked before", 800, 3, 1, true, true, 0, 1 },
        { "its popup shown", 800, 3, 2, true, true, 0, 2 },
        { "asked", 500, 3, 0, true, true, 1, 1 },
        { "a key below 0 counts as not asked", 500, 3, -1, true, true, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.requests = 0;
        Stored().SetInt(kFirst, c.key);
        Stored().SetInt("TotalGamesPlayed", c.gamesPlayed);
        online.online = c.online;
        remote.data.nativereview_google_enabled = c.enabled ? 1 : 0;
        GameplayTestAccess::SetScore(*game, c.score); // the game's score only grows: the cases rise
        game->OnScoreUpdate(0, false);
        game->OnScoreUpdate(0, false); // the next landing: a key moved to 1 asks no more
        Run("wait 0.1");
        EXPECT_EQ(store.requests, c.requests);
        EXPECT_EQ(Stored().GetInt(kFirst), c.keyAfter);
        if (c.requests > 0 || !c.online || !c.enabled) {
            EXPECT_EQ(Review()->isRequestSuccess, c.requests > 0) << "a request not sent counts as failed";
        }
    }
}

// Both keys at 1: the first one is taken. The reward is credited as the popup opens; the claim shows the
// reward; Great closes it and the prepared review is launched once.
TEST_F(ReviewRewardTest, AtGameOverAPreparedReviewBringsTheRewardAndClosingLaunchesIt)
{
    Begin();
    Stored().SetInt("TotalGamesPlayed", 3);
    GameplayTestAccess::SetScore(*game, 600);
    game->OnScoreUpdate(0, false);
    Run("wait 0.1");
    ASSERT_TRUE(Review()->isRequestSuccess);
    Stored().SetInt(kSecond, 1);
    const int coins = profile->GetTotalCoin(), bombs = profile->GetPowerCount(GameDataType::BombPower);

    EndTheGame();
    Run("wait 0.45");
    ASSERT_EQ(stack->PeekScreenName(), kPopup) << "0.4 s after the game-over screen";
    EXPECT_EQ(Stored().GetInt(kFirst), 2);
    EXPECT_EQ(Stored().GetInt(kSecond), 1);
    EXPECT_FALSE(game->canGamePlayInputFlag);
    EXPECT_EQ(profile->GetTotalCoin(), coins + 100) << "credited before any tap";
    EXPECT_EQ(profile->GetPowerCount(GameDataType::BombPower), bombs + 1);
    EXPECT_EQ(PopupText("MainContent/Stage/rewardObj/CoinReward/txtValue"), "100");
    EXPECT_EQ(PopupText("MainContent/Stage/rewardObj/PowerOrignal/txtValue"), "1");
    nlohmann::json state = PopupState();
    EXPECT_TRUE(state["gift"].get<bool>());
    EXPECT_FALSE(state["great"].get<bool>());

    Run("wait 1.1\ntap ReviewRewardPopup/MainContent/btnClaim\nwait 0.6");
    state = PopupState();
    EXPECT_FALSE(state["gift"].get<bool>());
    EXPECT_TRUE(state["great"].get<bool>());
    EXPECT_FALSE(state["reward"].get<bool>()) << "the reward shows 2.7 s later";
    Run("wait 2.7");
    EXPECT_TRUE(PopupState()["reward"].get<bool>());
    EXPECT_TRUE(store.launched.empty()) << "nothing is launched while the popup is open";

    Run("tap ReviewRewardPopup/MainContent/btnGreat\nwait 1.5");
    EXPECT_EQ(stack->PeekScreenName(), "LevelCompletedPopup");
    EXPECT_EQ(store.launched, (std::vector<std::string> { "review-1" }));
    EXPECT_FALSE(Review()->_playReviewInfo.has_value());
    EXPECT_EQ(profile->GetTotalCoin(), coins + 100) << "granted once";
}

// The back key closes it too, and launches what is held; with "coin_50" it grants 50 coins and no bomb,
// and the bomb's value keeps the template's text. Nothing held: nothing is launched.
TEST_F(ReviewRewardTest, EveryCloseLaunchesTheReviewHeldAndACoinOnlyRewardGrantsNoBomb)
{
    Begin();
    remote.data.second_review_reward = "coin_50";
    Review()->_playReviewInfo = "held";
    const int coins = profile->GetTotalCoin(), bombs = profile->GetPowerCount(GameDataType::BombPower);
    ASSERT_NE(stack->SpawnUIScreen(kPopup, false, true), nullptr);
    Run("wait 0.1");
    EXPECT_EQ(profile->GetTotalCoin(), coins + 50);
    EXPECT_EQ(profile->GetPowerCount(GameDataType::BombPower), bombs);
    EXPECT_EQ(PopupText("MainContent/Stage/rewardObj/PowerOrignal/txtValue"), "0");
    EXPECT_EQ(PopupState()["bombs"].get<int>(), 0);
    Run("wait 1\nkey back\nwait 0.3");
    EXPECT_NE(stack->PeekScreenName(), kPopup);
    EXPECT_EQ(store.launched, (std::vector<std::string> { "held" }));

    ASSERT_NE(stack->SpawnUIScreen(kPopup, false, true), nullptr);
    Run("wait 1\nkey back\nwait 0.3");
    EXPECT_EQ(store.launched.size(), 1u) << "no review held: nothing to launch";
}

// At the game over of the 70th game the second moment asks. A store that fails leaves the key at 1 and
// shows nothing; switched off, nothing is asked and the key stays 0.
TEST_F(ReviewRewardTest, TheSeventiethGameAsksAndNoPreparedReviewShowsNothing)
{
    for (const bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "the store fails" : "switched off");
        Begin();
        remote.data.nativereview_google_enabled = enabled ? 1 : 0;
        store.prepares = false;
        store.requests = 0;
        Stored().SetInt("TotalGamesPlayed", 69);
        Stored().SetInt(kFirst, 2);
        Stored().SetInt(kSecond, 0);
        EndTheGame();
        Run("wait 1");
        EXPECT_EQ(store.requests, enabled ? 1 : 0);
        EXPECT_EQ(Stored().GetInt(kSecond), enabled ? 1 : 0);
        EXPECT_EQ(stack->PeekScreenName(), "LevelCompletedPopup");
        EXPECT_FALSE(Review()->isRequestSuccess);
        driver.reset();
        app.reset();
        fresh.Undo();
    }
}

} // namespace
} // namespace tessivo
