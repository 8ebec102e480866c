// The profile sync against the local table server, through the verifying
// proxy, each test in a namespace of its own with the game's tables.

#include "CloudPeers.h"
#include "SyncScene.h"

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
        frame = [this] { world->Frame(); };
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
        if (c.grant)
            EXPECT_EQ(world->Record()._FreeCoins, 70);
        else if (c.phone >= c.row)
            EXPECT_EQ(now["Platform"], (json { { "S", "Google" } })); // the whole record went to the row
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
