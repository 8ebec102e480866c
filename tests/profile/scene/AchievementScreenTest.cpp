/*
 * Opens the achievement screen and the collect popup as a player would, pressing buttons and
 * stepping time until the animations end. The screen builds its rows from the store when it opens,
 * so each test arranges the achievements first. A press on Collect credits the coins and moves the
 * achievement to its next tier at once; the popup and the row's animation only show it. A video
 * watched in the popup pays extra coins on top.
 */
#include "ProfileSceneFixture.h"

#include "ads/RecordingAdController.h"
#include "profile/AchievementReport.h"
#include "services/links/ConnectivityLink.h"
#include "profile/scene/AchievementCollectVideo.h"
#include "profile/scene/AchievementRow.h"
#include "profile/scene/AchievementScreen.h"

namespace tessivo::test {

namespace {

class AchievementScreenTest : public ProfileSceneFixture {
protected:
    // The step lets the opening animation finish before a test looks at rows or presses anything.
    GameObject* Open()
    {
        GameObject* screen = stack->SpawnUIScreen("AchievementScreen", false, true);
        Step(0.6);
        return screen;
    }
    GameObject* Content(GameObject* screen) { return screen->Find("ListPanel/ScrollView/Viewport/Content"); }
    // Gives null for an achievement that has no row, which tests use to check that it is hidden.
    AchievementRow* Row(GameObject* screen, const std::string& name)
    {
        GameObject* row = Content(screen)->Find(name);
        return row ? row->GetComponent<AchievementRow>() : nullptr;
    }
    bool Shown(GameObject* object) { return object && object->ActiveSelf(); }
    // Stars are numbered from 1 up to and including kStars, unlike the tiers, which count from 0.
    int LitStars(AchievementRow& row)
    {
        int lit = 0;
        for (int n = 1; n <= AchievementRow::kStars; ++n)
            lit += row.StarLit(n);
        return lit;
    }
    // Brings a tier to its goal and marks it reached but not collected, the state in which a row
    // offers its Collect button.
    void Reach(const std::string& id, int tier)
    {
        Ach_Target& t = Achievement(id).target[tier];
        t.currentScore = t.totalScore;
        t.targetCompleted = true;
    }
    // Collects the row's tier and lets the popup and the row's animation run to their end.
    void Collect(GameObject* screen, const std::string& rowName, bool closeAtOnce = false)
    {
        Row(screen, rowName)->Collect()->OnClick.Invoke();
        Step(0.5);
        // A failed assertion here leaves this helper only; the calling test goes on.
        ASSERT_EQ(stack->PeekScreenName(), "AchievementCollectVideo");
        if (!closeAtOnce)
            Step(4.5);
        // Opens the input gate by hand, so the back press does not depend on an animation having
        // released it.
        InputController::_canInput = true;
        stack->OnBackButtonPressed(true);
        Step(3.5);
    }
};

} // namespace

TEST_F(AchievementScreenTest, RowsShowEachAchievementsCurrentTier)
{
    Achievements& games = Achievement("1");
    // The number of stars is also the index of the current tier: with one star, the row shows
    // target[1], the second tier.
    games.star = 1;
    games.target[0].rewardCollected = games.target[0].targetCompleted = true;
    Reach("1", 1);
    Achievements& best = Achievement("3");
    best.star = 3;
    best.completed = true;
    Achievement("5").target[0].currentScore = 25; // reached, not yet marked
    // Set before the screen opens, because that is when achievements 5 and 8 are left out.
    settings.SetInt("is_multiplayer_enabled", 0);

    GameObject* screen = Open();
    AchievementRow* first = Row(screen, "ach-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(LitStars(*first), 1);
    EXPECT_EQ(first->Score()->GetText(), "25/25");
    EXPECT_EQ(first->RewardValue()->GetText(), "50") << "tier 2's reward";
    EXPECT_TRUE(Shown(&first->Collect()->Owner()));
    EXPECT_FALSE(Shown(first->RewardCaption()));
    // The row was first already, so this shows that sorting keeps it on top and not that it was
    // moved there.
    EXPECT_EQ(first->Owner().SiblingIndex(), 0) << "what can be collected goes to the top";

    AchievementRow* completed = Row(screen, "ach-3");
    EXPECT_EQ(LitStars(*completed), 3);
    EXPECT_TRUE(Shown(completed->Checkmark()));
    EXPECT_FALSE(Shown(completed->Reward()));
    EXPECT_FLOAT_EQ(completed->Bar()->FillAmount(), 1);

    EXPECT_FALSE(Row(screen, "ach-5")) << "hidden without multiplayer, and 8 too";
    EXPECT_FALSE(Row(screen, "ach-8"));
    EXPECT_FALSE(Achievement("8").isShow) << "so the menu's badge skips them";
    AchievementRow* untouched = Row(screen, "ach-4");
    EXPECT_EQ(LitStars(*untouched), 0);
    EXPECT_FALSE(Shown(&untouched->Collect()->Owner()));
    EXPECT_TRUE(Shown(untouched->RewardCaption()));
    EXPECT_EQ(untouched->Score()->GetText(), "0/300");
}

TEST_F(AchievementScreenTest, ACollectCreditsAtOnceAndTheRowMovesOn)
{
    // Both passes use the same achievement, and the second goes on from the star that the first
    // one earned. Starting without stars, they collect tiers 0 and 1, and tier 2 remains for the
    // last reward check.
    for (const bool closeAtOnce : { true, false }) {
        SCOPED_TRACE(closeAtOnce ? "popup closed at once" : "popup left to run");
        const int star = Achievement("1").star;
        Reach("1", star);
        GameObject* screen = Open();
        const int coins = profile->GetTotalCoin();
        const int reward = Achievement("1").target[star].completionRewards[0].Value;
        Row(screen, "ach-1")->Collect()->OnClick.Invoke();
        // Checked before any time is stepped, so the credit cannot be waiting for the popup or an
        // animation.
        EXPECT_EQ(profile->GetTotalCoin(), coins + reward) << "credited with the collect";
        EXPECT_EQ(Achievement("1").star, star + 1);
        Step(0.5);
        auto* popup = stack->PeekScreen()->GetComponent<AchievementCollectVideo>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->rewardValue, reward);
        if (!closeAtOnce)
            Step(4.5);
        InputController::_canInput = true;
        stack->OnBackButtonPressed(true);
        Step(3.5);
        // Closing the popup must add nothing, whether it was cut short or ran to its end.
        EXPECT_EQ(profile->GetTotalCoin(), coins + reward) << "and only then";
        AchievementRow* row = Row(screen, "ach-1");
        EXPECT_EQ(LitStars(*row), star + 1);
        EXPECT_EQ(row->RewardValue()->GetText(), std::to_string(Achievement("1").target[star + 1].completionRewards[0].Value));
        // The next tier is not reached yet, so the button goes away until it is.
        EXPECT_FALSE(Shown(&row->Collect()->Owner()));
        EXPECT_TRUE(InputController::canInput());
        stack->OnBackButtonPressed(true);
        Step(0.5);
    }
}

TEST_F(AchievementScreenTest, TheLastTierEndsWithTheMarkAndAllStars)
{
    const struct {
        std::string id;
        int star;
    } cases[] = { { "2", 0 }, { "9", 2 } }; // a one-tier achievement, and the last of three
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Achievement(c.id).star = c.star;
        // Earlier tiers are marked as collected to match the star count; with 2 stars these are
        // tiers 0 and 1.
        for (int t = 0; t < c.star; ++t)
            Achievement(c.id).target[t].rewardCollected = true;
        Reach(c.id, c.star);
        GameObject* screen = Open();
        // Rows are named by their place in the store counted from 1, so index 0 is "ach-1".
        const std::string rowName = "ach-" + std::to_string(store->Store().IndexOf(c.id) + 1);
        Collect(screen, rowName);
        AchievementRow* row = Row(screen, rowName);
        EXPECT_TRUE(Achievement(c.id).completed);
        EXPECT_TRUE(Shown(row->Checkmark()));
        EXPECT_FALSE(Shown(row->Reward()));
        // All three stars light up even for the achievement with a single tier.
        EXPECT_EQ(LitStars(*row), 3);
        stack->OnBackButtonPressed(true);
        Step(0.5);
    }
}

TEST_F(AchievementScreenTest, TheVideoPaysTwiceTheRewardOnceWhenItCompletes)
{
    RecordingAdController ads;
    RecordingConnectivityLink online;
    // Provided before the popup is spawned, because without these services it does not offer the
    // video, as the end of the test shows.
    scope.Provide<AdController>(ads).Provide<ConnectivityLink>(online);
    GameObject* object = stack->SpawnUIScreen("AchievementCollectVideo", false, true);
    auto* popup = object->GetComponent<AchievementCollectVideo>();
    // The popup is opened directly here and not from a row, so the test has to give it the reward,
    // and these 50 coins are not credited by a collect.
    popup->rewardValue = 50;
    Step(5);
    const int coins = profile->GetTotalCoin();
    ASSERT_TRUE(Shown(object->Find("MainContent/btn_WatchVideo")));
    object->Find("MainContent/btn_WatchVideo")->GetComponent<Button>()->OnClick.Invoke();
    Step(0.6);
    EXPECT_EQ(ads.shown, std::vector<AdPlacement> { AdPlacement::Achievement });

    RewardedAdListener::VideoCompleted(AdPlacement::RescueTimePopup);
    EXPECT_EQ(profile->GetTotalCoin(), coins) << "someone else's video";
    // Reported twice on purpose: twice 50 is 100, and the second report must not make it 200.
    RewardedAdListener::VideoCompleted(AdPlacement::Achievement);
    RewardedAdListener::VideoCompleted(AdPlacement::Achievement);
    EXPECT_EQ(profile->GetTotalCoin(), coins + 100) << "credited once, as the video reports it";
    EXPECT_TRUE(popup->isFromWatchAd);
    EXPECT_FALSE(Shown(object->Find("MainContent/btn_WatchVideo")));
    EXPECT_TRUE(Shown(object->Find("MainContent/btn_Great")));
    Step(3);
    // The popup shows the whole gain, 50 for the tier and 100 for the video, although this test
    // credits only the 100.
    EXPECT_EQ(object->Find("MainContent/Amount/txtCoinVal")->GetComponent<Text>()->GetText(), "150");

    // A failed video only opens the gate again; without a video service there is no offer at all.
    gate->DisableInputForDelay(10);
    // Input was just closed for 10 seconds and no time is stepped, so only the failure report can
    // have opened it.
    RewardedAdListener::VideoFailed(AdPlacement::Achievement);
    EXPECT_TRUE(InputController::canInput());
    stack->OnBackButtonPressed(true);
    Step(0.5);
    // Withdraws both services, so the popup spawned next finds no video to offer and shows its
    // plain button at once.
    scope.Undo();
    GameObject* plain = stack->SpawnUIScreen("AchievementCollectVideo", false, true);
    EXPECT_FALSE(Shown(plain->Find("MainContent/btn_WatchVideo")));
    EXPECT_TRUE(Shown(plain->Find("MainContent/btn_Great")));
}

} // namespace tessivo::test
