/*
 * Sends progress reports to the achievement store and watches where they go: the platform's game
 * services, the saved file and the toasts on the canvas. Time moves only through Step and Frame,
 * so delayed saves and the end of a toast's animation have to be stepped to. Counting goes on
 * whether or not the player is signed in, while the platform hears of progress only during a
 * sign-in. At most one achievement toast is alive at a time.
 */
#include "ProfileSceneFixture.h"

#include "profile/AchievementReport.h"
#include "profile/scene/AchievementNotification.h"
#include "profile/scene/AvatarSprite.h"
#include "profile/scene/ProfileUpdatedNotification.h"

namespace tessivo::test {

namespace {

class AchievementReportsTest : public ProfileSceneFixture {
protected:
    // Objects already being destroyed may still be among the canvas's children, so they are left
    // out of the count.
    int Alive(const std::string& name)
    {
        int count = 0;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
            count += canvas->Child(i)->Name() == name && !canvas->Child(i)->IsDestroying();
        return count;
    }
    // A file that does not exist yet reads as empty text, so comparing before and after also works
    // ahead of the first save.
    std::string SavedFile() const { return Files::Read(dir + "/AchievementData.xml").value_or(""); }
};

} // namespace

TEST_F(AchievementReportsTest, ReportsReachTheGameServicesWhileSignedIn)
{
    using Call = RecordingGameServices::Call;
    // Report 1 counts towards three platform goals at once. For reports 3 and 8 the first goal is
    // a plain unlock, with no amount, and the other two are increments. An empty list means that
    // the platform must hear nothing.
    const struct {
        int id, value;
        std::vector<Call> calls;
    } cases[] = {
        { 1, 1, { { "increment", "classic_games_1", 1 }, { "increment", "classic_games_2", 1 }, { "increment", "classic_games_3", 1 } } },
        { 2, 2, { { "increment", "hexa_games_1", 2 }, { "increment", "hexa_games_2", 2 }, { "increment", "hexa_games_3", 2 } } },
        { 3, 1, { { "unlock", "daily_reward_1", 0 }, { "increment", "daily_reward_2", 1 }, { "increment", "daily_reward_3", 1 } } },
        { 8, 1, { { "unlock", "hexa_rescue_1", 0 }, { "increment", "hexa_rescue_2", 1 }, { "increment", "hexa_rescue_3", 1 } } },
        { 9, 1234, {} }, // goals the platform has nothing for
        { 4, 1, {} },
        { 0, 1, {} },
        { AchievementReport::GroupsBlasted, 3, {} }, // counted here only
        { -1, 1, {} },
    };
    for (const auto& c : cases) {
        gameServices.calls.clear();
        // The last argument is true for report 9 alone, which carries a score; the others carry
        // amounts to add.
        store->UpdateAchievementsProgress(c.id, c.value, c.id == 9);
        EXPECT_EQ(gameServices.calls, c.calls) << "report " << c.id;
    }
    gameServices.signedIn = false;
    gameServices.calls.clear();
    store->UpdateAchievementsProgress(1, 1, false);
    EXPECT_TRUE(gameServices.calls.empty()) << "signed out: nothing";
    // 1 from report 1, 2 from report 2 and 1 while signed out make 4.
    EXPECT_EQ(Achievement("1").target[0].currentScore, 4) << "games on either board, counted signed in or out";
}

TEST_F(AchievementReportsTest, CountsAreSavedSoonAndAReachedTierAtOnceWithItsToast)
{
    const std::string before = SavedFile();
    store->UpdateAchievementsProgress(AchievementReport::ClassicScore, 120, true);
    store->UpdateAchievementsProgress(AchievementReport::ClassicScore, 160, true);
    EXPECT_EQ(SavedFile(), before) << "a stream of score reports is saved once, a moment later";
    // Just past the save delay, so the one pending save has run and holds both scores.
    Step(UserDataManager::ProgressSaveDelay + 0.1);
    const std::string counted = SavedFile();
    EXPECT_NE(counted, before);

    // Four games leave the first tier one short of its goal of five, so there must be no toast
    // yet.
    for (int game = 0; game < 4; ++game)
        store->UpdateAchievementsProgress(AchievementReport::ClassicGamePlayed, 1, false);
    EXPECT_EQ(Alive("AchievementNotification"), 0);
    store->UpdateAchievementsProgress(AchievementReport::ClassicGamePlayed, 1, false); // the fifth game
    EXPECT_NE(SavedFile(), counted) << "a reached tier is saved at once";
    EXPECT_TRUE(Achievement("1").target[0].targetCompleted);
    // The tier is reached but its reward is not taken, which is what makes it collectable.
    EXPECT_EQ(store->CollectableCount(), 1);
    EXPECT_EQ(Alive("AchievementNotification"), 1);
    EXPECT_EQ(audio.CountOneShots("notification"), 1);

    // One toast at a time: another reached tier while it shows adds none; after it, one shows.
    store->UpdateAchievementsProgress(AchievementReport::RotatePowerUsed, 5, false);
    Frame();
    EXPECT_EQ(Alive("AchievementNotification"), 1);
    // Long enough for the toast to finish and remove itself; only then can the next reached tier
    // show one.
    Step(3);
    EXPECT_EQ(Alive("AchievementNotification"), 0) << "gone when its animation ends";
    store->UpdateAchievementsProgress(AchievementReport::ClassicScore, 300, true);
    EXPECT_EQ(Alive("AchievementNotification"), 1);
}

TEST_F(AchievementReportsTest, ProfileTogetherWithItsPictureOneAtATime)
{
    // Asked for twice in a row, but the second call must not stack another toast on the first.
    store->ShowProfileUpdatedNotification();
    store->ShowProfileUpdatedNotification();
    Frame();
    EXPECT_EQ(Alive("ProfileUpdateNotification"), 1);
    auto* toast = ProfileUpdatedNotification::Instance();
    // The toast is used through this pointer below, so the test stops here if none is registered.
    ASSERT_TRUE(toast);
    Image* picture = toast->Owner().Find("Panel/Icon")->GetComponent<Image>();
    EXPECT_EQ(picture->Sprite(), AvatarSprite(profile->GetProfilePicture()));
    Step(3);
    EXPECT_EQ(Alive("ProfileUpdateNotification"), 0);
    // Spawned after the profile toast has ended, so it does not show what happens when the two
    // overlap.
    store->ShowLevelUnlockNotification();
    EXPECT_EQ(Alive("ModeUnlockNotification"), 1);
}

} // namespace tessivo::test
