/*
 * Runs the player's profile through its life: start, first launch, play, a later launch and a new
 * version. Most tests get their manager from StartProfile(), act on it, then compare the value in
 * memory with what reached the save file, the settings and the recorded cloud updates. The manager
 * registers itself as a single shared instance, so a test that wants a second launch has to
 * destroy the first manager beforehand. One test gives a record a store of its own, to show that a
 * record works without the manager.
 */
#include "ProfileFixture.h"

#include "profile/UserProfile.h"
#include "tournament/links/TournamentLink.h"

namespace tessivo {

using UserProfileTest = ProfileManagerFixture;

TEST_F(UserProfileTest, TheFirstProfileIsTheInstanceAndLaterOnesDoNotReplaceIt)
{
    auto first = StartProfile();
    {
        // Built while the first is alive and destroyed at the closing brace, so neither its
        // constructor nor its destructor may touch the shared instance.
        UserProfile second;
        EXPECT_EQ(UserProfile::Instance(), first.get());
    }
    EXPECT_EQ(UserProfile::Instance(), first.get());
    // The registered profile must clear the instance as it dies, or Instance() would return a
    // dangling pointer.
    first.reset();
    EXPECT_EQ(UserProfile::Instance(), nullptr);
}

// A record saves and sends through the store it is given; it never looks the
// profile manager up, so a record of its own (a merge, a test) stays its own.
TEST_F(UserProfileTest, ARecordSavesAndSendsThroughTheStoreItIsGiven)
{
    // Stands in for the manager and keeps what the record tells it: a count of saves, each batch
    // of fields in order, and the balance at each coin notice.
    struct RecordingStore : UserProfileStore {
        int saves = 0;
        std::vector<std::vector<AttributeField>> sent;
        std::vector<int> balances;
        // The comma expression counts the save and then yields true, so the record sees a save
        // that worked.
        bool Save(const UserProfileData&) override { return ++saves, true; }
        void Send(std::vector<AttributeField> values) override { sent.push_back(std::move(values)); }
        void CoinsAdded(const UserProfileData& record) override { balances.push_back(record._TotalCoins); }
    } store;
    auto profile = StartProfile(); // the manager is there, and must not be the one told
    std::vector<int> managerEvents;
    // Declared after managerEvents, so it is destroyed before the vector that its lambda refers
    // to.
    Connection listening(UserProfile::OnGameDataUpdatedEvent, [&](GameDataType, int value) { managerEvents.push_back(value); });
    // Taken after the manager has started, so the manager's own first saves cannot pass for a
    // change made by the record.
    const std::string saved = ReadFile("UserData.xml");

    UserProfileData record(false, profile->customiseData, &store);
    // Creating the record may save more than once, so the later count is measured from here: one
    // more save for the theme and one for the coins.
    const int created = store.saves;
    EXPECT_GE(created, 1) << "a new record is saved at once";
    record.AddToEnabledThemes(7);
    record.UpdateFromCoinsToAddData(5);
    EXPECT_EQ(store.saves, created + 2);
    // Stops the test if a batch is missing, because the lines below index sent[0] and sent[1].
    ASSERT_EQ(store.sent.size(), 2u);
    EXPECT_EQ(store.sent[0][0].fieldKey, "Themes");
    // The coins to add are sent back as 0 although 5 was passed in: once added to the balance they
    // must not be waiting to be added again.
    EXPECT_EQ(store.sent[1][2], (AttributeField { "CoinsToAdd", "0", DataType::Number }));
    EXPECT_EQ(store.balances, (std::vector<int> { record._TotalCoins }));
    EXPECT_TRUE(managerEvents.empty());
    EXPECT_TRUE(m_cloud.updates.empty());
    EXPECT_EQ(ReadFile("UserData.xml"), saved) << "the manager's file is untouched";

    // The manager's own record goes through the manager: its coins tell the balance's listeners.
    profile->_UserProfileData->UpdateFromCoinsToAddData(5);
    // One event, and it carries the new balance rather than the 5 that were added.
    EXPECT_EQ(managerEvents, (std::vector<int> { profile->GetTotalCoin() }));
    EXPECT_EQ(SavedRecord()._TotalCoins, profile->GetTotalCoin());
}

TEST_F(UserProfileTest, PowersChangeOnlyForTheTwoPowerKinds)
{
    auto profile = StartProfile();
    // Coin is not a power, yet asking for its count gives 3, so a caller cannot tell a wrong kind
    // from the answer.
    EXPECT_EQ(profile->GetPowerCount(GameDataType::Coin), 3);
    profile->UpdatePowerCount(GameDataType::Coin, 5);
    profile->UpdatePowerCount(GameDataType::HintPower, 5);
    // Neither a coin nor a hint counts as a power here, so both calls are dropped before anything
    // is sent.
    EXPECT_TRUE(m_cloud.updates.empty());

    // Update adds a signed step and Set replaces the count: rotate goes from its default 10 to 9,
    // while bomb becomes 7 whatever it was.
    profile->UpdatePowerCount(GameDataType::RotatePower, -1);
    profile->SetPowerCount(GameDataType::BombPower, 7);
    EXPECT_EQ(profile->GetPowerCount(GameDataType::RotatePower), 9);
    EXPECT_EQ(profile->GetPowerCount(GameDataType::BombPower), 7);
    // One cloud update for each accepted change, in call order, which the indexes below rely on.
    ASSERT_EQ(m_cloud.updates.size(), 2u);
    EXPECT_EQ(m_cloud.updates[0].values[0], (AttributeField { "RotatePowerCount", "9", DataType::Number }));
    EXPECT_EQ(m_cloud.updates[1].values[0], (AttributeField { "BombPowerCount", "7", DataType::Number }));
    EXPECT_EQ(SavedRecord()._RotatePowerCount, 9);
}

TEST_F(UserProfileTest, GameEndKeepsTheBestScoreAndTheTournamentBestOfTheBoardPlayed)
{
    RecordingTournamentLink tournament;
    m_provided.Provide<TournamentLink>(tournament);
    auto profile = StartProfile();
    // Both old bests, 250 here and 280 for the tournament, lie under 300, so the first score beats
    // the two of them at once.
    profile->_UserProfileData->_UserBestScore_Square = 250;
    m_settings.SetInt("Tournament_SqureScore", 280);

    profile->UpdateGameplayScore(300);
    EXPECT_EQ(profile->UserBestScore_Square(), 300);
    EXPECT_EQ(profile->lastTotalScore, 300);
    EXPECT_EQ(m_settings.GetInt("Tournament_SqureScore"), 300);
    EXPECT_EQ(tournament.bestScoreEntryUpdates, 1);
    ASSERT_EQ(m_cloud.updates.size(), 1u);
    EXPECT_EQ(m_cloud.updates[0].values[0], (AttributeField { "UserBestScore_Square", "300", DataType::Number }));
    EXPECT_EQ(SavedRecord()._UserBestScore_Square, 300);

    // 290 is below both bests, which now stand at 300. Just the last score follows it; no
    // tournament entry and no cloud update is added.
    profile->UpdateGameplayScore(290);
    EXPECT_EQ(profile->UserBestScore_Square(), 300);
    EXPECT_EQ(profile->lastTotalScore, 290);
    EXPECT_EQ(tournament.bestScoreEntryUpdates, 1);
    EXPECT_EQ(m_cloud.updates.size(), 1u);

    // Each board has its own bests: 120 is far below the square board's 300 and still becomes the
    // best of the hexa board, leaving the square values alone.
    profile->thisMode = GameMode::ClassicHexa;
    profile->UpdateGameplayScore(120);
    EXPECT_EQ(profile->UserBestScore_Hexa(), 120);
    EXPECT_EQ(profile->UserBestScore_Square(), 300);
    EXPECT_EQ(m_settings.GetInt("Tournament_HexaScore"), 120);
    EXPECT_EQ(m_settings.GetInt("Tournament_SqureScore"), 300);
    EXPECT_EQ(m_cloud.updates.back().values[0].fieldKey, "UserBestScore_Hexa");
}

TEST_F(UserProfileTest, FirstLaunchGivesDefaultItemsTheirStatusAndPicksThePictures)
{
    auto profile = StartProfile();
    profile->OnEnable();
    // "1" marks the item in use and "0" one that is available but not picked, as the switch
    // further down shows. An empty status means that the key must not exist at all, which is
    // different from holding "0".
    const struct {
        std::string key;
        std::optional<std::string> status;
    } cases[] = {
        { "statusTheme0", "1" }, { "statusTheme1", "0" }, { "statusTheme2", std::nullopt }, { "statusTheme3", std::nullopt },
        { "statusBlock0", "1" }, { "statusBlock1", std::nullopt },
        { "statusAvatar0", "1" }, { "statusAvatar2", "0" }, { "statusAvatar4", std::nullopt },
    };
    for (const auto& c : cases) {
        // Presence is checked on its own, since reading a missing key could look like reading an
        // empty value.
        EXPECT_EQ(m_settings.Has(c.key), c.status.has_value()) << c.key;
        if (c.status) {
            EXPECT_EQ(m_settings.GetString(c.key), *c.status) << c.key;
        }
    }
    // Set once the first-launch statuses are written; the second launch below finds it set and
    // keeps the player's choices.
    EXPECT_EQ(m_settings.GetInt("CustomiseSetup"), 1);
    EXPECT_EQ(m_settings.GetInt("ThemeIDForLoading"), 0);
    EXPECT_EQ(profile->themeImage, "CustomiseThemeImages/Theme_0");
    // Avatar 0 is named "profile", not "0"; avatar 2 further down is named by its number.
    EXPECT_EQ(profile->playerAvatarImage, "profile");

    // The player picked theme 1 and avatar 2 later; the next launch follows.
    m_settings.SetString("statusTheme0", "0");
    m_settings.SetString("statusTheme1", "1");
    m_settings.SetString("statusAvatar0", "0");
    m_settings.SetString("statusAvatar2", "1");
    // The old manager has to go first: while it lives, the next one would not become the instance.
    profile.reset();
    auto next = StartProfile();
    next->OnEnable();
    EXPECT_EQ(m_settings.GetString("statusTheme1"), "1") << "first-launch statuses are not set again";
    EXPECT_EQ(next->themeImage, "CustomiseThemeImages/Theme_1");
    EXPECT_EQ(next->playerAvatarImage, "2");
}

TEST_F(UserProfileTest, ProfilePictureTable)
{
    auto profile = StartProfile();
    // The default photo doubles as the sign that no picture was chosen, so it serves as the "none"
    // value in the table.
    const std::string none = profile->defaultPhoto;
    // The order of preference, one case a row: a chosen avatar wins over the social photo, the
    // social photo over nothing, and with neither the default remains.
    const struct {
        std::string avatar, social, picture;
    } cases[] = {
        { "3", "photo", "3" },
        { none, "photo", "photo" },
        { none, none, none },
    };
    for (const auto& c : cases) {
        profile->playerAvatarImage = c.avatar;
        profile->playerDisplayImage = c.social;
        EXPECT_EQ(profile->GetProfilePicture(), c.picture);
    }
    EXPECT_EQ(profile->getPlayerProfileForRed(), profile->OtherPlayerDefaultImage);
}

TEST_F(UserProfileTest, ANewVersionAsksForARatingAgainOnce)
{
    auto profile = StartProfile();
    // A stored version unlike the running one is what makes OnEnable clear both flags; they are
    // set to 1 first so that the clearing shows.
    m_settings.SetString("CurrentVersion", "0.9.0");
    m_settings.SetInt("RateUsDone", 1);
    m_settings.SetInt("FeedBackGiven", 1);
    profile->OnEnable();
    EXPECT_EQ(m_settings.GetString("CurrentVersion"), m_app->version);
    EXPECT_EQ(m_settings.GetInt("RateUsDone"), 0);
    EXPECT_EQ(m_settings.GetInt("FeedBackGiven"), 0);

    // The versions now match, so a second OnEnable must keep the player's answer. Clearing it
    // again would ask for a rating at every launch.
    m_settings.SetInt("RateUsDone", 1);
    profile->OnEnable();
    EXPECT_EQ(m_settings.GetInt("RateUsDone"), 1);

    profile->OnRateus();
    EXPECT_EQ(m_app->openedUrls, std::vector<std::string> { "https://tessivo.example/store/details?id=com.tessivo.game" })
        << "the desktop opens the store's web page";
}

TEST_F(UserProfileTest, ShuffleKeepsEveryElement)
{
    // The values are distinct and compared after sorting, so the test holds for any random order
    // and still catches a lost or doubled element.
    std::vector<int> items { 1, 2, 3, 4, 5, 6, 7, 8 };
    UserProfile::ShuffleGenericList(items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    // An empty list is a case of its own, because size() - 1 wraps round to a huge number there.
    std::vector<int> empty;
    UserProfile::ShuffleGenericList(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace tessivo
