/*
 * Drives the gateway end to end against local services: identities, table reads and writes, and
 * object downloads, with a proxy that can inject errors, expired tokens and cut connections. The
 * fixture gives each test its own identity pool, data directory and gateway, and counts identity
 * events. A test that needs table requests switches the gateway on first, issues calls, then pumps
 * frames until their callbacks have run. Results are checked twice where possible: through what
 * the gateway reports, and by reading the stored rows or files directly.
 */
#include "CloudPeers.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "core/RecordingAppServices.h"
#include "core/SettingKeys.h"
#include "online/DesktopAWSManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessivo {
namespace {

using nlohmann::json;

// The gateway against the local servers, through the proxy that checks every signature.
class GatewayTest : public test::CloudFixture {
protected:
    // The base set-up comes first because the peers checked next are part of it. Without them the
    // test is skipped here, before a pool or directory exists, and GoogleTest still runs TearDown,
    // which therefore has to cope with a half-built fixture.
    void SetUp() override
    {
        CloudFixture::SetUp();
        TESSIVO_SKIP_WITHOUT_PEERS(peers);
        pool = CreateIdentityPool();
        ASSERT_FALSE(pool.empty());
        config.Set("cloud_identity_pool", pool);
        dataDir = testing::TempDir() + test::UniqueName("gateway_");
        std::filesystem::create_directories(dataDir);
        services = std::make_unique<RecordingAppServices>(dataDir);
        m_provided.Provide<AppServices>(*services);
        gateway = NewGateway();
        // The event is static and so shared by all gateways: the count goes on when a test drops
        // its gateway and makes another.
        m_events.push_back(AWSManager::OnAWSUniqueIdFatched.Add([this](bool) { ++identityEvents; }));
    }

    void TearDown() override
    {
        // The listeners capture this fixture, while the static event outlives it. Left registered,
        // they would be called on a destroyed object by a later test.
        for (auto id : m_events)
            AWSManager::OnAWSUniqueIdFatched.Remove(id);
        CloudFixture::TearDown();
        // Empty when SetUp stopped before it chose a directory, in which case there is nothing to
        // remove.
        if (!dataDir.empty())
            std::filesystem::remove_all(dataDir);
    }

    // Switched on, with the player's identity obtained.
    void SwitchOn()
    {
        gateway->callInitOfAwsData();
        // Waits for a count of exactly one, so this works only as the first identity event of a
        // test. A failed assertion here leaves only this helper; the test itself runs on.
        ASSERT_TRUE(PumpUntil([&] { return identityEvents == 1; }));
    }

    // For tables whose names are constants of the gateway and so cannot be made unique per test.
    // One that exists already is accepted as it is, with whatever rows it holds, so callers should
    // look only at rows under their own key.
    std::string EnsureTable(const std::string& name, const std::string& hashKey)
    {
        SignedRequest request;
        request.service = "dynamodb";
        request.region = "us-west-2";
        request.headers = { { "Content-Type", "application/x-amz-json-1.0" }, { "X-Amz-Target", "DynamoDB_20120810.CreateTable" } };
        request.body = json { { "TableName", name },
                              { "KeySchema", { { { "AttributeName", hashKey }, { "KeyType", "HASH" } } } },
                              { "AttributeDefinitions", { { { "AttributeName", hashKey }, { "AttributeType", "S" } } } },
                              { "BillingMode", "PAY_PER_REQUEST" } }
                           .dump();
        const HttpResponse answer = Admin(std::move(request));
        // ResourceInUseException is the service's answer to creating a table that is already
        // there.
        EXPECT_TRUE(answer.status == 200 || answer.body.find("ResourceInUseException") != std::string::npos) << answer.body;
        return name;
    }

    // Turns the asynchronous update into a blocking one by pumping frames until its callback has
    // run. If no answer comes in time the expectation fails and the result is false, so a caller
    // expecting false must not take that alone as a refusal.
    bool Update(const std::string& table, AWSManager::KeySource keys, std::vector<AttributeField> values,
                UpdateExpressionType kind = UpdateExpressionType::SET)
    {
        std::optional<bool> ok;
        gateway->UpdateDataInAWS(table, std::move(keys), std::move(values), kind, [&](bool result) { ok = result; });
        EXPECT_TRUE(PumpUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    std::string pool;
    // Stays empty until SetUp gets past the skip, which TearDown relies on.
    std::string dataDir;
    std::unique_ptr<RecordingAppServices> services;
    DesktopAWSManager* gateway = nullptr;
    int identityEvents = 0;

private:
    std::vector<Event<bool>::Id> m_events;
};

// Follows one identity through its life: made on the first run, found in the settings by a second
// gateway, then forgotten and replaced. The pool's own count shows whether a new one was really
// made or an old one reused.
TEST_F(GatewayTest, AFirstRunMakesOneIdentityAndLaterRunsReuseIt)
{
    int initEvents = 0;
    auto initListener = DesktopAWSManager::OnAWSInitDone.Add([&](bool) { ++initEvents; });
    gateway->callInitOfAwsData();
    // The second call comes while the first chain is still under way and must not start another:
    // the counts below stay at one.
    gateway->callInitOfAwsData();
    ASSERT_TRUE(PumpUntil([&] { return identityEvents == 1; }));
    Frames(120); // the chain is over: no late second event
    EXPECT_EQ(identityEvents, 1);
    EXPECT_EQ(initEvents, 1);
    const std::string first = gateway->UniqueId();
    EXPECT_NE(first.find(':'), std::string::npos) << first; // region:uuid
    EXPECT_EQ(settings.Get(setting::UserUniqueId), first);
    EXPECT_EQ(IdentityCount(pool), 1);

    // The next run finds the stored identity: the event comes at once and no identity is asked for.
    DropGateway(gateway);
    gateway = NewGateway();
    gateway->callInitOfAwsData();
    EXPECT_EQ(identityEvents, 2);
    EXPECT_EQ(initEvents, 2);
    EXPECT_EQ(gateway->UniqueId(), first);
    EXPECT_EQ(IdentityCount(pool), 1);

    // Forgotten and emptied, the identity is made anew by the next chain.
    gateway->RemoveCognitoId();
    gateway->SetUniqueId("");
    gateway->AWSCognitoFatchRecursion(0);
    ASSERT_TRUE(PumpUntil([&] { return identityEvents == 3; }));
    EXPECT_NE(gateway->UniqueId(), first);
    EXPECT_FALSE(gateway->UniqueId().empty());
    // The pool still holds the forgotten identity, so the replacement raises the count from 1 to
    // 2.
    EXPECT_EQ(IdentityCount(pool), 2);
    // The listener refers to a local counter and must go before that leaves scope.
    DesktopAWSManager::OnAWSInitDone.Remove(initListener);
}

// Reads 250 rows with a limit of 100 per page, once to the end and once with an error in between,
// and checks both the pages and the closing event.
TEST_F(GatewayTest, QueryPagesEveryPageThenRaisesThePurposeOnce)
{
    const std::string table = CreateTable("SlotNo", "N", "Rank");
    SwitchOn();
    // Seeded in batches: the pages are what is tested here, not 250 round trips.
    for (int batch = 0; batch < 10; ++batch) {
        // 25 is the most puts one BatchWriteItem takes, hence ten batches. Batch 3, for example,
        // writes ranks 75 to 99.
        json puts = json::array();
        for (int rank = batch * 25; rank < (batch + 1) * 25; ++rank)
            puts.push_back({ { "PutRequest", { { "Item", { { "SlotNo", { { "N", "7" } } }, { "Rank", { { "N", std::to_string(rank) } } },
                                                             { "UserName", { { "S", "player " + std::to_string(rank) } } } } } } } });
        const json answer = AdminJson("dynamodb", "DynamoDB_20120810.BatchWriteItem", { { "RequestItems", { { table, puts } } } });
        // A batch can succeed as a request and still hand back items it did not write. Any such
        // item would make the page sizes below come out wrong.
        ASSERT_TRUE(answer.value("UnprocessedItems", json::object()).empty()) << answer.dump();
    }

    std::vector<std::optional<std::string>> purposes;
    auto listener = AWSManager::OnQueryAllDatafetch.Add([&](std::optional<std::string> p) { purposes.push_back(p); });
    struct Page {
        int size; // -1 for none
        bool completed;
        bool operator==(const Page&) const = default;
    };
    // Collects pages until one is marked completed, then runs 30 more frames so that a surplus
    // page or a repeated event would still be caught.
    auto query = [&](std::vector<Page>& pages) {
        gateway->QueryDataFromAWS(table, { { "SlotNo", "7", DataType::Number, conditionExpression::Equals } }, std::nullopt, std::nullopt,
                                  true, 100, std::nullopt, "LeaderBoardData",
                                  [&](std::optional<std::vector<TableItem>> items, bool completed) {
                                      pages.push_back({ items ? static_cast<int>(items->size()) : -1, completed });
                                  });
        EXPECT_TRUE(PumpUntil([&] { return !pages.empty() && pages.back().completed; }));
        Frames(30);
    };

    std::vector<Page> pages;
    query(pages);
    EXPECT_EQ(pages, (std::vector<Page> { { 100, false }, { 100, false }, { 50, true } }));
    EXPECT_EQ(purposes, (std::vector<std::optional<std::string>> { "LeaderBoardData" }));

    // A service error on the second page ends the series with no list, and no purpose event.
    ProxyControl("/__proxy/fail", { { "match", table }, { "skip", 1 } });
    // The proxy lets one request for this table pass and fails the next, so the first page arrives
    // and the second does not.
    std::vector<Page> failed;
    LogCapture log;
    query(failed);
    // The -1 stands for a missing list, which tells a failure from an empty page, whose size would
    // be 0. Completed is still true, so a caller waiting for the end is released.
    EXPECT_EQ(failed, (std::vector<Page> { { 100, false }, { -1, true } }));
    // Still the one event of the successful query.
    EXPECT_EQ(purposes.size(), 1u);
    EXPECT_TRUE(log.Contains("AWS Exception : " + table + " MSG : InternalServerError", LogLevel::Error));
    AWSManager::OnQueryAllDatafetch.Remove(listener);
}

// Writes through the gateway, then reads the raw row to see that each value was stored under its
// declared type and not simply as text.
TEST_F(GatewayTest, UpdatesSetAndAddTypedValuesAndTheScanFiltersThem)
{
    const std::string table = CreateTable("UniqueId");
    SwitchOn();
    // No row has the key yet: the update makes it.
    ASSERT_TRUE(Update(table, AWSManager::PlayerKey("UniqueId"),
                       { { "GDPR_user", "True", DataType::Boolean }, { "CoinBalance", "0", DataType::Number },
                         { "UserName", "A+B 100%41 \"q\" \xC3\xA4", DataType::String } }));
    // ADD works on the stored number: 0 + 25 gives 25. The starting 0 was written by the SET
    // above.
    ASSERT_TRUE(Update(table, AWSManager::PlayerKey("UniqueId"), { { "CoinBalance", "25", DataType::Number } }, UpdateExpressionType::ADD));
    const json row = GetItem(table, { { "UniqueId", { { "S", gateway->UniqueId() } } } });
    EXPECT_EQ(row["GDPR_user"], json({ { "BOOL", true } }));
    EXPECT_EQ(row["CoinBalance"], json({ { "N", "25" } }));
    // Plus, percent, quotes and the two UTF-8 bytes must come back untouched. A stray URL decoding
    // would show at once, since %41 would turn into A.
    EXPECT_EQ(row["UserName"], json({ { "S", "A+B 100%41 \"q\" \xC3\xA4" } }));

    std::optional<bool> inserted;
    // This row is there to be filtered out. Its 3 is below the scan's 10 as a number, but "3"
    // sorts after "10" as text, so a comparison of strings would wrongly return both rows.
    gateway->InsertDataInAWS(table, { { "UniqueId", "someone-else", DataType::String }, { "CoinBalance", "3", DataType::Number } },
                             [&](bool ok) { inserted = ok; });
    ASSERT_TRUE(PumpUntil([&] { return inserted.has_value(); }));
    EXPECT_TRUE(*inserted);

    std::vector<TableItem> rows;
    bool completed = false;
    gateway->ScanDataFromAWS(table, std::vector<QueryConditions> { { "CoinBalance", "10", DataType::Number, conditionExpression::GreaterThen } },
                             std::nullopt, [&](std::optional<std::vector<TableItem>> items, bool done) {
                                 // A scan may answer in several pages, so rows are gathered across
                                 // callbacks and only the flag ends the wait. The list is absent
                                 // on failure.
                                 if (items)
                                     rows.insert(rows.end(), items->begin(), items->end());
                                 completed = done;
                             });
    ASSERT_TRUE(PumpUntil([&] { return completed; }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["UniqueId"]["S"], gateway->UniqueId());

    // A refused update is false, and says why in the log.
    LogCapture log;
    EXPECT_FALSE(Update("Tessivo_NoSuchTable", AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }));
    EXPECT_TRUE(log.Contains("AWS ExceptionResourceNotFoundException", LogLevel::Error));
}

// Checks the three outcomes of a conditional write: done, refused by its condition, and failed for
// another reason. A caller can then tell "someone was first" from "try again".
TEST_F(GatewayTest, AConditionThatDoesNotHoldIsToldApartFromAFailure)
{
    const std::string table = CreateTable("UniqueId");
    SwitchOn();
    using Outcome = AWSManager::WriteOutcome;
    // Inserts only while no row has this key: the second list of the condition names attributes
    // that must not exist yet.
    auto insert = [&](const char* coins) {
        std::optional<AWSManager::WriteResult> result;
        gateway->InsertRow(table, { { "UniqueId", "p", DataType::String }, { "Coins", coins, DataType::Number } }, { {}, { "UniqueId" } },
                           [&](const AWSManager::WriteResult& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(AWSManager::WriteResult {});
    };
    // Sets Coins to 0 provided they still equal the given amount, a compare-and-set that lets one
    // of several takers succeed.
    auto take = [&](const char* whileCoins) {
        std::optional<AWSManager::WriteResult> result;
        gateway->UpdateRow(table, AWSManager::FixedKeys({ { "UniqueId", "p", DataType::String } }), { { "Coins", "0", DataType::Number } },
                           UpdateExpressionType::SET, { { { { "Coins", whileCoins, DataType::Number, conditionExpression::Equals } }, {} }, true },
                           [&](const AWSManager::WriteResult& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(AWSManager::WriteResult {});
    };

    // Written as "03.0" on purpose: it is stored as 3, and the later take compares against "3" and
    // matches.
    EXPECT_EQ(insert("03.0").outcome, Outcome::Done);
    EXPECT_EQ(insert("9").outcome, Outcome::ConditionFailed); // the row is there: not replaced
    // Numbers come back in their canonical form, as the real service gives them.
    EXPECT_EQ(GetItem(table, { { "UniqueId", { { "S", "p" } } } })["Coins"], json({ { "N", "3" } }));

    const auto taken = take("3");
    EXPECT_EQ(taken.outcome, Outcome::Done);
    // The result carries the changed attribute with its value after the write, 0, and not the 3
    // that was taken.
    EXPECT_EQ(taken.attributes, json({ { "Coins", { { "N", "0" } } } }));
    // Coins are 0 by now, so the same take no longer finds its 3 and changes nothing.
    EXPECT_EQ(take("3").outcome, Outcome::ConditionFailed);

    ProxyControl("/__proxy/fail", { { "match", table }, { "skip", 0 } });
    // The condition would hold here, as 0 equals 0, so the outcome can come only from the injected
    // error.
    EXPECT_EQ(take("0").outcome, Outcome::Failed);
}

// Runs an erasure request and its cancellation, each as two writes chained through callbacks, and
// compares the rows of both tables.
TEST_F(GatewayTest, ErasureRequestsWriteTheProfileAndTheRequestRow)
{
    EnsureTable(AWSManager::TABLE_UserProfile, "UniqueId");
    EnsureTable(AWSManager::TABLE_DeleteRequests, "Unique_Id");
    SwitchOn();
    std::vector<AWSManager::RequestStatus> results;
    auto record = [&](AWSManager::RequestStatus status) { results.push_back(status); };
    const json profileKey = { { "UniqueId", { { "S", gateway->UniqueId() } } } };
    // The two tables spell their key differently, UniqueId and Unique_Id, though both hold the
    // same identity.
    const json requestKey = { { "Unique_Id", { { "S", gateway->UniqueId() } } } };

    // The second write starts inside the first one's callback, so the request row is written only
    // after the profile update has answered.
    gateway->UpdateDeleteReqData_Userprofile(true, "2024-05-01 10:00:00", "2024-04-01 10:00:00", [&](auto status) {
        record(status);
        gateway->UpdateDeleteReqData_DeleteTable(true, "2024-05-01 10:00:00", record);
    });
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(GetItem(AWSManager::TABLE_UserProfile, profileKey)["delete_request_status"], json({ { "BOOL", true } }));
    // Compares the whole row, so an attribute too many fails the test as well as a wrong one.
    EXPECT_EQ(GetItem(AWSManager::TABLE_DeleteRequests, requestKey),
              json({ { "Unique_Id", { { "S", gateway->UniqueId() } } }, { "GameName", { { "S", "Tessivo" } } },
                     { "Delete_Time", { { "S", "2024-05-01 10:00:00" } } } }));

    // Cancelled: the profile says so and the request row goes.
    gateway->UpdateDeleteReqData_Userprofile(false, "NULL", "2024-04-02 10:00:00", [&](auto status) {
        record(status);
        gateway->DeleteRecordFrom_DeleteReqTable(record);
    });
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(results, std::vector<AWSManager::RequestStatus>(4, AWSManager::RequestStatus::Success));
    const json profile = GetItem(AWSManager::TABLE_UserProfile, profileKey);
    EXPECT_EQ(profile["delete_request_status"], json({ { "BOOL", false } }));
    EXPECT_EQ(profile["delete_request_timestamp"], json({ { "S", "NULL" } }));
    EXPECT_TRUE(GetItem(AWSManager::TABLE_DeleteRequests, requestKey).is_null());
}

// The renewal has to stay invisible to the caller: the update made with an expired token still
// gets a single callback, with true.
TEST_F(GatewayTest, AnExpiredTokenIsRenewedAndTheRequestSentAgain)
{
    const std::string table = CreateTable("UniqueId");
    SwitchOn();
    // This first update succeeds with the current token, so the next one can fail only because the
    // proxy has since expired it.
    ASSERT_TRUE(Update(table, AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }));
    ProxyControl("/__proxy/expire", { { "identityId", gateway->UniqueId() } });
    EXPECT_TRUE(Update(table, AWSManager::PlayerKey("UniqueId"), { { "A", "2", DataType::Number } }));
    // The stored 2 shows that the repeated request took effect and was not merely reported as
    // done.
    EXPECT_EQ(GetItem(table, { { "UniqueId", { { "S", gateway->UniqueId() } } } })["A"], json({ { "N", "2" } }));
}

TEST_F(GatewayTest, RequestsWaitForTheSwitchOnAndFetchAMissingIdentityFirst)
{
    const std::string table = CreateTable("UniqueId");
    std::vector<bool> results;
    // Unlike the fixture's Update this does not wait, so that several requests can be outstanding
    // at once.
    auto update = [&] {
        gateway->UpdateDataInAWS(table, AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }, UpdateExpressionType::SET,
                                 [&](bool ok) { results.push_back(ok); });
    };
    update(); // before the switch-on: lost, no callback
    SwitchOn();
    Frames(60);
    EXPECT_TRUE(results.empty());

    // The identity is held by the pool but no longer stored: the first request takes it up,
    // goes out under it and raises the identity event; the others find it.
    const std::string id = gateway->UniqueId();
    gateway->SetUniqueId("");
    update();
    update();
    update();
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results, std::vector<bool>(3, true));
    // One event from the switch-on and one for all three requests together: they share a single
    // fetch.
    EXPECT_EQ(identityEvents, 2);
    EXPECT_EQ(gateway->UniqueId(), id);
}

TEST_F(GatewayTest, DownloadsGiveTheExactBytesOrAStatusAndSaveWholeFilesOnly)
{
    const std::string bucket = test::UniqueName("tessivo-");
    ASSERT_EQ(StorePut(bucket, "", "").status, 200);
    // The explicit length of 8 keeps the zero byte and the two after it. Built from the literal
    // alone, the string would stop at the zero byte, after 5 characters.
    const std::string bytes = std::string("a,b\r\n\0\xff\x01", 8) + std::string(200000, 'x');
    ASSERT_EQ(StorePut(bucket, "Csv3/Sale data+1.csv", bytes).status, 200);

    // Neither the switch-on nor a stored identity is needed.
    struct Outcome {
        // A value that none of the expected answers has, so a callback that never ran cannot pass
        // for a 0 or a 1.
        int status = 99;
        GetObjectResult result;
    };
    // Downloads through either of the two S3 clients and waits for the answer. The result is
    // copied out because the callback may get none and the outcome is read after it has returned.
    auto download = [&](bool spotAd, const std::string& file, const std::string& saveTo = {}) {
        Outcome outcome;
        bool done = false;
        auto callback = [&](int status, const GetObjectResult* result) {
            outcome.status = status;
            if (result)
                outcome.result = *result;
            done = true;
        };
        if (spotAd)
            gateway->DownSpotAdLoadDataFromS3(bucket, "Csv3", file, callback, saveTo);
        else
            gateway->DownLoadDataFromS3(bucket, "Csv3", file, callback, saveTo);
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return outcome;
    };
    for (bool spotAd : { false, true }) {
        Outcome present = download(spotAd, "Sale data+1.csv");
        EXPECT_EQ(present.status, 1);
        EXPECT_EQ(present.result.body, bytes);
        Outcome missing = download(spotAd, "Missing.csv");
        EXPECT_EQ(missing.status, 0);
        EXPECT_EQ(missing.result.errorCode, "NoSuchKey");
    }
    // The downloads must not have fetched an identity as a side effect either.
    EXPECT_TRUE(gateway->UniqueId().empty());

    // The full path, for reading the file back; the gateway is given the part below the data
    // directory.
    const std::string saved = dataDir + "/Downloads/sale.csv";
    std::filesystem::create_directories(dataDir + "/Downloads");
    ASSERT_TRUE(Files::WriteAtomically(saved, "the copy from before"));
    EXPECT_EQ(download(false, "Sale data+1.csv", "Downloads/sale.csv").status, 1);
    EXPECT_EQ(Files::Read(saved), bytes);

    // A connection dropped halfway through the body leaves the earlier file whole and nothing beside it.
    ASSERT_TRUE(Files::WriteAtomically(saved, "the copy from before"));
    ProxyControl("/__proxy/truncate", { { "path", "/" + bucket + "/Csv3/Sale%20data%2B1.csv" } });
    // The path given to the proxy is the encoded form of this key: the space as %20 and the plus
    // as %2B.
    Outcome cut = download(false, "Sale data+1.csv", "Downloads/sale.csv");
    EXPECT_EQ(cut.status, 0);
    EXPECT_FALSE(cut.result.error.empty());
    EXPECT_EQ(Files::Read(saved), "the copy from before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir + "/Downloads"), {}), 1);

    // A target that climbs out of the data directory is refused with status 0, though the object
    // itself exists.
    EXPECT_EQ(download(false, "Sale data+1.csv", "../outside.csv").status, 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/../outside.csv"));

    // A table larger than any table of ours is stopped as it comes, and the earlier copy stays.
    ASSERT_EQ(StorePut(bucket, "Csv3/Huge.csv", std::string((1 << 20) + 1, 'x')).status, 200);
    LogCapture log;
    // The object is 1048577 bytes, one over the limit. The first round saves to a file and the
    // second keeps the body in memory, so the limit is checked on both ways and both clients.
    for (bool spotAd : { false, true }) {
        Outcome huge = download(spotAd, "Huge.csv", spotAd ? "" : "Downloads/sale.csv");
        EXPECT_EQ(huge.status, 0);
        EXPECT_NE(huge.result.error.find("larger than 1048576 bytes"), std::string::npos) << huge.result.error;
        // Nothing of the part already received is handed over, so a caller cannot mistake it for a
        // whole table.
        EXPECT_TRUE(huge.result.body.empty());
    }
    EXPECT_EQ(Files::Read(saved), "the copy from before");
    EXPECT_TRUE(log.Contains("Huge.csv stopped: body larger than", LogLevel::Warning));
}

} // namespace
} // namespace tessivo
