#include "SyncScene.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"
#include "online/RecordingAWSManager.h"
#include "shell/InAppUpdateController.h"

namespace tessivo::test {
namespace {

using nlohmann::json;
using Outcome = AWSManager::WriteOutcome;

// The sync against the recording gateway, which keeps every read's callback for the test to answer.
class DataBaseManagerTest : public ::testing::Test {
protected:
    DataBaseManagerTest() { provided.Provide<Settings>(settings).Provide<Config>(config); }

    std::vector<RecordingAWSManager::Read> ProfileQueries() const
    {
        std::vector<RecordingAWSManager::Read> out;
        for (const auto& q : cloud.queries)
            if (q.table == "Tessivo_UserProfile")
                out.push_back(q);
        return out;
    }
    // Answers the latest profile query with these rows, as one complete page.
    void Answer(std::vector<json> rows) { cloud.queries.back().callback(std::move(rows), true); }
    static json Row(int coins, std::optional<int> grant = std::nullopt)
    {
        json row = { { "UniqueId", { { "S", "player-1" } } }, { "CoinBalance", { { "N", std::to_string(coins) } } } };
        if (grant)
            row["CoinsToAdd"] = { { "N", std::to_string(*grant) } };
        return row;
    }

    Locator::Scope provided;
    Settings settings;
    Config config;
    RecordingAWSManager cloud;
    SyncScene world { provided, settings, config };
};

TEST_F(DataBaseManagerTest, OneSyncAtATimeAndOnlyForTheCurrentIdentity)
{
    world.SetCoins(500);
    world.manager->GetUserDataFromAWS();
    ASSERT_EQ(ProfileQueries().size(), 1u);
    EXPECT_EQ(ProfileQueries()[0].conditions[0].fieldValue, "player-1");
    EXPECT_EQ(cloud.scans.size(), 2u); // the constants tables

    // Triggers during a sync fold into one more after it.
    world.manager->GetUserDataFromAWS();
    world.manager->DataBaseManager_OnAWSUniqueIdFatched(true);
    EXPECT_EQ(ProfileQueries().size(), 1u);
    Answer({ Row(500) }); // phone wins; the update's answer ends the sync
    EXPECT_EQ(ProfileQueries().size(), 2u);
    Answer({ Row(500) });
    EXPECT_EQ(ProfileQueries().size(), 2u);
    EXPECT_FALSE(world.manager->IsSyncing());

    // An answer that comes after the identity changed is dropped unread.
    world.manager->GetUserDataFromAWS();
    cloud.uniqueId = "player-2";
    cloud.updates.clear();
    Answer({ Row(900) });
    EXPECT_EQ(world.profile->GetTotalCoin(), 500);
    EXPECT_TRUE(cloud.updates.empty());
    EXPECT_EQ(world.manager->LastOutcome(), "identity changed");

    // A sync the gateway never answers (offline) gives way after a while; its late answer changes nothing.
    world.manager->GetUserDataFromAWS();
    auto late = cloud.queries.back().callback;
    world.Step(DataBaseManager::kNoAnswerSeconds + 0.1);
    EXPECT_EQ(world.manager->LastOutcome(), "no answer");
    world.manager->GetUserDataFromAWS();
    late(std::vector<json> { Row(900) }, true);
    EXPECT_EQ(world.profile->GetTotalCoin(), 500);
    EXPECT_TRUE(world.manager->IsSyncing());
}

TEST_F(DataBaseManagerTest, OnlyTheCompletedProfileAnswerCountsAndAFailedOneChangesNothing)
{
    world.SetCoins(500);
    world.manager->GetUserDataFromAWS();
    cloud.queries.back().callback(std::vector<json> {}, false); // an empty page, more to come
    EXPECT_TRUE(cloud.inserts.empty());
    cloud.queries.back().callback(std::vector<json> { Row(800) }, true);
    EXPECT_TRUE(cloud.inserts.empty());
    EXPECT_EQ(world.profile->GetTotalCoin(), 800);

    world.Step(6);
    world.manager->GetUserDataFromAWS();
    cloud.queries.back().callback(std::nullopt, true);
    EXPECT_TRUE(cloud.inserts.empty());
    EXPECT_EQ(world.Overlay(), "none");
    EXPECT_EQ(world.manager->LastOutcome(), "query failed");
    EXPECT_TRUE(world.manager->removedFBSyncLoading);
}

// What a server-wins merge puts into the consent record is stored with it, so the next start still has it.
TEST_F(DataBaseManagerTest, TheConsentAMergeTakesIsStored)
{
    world.SetCoins(500);
    world.manager->GetUserDataFromAWS();
    json row = Row(800);
    row["GDPR_user"] = { { "BOOL", true } };
    row["ConsentTimeStamp"] = { { "S", "1700000000" } };
    row["FacebookId"] = { { "S", "fb-7" } };
    Answer({ row });
    EXPECT_EQ(world.manager->LastOutcome(), "server wins");
    EXPECT_EQ(settings.Get(setting::GDPRUser), 1);
    EXPECT_EQ(settings.Get(setting::ConsentTimeStamp), "1700000000");
    EXPECT_EQ(world.social.meId(), "fb-7");
    EXPECT_EQ(settings.Find(setting::FacebookId).value_or("none"), "none") << "the row's account is not stored";
}

TEST_F(DataBaseManagerTest, TheOverlayShowsItsDoneStateThreeSecondsAfterTheResultAndIsGoneAtFive)
{
    world.manager->GetUserDataFromAWS();
    world.Step(1);
    EXPECT_EQ(world.Overlay(), "none"); // nothing shows before the row is read
    Answer({ Row(900) });
    EXPECT_EQ(world.Overlay(), "syncing");
    world.Step(2.9);
    EXPECT_EQ(world.Overlay(), "syncing");
    world.Step(0.2);
    EXPECT_EQ(world.Overlay(), "done");
    world.Step(1.8);
    EXPECT_EQ(world.Overlay(), "done");
    world.Step(0.2);
    EXPECT_EQ(world.Overlay(), "none");

    // An insert takes the overlay away when it is done; one that fails leaves it to its 10 s.
    for (auto [outcome, goneAfter] : { std::pair { Outcome::Done, 0.0 }, std::pair { Outcome::Failed, 10.0 } }) {
        world.manager->GetUserDataFromAWS();
        Answer({});
        ASSERT_FALSE(cloud.inserts.empty());
        EXPECT_EQ(world.Overlay(), "syncing");
        cloud.inserts.back().callback({ outcome, json::object(), {} });
        world.Step(goneAfter - 0.1 > 0 ? goneAfter - 0.1 : 0);
        EXPECT_EQ(world.Overlay(), goneAfter > 0 ? "syncing" : "none");
        world.Step(0.2);
        EXPECT_EQ(world.Overlay(), "none");
        world.Step(DataBaseManager::kDestroySyncDelay); // this result's own DestroySync runs out before the next
    }
    EXPECT_EQ(settings.Get(setting::UserProfileDataInserted), 1);
}

TEST_F(DataBaseManagerTest, ALaterSessionSyncsAgainAFreshLaunchWaitsForTheIdentity)
{
    world.manager->DataBaseManager_OnSessionChangedEvent(SessionInfo(1, 1, 0, true, 0));
    EXPECT_TRUE(ProfileQueries().empty());
    world.manager->DataBaseManager_OnSessionChangedEvent(SessionInfo(2, 2, 300, false, 150));
    EXPECT_EQ(ProfileQueries().size(), 1u);
    Answer({ Row(100) });
    cloud.uniqueId.clear();
    world.manager->DataBaseManager_OnSessionChangedEvent(SessionInfo(3, 3, 300, false, 150));
    EXPECT_EQ(ProfileQueries().size(), 1u);
}

TEST_F(DataBaseManagerTest, ConstantsApplyRowByRowAndAValueOfTheWrongFormIsSkipped)
{
    auto row = [](const char* name, std::optional<const char*> value) {
        json r = { { "ConstantName", { { "S", name } } } };
        if (value)
            r["ConstantValue"] = { { "S", *value } };
        return r;
    };
    settings.Set(setting::IsEnableFacebook, 1);
    LogCapture log;
    world.manager->FillConstantsData({ row("IsEnableFacebook", "yes"), row("SingleDaySaleCapLevel", "7"),
                                       row("Google_Update_App_Access", "0"), row("SpotAdUpdateDateTime", "2025-01-02 03:04:05"),
                                       row("DynamicSaleAutoOpenTime", std::nullopt), row("Unknown", "1") });
    EXPECT_EQ(settings.Get(setting::IsEnableFacebook), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(settings.Get(setting::SingleDaySaleCapLevel), 7); // the rest of the page applies
    EXPECT_EQ(settings.Find(setting::GoogleUpdateAppAccess).value_or(-1), 0);
    EXPECT_EQ(settings.Get(setting::SpotAdDataUpdate), "2025-01-02 03:04:05");
    EXPECT_EQ(settings.Get(setting::DynamicSaleAutoOpenTime), 60);

    world.manager->FillConstantsData({ row("IsEnableFacebook", "0"), row("SingleDaySaleCapLevel", "x") });
    EXPECT_EQ(settings.Get(setting::IsEnableFacebook), 0);
    EXPECT_FALSE(Constants::IsFacebookAvailable);
    EXPECT_EQ(settings.Get(setting::SingleDaySaleCapLevel), 5);

    world.manager->FillDynamicSaleConstantData({ json { { "ConstantName", { { "S", "DynamicSaleLocalizationUpdate2" } } },
                                                        { "Value", { { "S", "2025-02-02 00:00:00" } } } } });
    EXPECT_EQ(settings.Get(setting::DynamicSaleLocalizationUpdate2), "2025-02-02 00:00:00");

    // The forced update: a new minimum restarts the count of store offers; a text that is no version does nothing.
    for (auto [version, shown] : { std::pair { "1.4.2", 0 }, { "1.4.2", 2 }, { "soon", 2 }, { "1.10", 0 } }) {
        settings.Set(setting::ForceUpdateNativeShown, 2);
        world.manager->FillConstantsData({ row("Google_Force_Update", version) });
        EXPECT_EQ(settings.Get(setting::ForceUpdateNativeShown), shown) << version;
    }
    EXPECT_EQ(settings.Get(setting::ForceUpdateVersionText), "1.10");
    EXPECT_EQ(settings.Get(setting::ForceUpdateVersion), 110);
}

TEST_F(DataBaseManagerTest, TheUpdateNoticeOpensOverTheHomeScreenForANewerVersionOnly)
{
    struct Case {
        const char* server;
        const char* app;
        const char* top;
        bool opens;
    };
    const Case cases[] = {
        { "1.10", "1.9", "MainMenu", true },   // 1.10 is newer, though 110 > 19 only by accident
        { "2.0", "1.9.5", "MainMenu", true },  // newer, though 20 < 195
        { "1.9.5", "2.0", "MainMenu", false },
        { "1.9", "1.9.0", "MainMenu", false },
        { "1.9.1", "1.9", "Gameplay", false }, // not while a game is on top
        { "v2", "1.9", "MainMenu", false },    // not a version
        { "", "1.9", "MainMenu", false },
    };
    for (const auto& c : cases) {
        world.services.version = c.app;
        world.stack->SpawnUIScreen(c.top, false, true);
        DataBaseManager::CheckForGameUpdate(std::string(c.server));
        EXPECT_EQ(world.stack->PeekScreenName() == "UpdateAvailablePopup", c.opens) << c.server << " over " << c.app;
        while (!world.stack->GameWindowStack().empty())
            if (GameObject* screen = world.stack->PopScreeen())
                screen->Destroy();
        world.Frame();
    }
}

} // namespace
} // namespace tessivo::test

namespace tessivo::test {
namespace {

// The social account's lookup on its index, answered by the test.
TEST_F(DataBaseManagerTest, AnAccountsLookupFailingPaysNothingAndAnotherAccountWithoutARowStartsAfresh)
{
    auto value = [](const RecordingAWSManager::Update& update, const std::string& key) {
        for (const auto& f : update.values)
            if (f.fieldKey == key)
                return f.fieldValue;
        return std::string("<none>");
    };
    world.social.id = "fb-x";
    world.manager->FacebookSync();
    world.manager->FacebookSync(); // the same account while its lookup runs: nothing more
    ASSERT_EQ(ProfileQueries().size(), 1u);
    EXPECT_EQ(ProfileQueries()[0].index, std::optional<std::string>("FacebookId-index"));
    EXPECT_EQ(ProfileQueries()[0].conditions[0].fieldName, "FacebookId");
    EXPECT_EQ(ProfileQueries()[0].conditions[0].fieldValue, "fb-x");
    world.SetCoins(700);
    world.manager->removedFBSyncLoading = false;
    cloud.queries.back().callback(std::nullopt, true);
    EXPECT_EQ(world.profile->GetTotalCoin(), 700) << "no reward";
    EXPECT_TRUE(world.manager->removedFBSyncLoading) << "the wait is released";
    EXPECT_EQ(world.manager->FacebookSyncStep(), "lookup failed");

    // Another account than the phone's, with no row: the outgoing row gets the phone's record, then all starts afresh.
    world.social.id = "fb-y";
    world.social.previous = "fb-x";
    world.manager->FacebookSync();
    cloud.updates.clear();
    Answer({});
    ASSERT_FALSE(cloud.updates.empty());
    EXPECT_EQ(value(cloud.updates[0], "CoinBalance"), "700");
    EXPECT_EQ(value(cloud.updates[0], "FacebookId"), "fb-x") << "still the outgoing account's row";
    EXPECT_EQ(cloud.uniqueId, "");
    EXPECT_EQ(cloud.newIdentities, 1);
    EXPECT_EQ(world.profile->GetTotalCoin(), 200) << "a fresh profile's coins and the reward";
    EXPECT_EQ(world.stack->PeekScreenName(), "FbCoinsCollectPopup");
    EXPECT_FALSE(world.manager->removedFBSyncLoading) << "the new profile is still to come: closing the popup waits";
    world.manager->FacebookLoginPopUp();
    EXPECT_EQ(world.stack->PeekScreenName(), "P_facebookSync");
}

} // namespace
} // namespace tessivo::test
