// The profile sync against the local table server, through the verifying
// proxy, each test in a namespace of its own with the game's tables.

#include "CloudPeers.h"
#include "SyncScene.h"
#include "tournament/links/TournamentLink.h"

#include <algorithm>

namespace tessivo::test {
namespace {

using nlohmann::json;

class ProfileSyncTest : public CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        if (!peers)
            GTEST_SKIP() << "needs the local cloud peers (moto_server and the verifying proxy): run scripts/test, which starts them";
        space = NewNamespace();
        config.Set("cloud_identity_pool", space.pool);
        settings.SetString("UserUniqueId", space.identity);
        world = std::make_unique<SyncScene>(m_provided, settings, config);
        frame = [this](double length) { world->Frame(length); };
        gateway = NewGateway();
        gateway->callInitOfAwsData(); // the stored identity: the first sync starts
        Settle();
    }
    void TearDown() override
    {
        if (world)
            PumpUntil([this] { return transport.Pending() == 0; }, 10);
        frame = nullptr;
        world.reset();
        CloudFixture::TearDown();
    }

    // Frames until no sync runs and nothing is in flight, a few frames in a row.
    void Settle()
    {
        int idle = 0;
        ASSERT_TRUE(PumpUntil([&] {
            idle = !world->manager->IsSyncing() && transport.Pending() == 0 ? idle + 1 : 0;
            return idle >= 3;
        }));
    }
    void Sync()
    {
        world->manager->GetUserDataFromAWS();
        Settle();
    }

    json Key() const { return { { "UniqueId", { { "S", space.identity } } } }; }
    json Row() { return GetItem("Tessivo_UserProfile", Key()); }
    void PutRow(json item)
    {
        item.update(Key());
        AdminJson("dynamodb", "DynamoDB_20120810.PutItem", { { "TableName", "Tessivo_UserProfile" }, { "Item", item } });
    }
    static json N(int value) { return { { "N", std::to_string(value) } }; }
    static json Typed(const std::vector<AttributeField>& fields)
    {
        json out = json::object();
        for (const auto& f : fields)
            out[f.fieldKey] = TableRequests::TypedValue(f.fieldValue, f.fieldDataType);
        return out;
    }
    // The phone's inserts (the test's own puts carry no condition).
    json Inserts()
    {
        json out = json::array();
        for (auto& entry : Requests("PutItem"))
            if (entry["request"].value("ConditionExpression", "") == "attribute_not_exists(UniqueId)")
                out.push_back(entry);
        return out;
    }
    // The phone's conditional take of a grant, as it leaves the device.
    static bool IsTake(const json& entry)
    {
        return entry["request"].value("ConditionExpression", "") == "CoinsToAdd = :if_CoinsToAdd";
    }

    Namespace space;
    std::unique_ptr<SyncScene> world;
    DesktopAWSManager* gateway = nullptr;
};

TEST_F(ProfileSyncTest, AFirstStartInsertsTheWholeRowOnceAndLaterChangesGoOneFieldAtATime)
{
    const json row = Row();
    EXPECT_EQ(row, Typed(world->manager->GetUserDataAttributesForLaunch(true)));
    EXPECT_EQ(Inserts().size(), 1u);
    EXPECT_EQ(settings.GetInt("UserProfileDataInserted"), 1);
    EXPECT_EQ(world->rowKnownEvents, 1);
    EXPECT_EQ(world->manager->LastOutcome(), "inserted");

    // The next start finds the row: no insert, the phone's record as one update without the key or the grant.
    Sync();
    EXPECT_EQ(Inserts().size(), 1u);
    auto updates = Requests("UpdateItem");
    ASSERT_EQ(updates.size(), 1u);
    const std::string expression = updates[0]["request"]["UpdateExpression"];
    EXPECT_NE(expression.find("CoinBalance = :CoinBalance"), std::string::npos);
    EXPECT_EQ(expression.find("CoinsToAdd"), std::string::npos);
    EXPECT_EQ(expression.find("UniqueId"), std::string::npos);

    // A nickname change is one update of that one attribute.
    world->Record().setUserNickName("Ann");
    Settle();
    updates = Requests("UpdateItem");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1]["request"]["UpdateExpression"], "SET UserNickName = :UserNickName");
    EXPECT_EQ(Row()["UserNickName"], (json { { "S", "Ann" } }));
}

TEST_F(ProfileSyncTest, CoinsAloneChooseTheDirection)
{
    struct Case {
        int phone, row;
        std::optional<int> grant;
        int balance;
        std::vector<int> events;
        int rowFree;
    };
    const Case cases[] = {
        { 500, 500, std::nullopt, 500, {}, 20 },   // equal: the phone wins and writes its record
        { 500, 800, std::nullopt, 800, { 800 }, 20 }, // the row has more: the server wins
        { 900, 800, 50, 850, { 800, 850 }, 70 },   // a grant: the server wins, then the grant is paid
    };
    for (const auto& c : cases) {
        json row = { { "CoinBalance", N(c.row) }, { "FreeCoins", N(20) }, { "UserBestScore_Square", N(0) } };
        if (c.grant)
            row["CoinsToAdd"] = N(*c.grant);
        PutRow(row);
        world->SetCoins(c.phone, 10);
        Sync();
        const json now = Row();
        EXPECT_EQ(world->profile->GetTotalCoin(), c.balance) << c.phone << "/" << c.row;
        EXPECT_EQ(world->coinEvents, c.events) << c.phone << "/" << c.row;
        EXPECT_EQ(now["CoinBalance"], N(c.balance)) << c.phone << "/" << c.row;
        EXPECT_EQ(now["FreeCoins"], N(c.rowFree)) << c.phone << "/" << c.row;
        EXPECT_EQ(now.value("CoinsToAdd", N(0)), N(0)) << c.phone << "/" << c.row;
        if (c.grant) {
            EXPECT_EQ(world->Record()._FreeCoins, 70);
        } else if (c.phone >= c.row) {
            EXPECT_EQ(now["Platform"], (json { { "S", "Google" } })); // the whole record went to the row
        }
    }
}

TEST_F(ProfileSyncTest, AGrantIsPaidOnceWhateverHappensAroundItsTake)
{
    auto update = [&](const char* expression, json values, const char* condition = nullptr) {
        json body = { { "TableName", "Tessivo_UserProfile" }, { "Key", Key() }, { "UpdateExpression", expression },
                      { "ExpressionAttributeValues", values } };
        if (condition)
            body["ConditionExpression"] = condition;
        AdminJson("dynamodb", "DynamoDB_20120810.UpdateItem", body);
    };
    // Waits until the phone's request of that kind has reached the proxy (which holds it for a second).
    auto held = [&](const char* target, std::function<bool(const json&)> is) {
        const std::size_t before = Requests(target).size();
        world->manager->GetUserDataFromAWS();
        ASSERT_TRUE(PumpUntil([&] {
            auto seen = Requests(target);
            return seen.size() > before && std::any_of(seen.begin() + static_cast<long>(before), seen.end(), is);
        }));
    };

    // The answer to the take is lost after the server applied it.
    PutRow({ { "CoinBalance", N(800) }, { "FreeCoins", N(0) }, { "CoinsToAdd", N(50) } });
    world->SetCoins(900);
    Fault("drop", "UpdateItem", "CoinsToAdd = :if_CoinsToAdd");
    Sync();
    EXPECT_EQ(world->profile->GetTotalCoin(), 850);
    EXPECT_EQ(Row()["CoinBalance"], N(850));
    EXPECT_EQ(Row()["CoinsToAdd"], N(0));

    // Another phone of the player takes the grant and spends 100 while this one's take is on its way.
    PutRow({ { "CoinBalance", N(800) }, { "FreeCoins", N(0) }, { "CoinsToAdd", N(50) } });
    world->SetCoins(900);
    Fault("delay", "UpdateItem", "CoinsToAdd = :if_CoinsToAdd", 1.0);
    held("UpdateItem", IsTake);
    update("SET CoinsToAdd = :z, CoinBalance = :b, FreeCoins = :f", { { ":g", N(50) }, { ":z", N(0) }, { ":b", N(850) }, { ":f", N(50) } },
           "CoinsToAdd = :g");
    update("SET CoinBalance = :b, SpentCoins = :s", { { ":b", N(750) }, { ":s", N(100) } });
    Settle();
    EXPECT_EQ(world->profile->GetTotalCoin(), 750);
    EXPECT_EQ(Row()["CoinBalance"], N(750));

    // A grant placed while the phone writes its whole record survives it, and the next sync pays it.
    world->SetCoins(750);
    Fault("delay", "UpdateItem", "Platform = :Platform", 1.0);
    held("UpdateItem", [](const json& entry) {
        return entry["request"].value("UpdateExpression", "").find("Platform = :Platform") != std::string::npos; // the whole record
    });
    update("SET CoinsToAdd = :g", { { ":g", N(30) } });
    Settle();
    EXPECT_EQ(Row()["CoinsToAdd"], N(30));
    Sync();
    EXPECT_EQ(world->profile->GetTotalCoin(), 780);
    EXPECT_EQ(Row()["CoinBalance"], N(780));
}

TEST_F(ProfileSyncTest, OnlyACompleteReadCountsAndAFailedOneWritesNothing)
{
    world->Step(6); // the first sync's overlay is gone

    Fault("fail", "Query", "Tessivo_UserProfile");
    Sync();
    EXPECT_EQ(world->manager->LastOutcome(), "query failed");
    EXPECT_EQ(world->Overlay(), "none");

    // A first page that is empty but says more follows is not "no row".
    PutRow({ { "CoinBalance", N(700) } });
    Fault("emptyPage", "Query", "Tessivo_UserProfile");
    Sync();
    EXPECT_EQ(world->profile->GetTotalCoin(), 700);
    EXPECT_EQ(Inserts().size(), 1u); // the first start's only
}

TEST_F(ProfileSyncTest, AStubRowAndAnInsertThatMeetsANewRowEachEndAsOneRow)
{
    // An early per-field update made a row with only its own attribute: the phone completes it.
    AdminJson("dynamodb", "DynamoDB_20120810.DeleteItem", { { "TableName", "Tessivo_UserProfile" }, { "Key", Key() } });
    world->Record().setUserNickName("Early");
    Settle();
    ASSERT_EQ(Row().size(), 2u);
    Sync();
    json expected = Typed(world->manager->GetUserDataAttributesForLaunch(false));
    expected.update(Key());
    EXPECT_EQ(Row(), expected);

    // The row appears between the read and the insert: the insert does not replace it, the phone merges it.
    AdminJson("dynamodb", "DynamoDB_20120810.DeleteItem", { { "TableName", "Tessivo_UserProfile" }, { "Key", Key() } });
    world->SetCoins(100);
    Fault("delay", "PutItem", "", 1.0);
    world->manager->GetUserDataFromAWS();
    ASSERT_TRUE(PumpUntil([&] { return Inserts().size() == 2; }));
    PutRow({ { "CoinBalance", N(800) }, { "UserName", { { "S", "Other phone" } } } });
    Settle();
    EXPECT_EQ(Row()["UserName"], (json { { "S", "Other phone" } }));
    EXPECT_EQ(world->profile->GetTotalCoin(), 800);
    EXPECT_EQ(world->Record()._UserName, "Other phone");
}

TEST_F(ProfileSyncTest, ARowWithALowerBestScoreAndFewerThemesLowersAndDropsNothing)
{
    world->Record()._UserBestScore_Square = 400;
    world->Record()._EnableTheme = { "0", "2", "5" };
    world->Record().UserProfileDataClassToXml(false);
    PutRow({ { "CoinBalance", N(800) }, { "UserBestScore_Square", N(100) }, { "Themes", { { "S", "0" } } } });
    Sync(); // the server wins on coins
    EXPECT_EQ(world->profile->GetTotalCoin(), 800);
    EXPECT_EQ(world->Record()._UserBestScore_Square, 400);
    EXPECT_EQ(world->Record()._EnableTheme, (std::vector<std::string> { "0", "2", "5" }));
    const json row = Row();
    EXPECT_EQ(row["UserBestScore_Square"], N(400));
    EXPECT_EQ(row["Themes"], (json { { "S", "0,2,5" } }));
}

} // namespace
} // namespace tessivo::test

namespace tessivo::test {
namespace {

// The social account's sync: the account's rows looked up on the index, then one of four cases.
class FacebookSyncTest : public ProfileSyncTest {
protected:
    void SignIn(const std::string& account, const std::string& previous)
    {
        world->social.id = account;
        world->social.previous = previous;
        world->manager->FacebookSync();
        Settle();
    }
    json RowOf(const std::string& identity) { return GetItem("Tessivo_UserProfile", { { "UniqueId", { { "S", identity } } } }); }
    void PutRowOf(const std::string& identity, json item)
    {
        item["UniqueId"] = { { "S", identity } };
        AdminJson("dynamodb", "DynamoDB_20120810.PutItem", { { "TableName", "Tessivo_UserProfile" }, { "Item", item } });
    }
    std::string Top() const { return world->stack->PeekScreenName(); }
};

TEST_F(FacebookSyncTest, AFirstLinkWithoutARowPaysOnceAndTheSameAccountAgainOnlySyncs)
{
    world->SetCoins(300, 0);
    // A slow server takes no virtual time: the pill still says it syncs when the answers are in.
    Fault("delay", "UpdateItem", "Platform = :Platform", 1.0);
    SignIn("fb-ann", "1");
    EXPECT_EQ(world->profile->GetTotalCoin(), 400) << "the login reward, once";
    EXPECT_EQ(world->Record()._FreeCoins, 100);
    EXPECT_EQ(Top(), "FbCoinsCollectPopup");
    EXPECT_EQ(Row()["FacebookId"], (json { { "S", "fb-ann" } })) << "the phone's row now carries the account";
    EXPECT_EQ(Row()["CoinBalance"], N(400));
    EXPECT_TRUE(world->manager->removedFBSyncLoading) << "done at once: closing the popup opens no wait";
    EXPECT_EQ(world->Overlay(), "syncing");
    world->stack->OnBackButtonPressed(true);
    world->Step(0.1);

    // The same account later: the row wins, nothing is paid, nothing opens.
    PutRow({ { "CoinBalance", N(700) }, { "FreeCoins", N(100) }, { "FacebookId", { { "S", "fb-ann" } } } });
    SignIn("fb-ann", "fb-ann");
    EXPECT_EQ(world->profile->GetTotalCoin(), 700);
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(world->manager->FacebookSyncStep(), "same account, row wins");
}

TEST_F(FacebookSyncTest, AnAccountWithARowOnAnotherPhoneIsAdoptedWithoutAReward)
{
    RecordingTournamentLink tournament;
    m_provided.Provide<TournamentLink>(tournament);
    PutRowOf("eu-west-1:other-phone", { { "CoinBalance", N(900) }, { "FreeCoins", N(0) }, { "FacebookId", { { "S", "fb-bo" } } } });
    world->SetCoins(200, 0);
    SignIn("fb-bo", "1");
    EXPECT_EQ(gateway->UniqueId(), "eu-west-1:other-phone") << "the phone continues on the account's row";
    EXPECT_EQ(world->profile->GetTotalCoin(), 900) << "the coins chose the row";
    EXPECT_EQ(Top(), "AlreadyClaimedRewardPopup");
    EXPECT_EQ(tournament.closedFromSync, 1);
}

TEST_F(FacebookSyncTest, ASwitchKeepsTheOutgoingAccountsProgressAndTakesTheOtherRowAsItIs)
{
    // The phone plays account A on its own row; account B's row holds fewer coins than a fresh profile.
    world->SetCoins(600, 0);
    world->Record()._UserBestScore_Square = 300;
    world->Record().UserProfileDataClassToXml(false);
    world->social.id = "fb-a";
    Sync();
    PutRowOf("eu-west-1:b-row", { { "CoinBalance", N(50) }, { "FreeCoins", N(0) }, { "UserBestScore_Square", N(900) },
                                   { "FacebookId", { { "S", "fb-b" } } } });
    const json before = RowOf("eu-west-1:b-row");
    SignIn("fb-b", "fb-a");
    Settle();
    EXPECT_EQ(world->profile->GetTotalCoin(), 50) << "the server wins, not the fresh profile's coins";
    EXPECT_EQ(world->Record()._UserBestScore_Square, 900);
    EXPECT_EQ(RowOf("eu-west-1:b-row")["CoinBalance"], before["CoinBalance"]);
    const json outgoing = RowOf(space.identity);
    EXPECT_EQ(outgoing["CoinBalance"], N(600)) << "the outgoing row keeps what this phone had";
    EXPECT_EQ(outgoing["FacebookId"], (json { { "S", "fb-a" } })) << "and stays the outgoing account's";
    EXPECT_EQ(Top(), "AlreadyClaimedRewardPopup");
    // Closed before the sync is done, the reward popups lead to the wait; it is over here.
    world->stack->OnBackButtonPressed(true);
    world->Step(0.1);
    EXPECT_NE(Top(), "P_facebookSync");
}

TEST_F(FacebookSyncTest, NoLookupWithoutAnAccount)
{
    const auto queries = Requests("Query").size();
    SignIn("1", "1");
    SignIn("", "1");
    EXPECT_EQ(Requests("Query").size(), queries) << "every never-linked row carries \"1\"";
    EXPECT_EQ(Top(), "");
}

} // namespace
} // namespace tessivo::test
