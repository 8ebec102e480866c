/*
 * Checks the signed client for the table, identity and object services on two levels. The body
 * tests compare the text built by static helpers with exact strings and need no network. The
 * AwsRestTest fixture sends real requests through a local proxy to local servers and reads the
 * proxy's log to see which pages were fetched, in what order. Answers come by callback while
 * PumpUntil runs frames, so a test stores them in an optional and waits until it is filled. Before
 * its first operation the client fetches the time and then a token, and it keeps those credentials
 * until they expire.
 */
#include "CloudPeers.h"
#include "core/LogCapture.h"
#include "online/AwsRest.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using nlohmann::json;
using Item = AwsRest::Item;

// Bodies are compared as text and not as parsed JSON, so a change in member order fails here even
// where the meaning stays the same.
TEST(AwsRestBodiesTest, MembersKeepTheirOrderAndValuesTravelAsTyped)
{
    // Query values are numbered by position, so A gets :v_id0 and B gets :v_id1. A condition that
    // names no comparison means equality, and the empty projection and index add no members.
    EXPECT_EQ(AwsRest::QueryBody("T", { { "A", "x", "S" }, { "B", "5", "N", conditionExpression::GreaterThen } }, "", ""),
              R"({"TableName":"T","KeyConditionExpression":"A = :v_id0 and B > :v_id1",)"
              R"("ExpressionAttributeValues":{":v_id0":{"S":"x"},":v_id1":{"N":"5"}}})");
    EXPECT_EQ(AwsRest::QueryBody("T", { { "A", "x", "S" } }, "A, B", "A-index"),
              R"({"TableName":"T","IndexName":"A-index","ProjectionExpression":"A, B","KeyConditionExpression":"A = :v_id0",)"
              R"("ExpressionAttributeValues":{":v_id0":{"S":"x"}}})");
    EXPECT_EQ(AwsRest::ScanBody("T", {}), R"({"TableName":"T"})");
    // Scan placeholders take the field's name instead of a number. The text "TRUE" becomes a JSON
    // true, while a number stays a quoted string, as DynamoDB expects.
    EXPECT_EQ(AwsRest::ScanBody("T", { { "Live", "TRUE", "BOOL" }, { "Count", "3", "N", conditionExpression::LessThenOrEquals } }),
              R"({"TableName":"T","ExpressionAttributeValues":{":Live":{"BOOL":true},":Count":{"N":"3"}},)"
              R"("FilterExpression":"Live = :Live and Count <= :Count"})");
    // Names go through # aliases, since DynamoDB reserves words such as Name in expressions. An
    // add pairs name and value with a space, a set with an equals sign.
    EXPECT_EQ(AwsRest::UpdateBody("T", { { "Id", "1", "S" } }, { { "C", "1", "N" }, { "D", "2", "N" } }, AwsRest::AWSUpdateType::add),
              R"({"TableName":"T","Key":{"Id":{"S":"1"}},"ExpressionAttributeNames":{"#C":"C","#D":"D"},)"
              R"("ExpressionAttributeValues":{":C":{"N":"1"},":D":{"N":"2"}},"UpdateExpression":"add #C :C,#D :D"})");
    const std::string set = AwsRest::UpdateBody("T", { { "Id", "1", "S" } }, { { "Name", "x", "S" } }, AwsRest::AWSUpdateType::set);
    // The expression is the last member, so cutting from its name compares only the end of the
    // body.
    EXPECT_EQ(set.substr(set.rfind("\"UpdateExpression\"")), R"("UpdateExpression":"set #Name = :Name"})");
    // Typed as given: a quote escaped, nothing URL-decoded.
    EXPECT_EQ(AwsRest::InsertBody("T", { { "Id", "1", "S" }, { "Name", "say \"A+B\" 100%41", "S" } }),
              R"({"TableName":"T","Item":{"Id":{"S":"1"},"Name":{"S":"say \"A+B\" 100%41"}}})");

    // Rows drops the type wrappers and returns plain strings: N 12 becomes "12" and a false
    // becomes "False". Text that is not JSON gives no rows instead of an exception.
    const auto rows = AwsRest::Rows(R"({"Items":[{"Name":{"S":"Ann"},"Score":{"N":"12"},"Live":{"BOOL":false}}],"Count":1})");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (AwsRest::Row { { "Name", "Ann" }, { "Score", "12" }, { "Live", "False" } }));
    EXPECT_TRUE(AwsRest::Rows("Items, but not JSON").empty());
}

TEST(AwsRestBodiesTest, BucketHostsRegionsAndTheChunkedPayload)
{
    AwsRest rest;
    // No region, an empty one, blanks alone and an incomplete "eu" all fall back to us-west-2,
    // while a full name only has its blanks trimmed.
    for (const std::optional<std::string>& fallback : { std::optional<std::string>(), std::optional<std::string>(""),
                                                       std::optional<std::string>("   "), std::optional<std::string>("eu") })
        EXPECT_EQ(rest.DownloadRegion(fallback), "us-west-2");
    EXPECT_EQ(rest.DownloadRegion(" eu-west-1 "), "eu-west-1");
    EXPECT_EQ(AwsRest::BucketHost("duvidaruzozavuz", "us-west-2"), "duvidaruzozavuz.s3-us-west-2.amazonaws.com");
    // us-east-1, here given in capitals, and an empty region both lead to the host without a
    // region in its name.
    EXPECT_EQ(AwsRest::BucketHost("b", rest.DownloadRegion("US-EAST-1")), "b.s3.amazonaws.com");
    EXPECT_EQ(AwsRest::BucketHost("b", ""), "b.s3.amazonaws.com");

    EXPECT_EQ(AwsRest::Make65KPayload(""), std::string(66 * 1024, '\n'));
    // The line "abc" plus its newline is 4 bytes, so 256 of them fill 1024 bytes, and 66 such
    // blocks make 67,584 bytes. An empty text leaves just the newline, repeated 1024 times per
    // block.
    std::string block;
    for (int i = 0; i < 256; ++i)
        block += "abc\n";
    std::string payload;
    for (int i = 0; i < 66; ++i)
        payload += block;
    EXPECT_EQ(AwsRest::Make65KPayload("abc"), payload);
    // The known MD5 of empty input, in lower-case hex.
    EXPECT_EQ(AwsRest::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

// The signed client against the local table, identity and object servers through
// the proxy, which also plays the token server for this test's own host.
class AwsRestTest : public test::CloudFixture {
protected:
    // The settings are in place before the client is made, and the test is skipped first if the
    // local servers are not there.
    void SetUp() override
    {
        CloudFixture::SetUp();
        TESSIVO_SKIP_WITHOUT_PEERS(peers);
        // The unique host keeps this test's log entries apart from others', which the exact page
        // lists below depend on.
        tokenHost = test::UniqueName("tokens-") + ".tessivo.test";
        config.Set("token_server", tokenHost);
        config.Set("token_phrase", std::getenv("TESSIVO_TEST_TOKEN_PHRASE"));
        rest = std::make_unique<AwsRest>(&transport);
    }

    json Log() { return ProxyGet("/__proxy/log?host=" + tokenHost); }
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (const auto& entry : Log())
            pages.push_back(entry["page"]);
        return pages;
    }

    // The optional tells "no answer yet" from an answer of false. The callback writes to a local
    // variable, so the function has to pump until it has run. A timeout is recorded as a failure
    // and returns false.
    bool Insert(const std::string& table, std::vector<Item> items)
    {
        std::optional<bool> ok;
        rest->InsertReq(table, std::move(items), [&](bool result) { ok = result; });
        EXPECT_TRUE(PumpUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    std::pair<bool, std::vector<AwsRest::Row>> Scan(const std::string& table, std::vector<Item> conditions = {})
    {
        std::optional<std::pair<bool, std::vector<AwsRest::Row>>> result;
        int callbacks = 0;
        rest->ScanReq(table, std::move(conditions), [&](bool ok, std::vector<AwsRest::Row> rows) {
            ++callbacks;
            result.emplace(ok, std::move(rows));
        });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, 30));
        // Ten more frames give a second, unwanted callback time to arrive before the count is
        // checked.
        Frames(10);
        EXPECT_EQ(callbacks, 1);
        return result.value_or(std::pair<bool, std::vector<AwsRest::Row>> {});
    }

    // Gathers the phrase and each key, secret and session token issued to this host, then looks
    // for them in the captured lines. The capture has to exist before the first request, or early
    // lines escape the check.
    void ExpectNoSecretLogged(const LogCapture& log)
    {
        std::vector<std::string> secrets { std::getenv("TESSIVO_TEST_TOKEN_PHRASE") };
        for (const auto& issued : ProxyGet("/__proxy/issued?host=" + tokenHost))
            for (const char* member : { "AccessKeyId", "SecretKey", "SessionToken" })
                secrets.push_back(issued[member]);
        // The phrase is always one entry; a second proves that a token was issued, without which
        // the search would show little.
        EXPECT_GT(secrets.size(), 1u);
        for (const auto& line : log.Lines())
            for (const auto& secret : secrets)
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }

    std::string tokenHost;
    std::unique_ptr<AwsRest> rest;
};

TEST_F(AwsRestTest, AFirstOperationFetchesTheTokenAndASecondSendsOnlyItself)
{
    LogCapture log;
    const std::string table = CreateTable("Id");
    ASSERT_TRUE(Insert(table, { { "Id", "1", "S" } }));
    const json first = Log();
    ASSERT_EQ(Pages(), (std::vector<std::string> { "time", "token", "operation" }));
    // The token page's body, exactly: one line, the hash of the phrase and the time, the time, the game.
    const std::string time = json::parse(first[1]["body"].get<std::string>())["key1"];
    // key2 is the MD5 of phrase, comma and time. The time is taken from key1 of the same body, so
    // the check does not depend on the clock.
    EXPECT_EQ(first[1]["body"], R"({"key2":")" + AwsRest::Md5Sum(std::string(std::getenv("TESSIVO_TEST_TOKEN_PHRASE")) + "," + time)
                                    + R"(","key1":")" + time + R"(","game":"Qeld"})");
    EXPECT_EQ(first[0]["path"], "/lvgames/lvapi/api_t.php");
    EXPECT_EQ(first[2]["host"], "dynamodb.us-west-2.amazonaws.com"); // the service's own host, signed as such

    // The credentials are still held, so the scan adds a single "operation" to the log.
    const auto [ok, rows] = Scan(table);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rows, (std::vector<AwsRest::Row> { { { "Id", "1" } } }));
    EXPECT_EQ(Pages(), (std::vector<std::string> { "time", "token", "operation", "operation" }));
    ExpectNoSecretLogged(log);
}

TEST_F(AwsRestTest, ARefusedTokenSendsNothingAndAnExpiredOneIsFetchedOnceMore)
{
    LogCapture log;
    const std::string table = CreateTable("Id");
    config.Set("token_phrase", "not-the-phrase-the-server-knows");
    // The refusal reaches the caller as false, and no operation is sent without credentials.
    EXPECT_FALSE(Insert(table, { { "Id", "1", "S" } }));
    EXPECT_FALSE(rest->HoldsCredentials());
    EXPECT_EQ(Pages(), (std::vector<std::string> { "time", "token" }));

    config.Set("token_phrase", std::getenv("TESSIVO_TEST_TOKEN_PHRASE"));
    ASSERT_TRUE(Insert(table, { { "Id", "1", "S" } }));
    // From here the credentials the client holds are no longer accepted, although the client has
    // not been told.
    ProxyControl("/__proxy/expire", { { "tokenHost", tokenHost } });
    std::optional<bool> updated;
    rest->UpdateReq(table, { { "Id", "1", "S" } }, { { "Score", "5", "N" } }, AwsRest::AWSUpdateType::add, [&](bool ok) { updated = ok; });
    ASSERT_TRUE(PumpUntil([&] { return updated.has_value(); }));
    EXPECT_TRUE(*updated);
    // Three groups: time and token of the refused insert, three pages of the insert that went
    // through, and three of the update, which needed one new token.
    EXPECT_EQ(Pages(), (std::vector<std::string> { "time", "token", "time", "token", "operation", "time", "token", "operation" }));
    // An add to an absent attribute starts from zero, so 5 also shows that the update was applied
    // once; twice would give 10.
    EXPECT_EQ(GetItem(table, { { "Id", { { "S", "1" } } } })["Score"], json({ { "N", "5" } }));

    // Credentials that name their expiry are renewed ahead of it, before the next request.
    ProxyControl("/__proxy/token", { { "host", tokenHost }, { "expiresIn", 0 } });
    // Expiring the held credentials makes the next insert fetch new ones, and those carry the zero
    // lifetime set above.
    ProxyControl("/__proxy/expire", { { "tokenHost", tokenHost } });
    ASSERT_TRUE(Insert(table, { { "Id", "2", "S" } }));
    // Counted after item 2, whose own token fetch is not the point. Item 3 must renew first
    // although nothing has been refused yet.
    const auto before = Pages().size();
    ASSERT_TRUE(Insert(table, { { "Id", "3", "S" } }));
    const auto pages = Pages();
    EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<long>(before), pages.end()),
              (std::vector<std::string> { "time", "token", "operation" }));
    ExpectNoSecretLogged(log);
}

TEST_F(AwsRestTest, TableRequestsStoreValuesAsTypedAndScansFollowEveryPage)
{
    const std::string table = CreateTable("Id");
    // Characters that a wrong encoding would change: URL decoding would turn 100%41 into 100A and
    // A+B into "A B", the quotes need escaping, and the end is UTF-8 beyond ASCII.
    const std::string value = "a \"quote\", 100%41, A+B, \xC3\xA4\xC3\xB6\xE2\x82\xAC";
    ASSERT_TRUE(Insert(table, { { "Id", "typed", "S" }, { "Nick", value, "S" }, { "Live", "True", "BOOL" }, { "Score", "12", "N" } }));
    // Read back with the fixture's GetItem and not the client's own query, so that an error in
    // writing cannot be hidden by a matching one in reading.
    EXPECT_EQ(GetItem(table, { { "Id", { { "S", "typed" } } } }),
              json({ { "Id", { { "S", "typed" } } }, { "Nick", { { "S", value } } }, { "Live", { { "BOOL", true } } }, { "Score", { { "N", "12" } } } }));

    std::optional<std::vector<AwsRest::Row>> found;
    rest->QuaryReq(table, { { "Id", "typed", "S" } }, "Nick, Live", "", [&](bool ok, std::vector<AwsRest::Row> rows) {
        EXPECT_TRUE(ok);
        found = std::move(rows);
    });
    ASSERT_TRUE(PumpUntil([&] { return found.has_value(); }));
    ASSERT_EQ(found->size(), 1u);
    // Only the two projected fields come back, without Id and Score, and the stored true is read
    // as "True".
    EXPECT_EQ((*found)[0], (AwsRest::Row { { "Nick", value }, { "Live", "True" } }));

    // Rows of 100 KB: the server answers in pages of about 1 MB; every row arrives, in one callback.
    const std::string padding(100 * 1024, 'p');
    int inserted = 0;
    // All 25 are sent without waiting for one another. Only successes are counted, so a single
    // failure leaves the count short and the wait times out.
    for (int i = 0; i < 25; ++i)
        rest->InsertReq(table, { { "Id", "padded-" + std::to_string(i), "S" }, { "Padding", padding, "S" } }, [&](bool ok) { inserted += ok; });
    ASSERT_TRUE(PumpUntil([&] { return inserted == 25; }, 60));
    // The filter matches the 25 padded rows and not the "typed" one, which has no Padding.
    // DynamoDB filters after reading, so about 2.5 MB are still paged through, at 1 MB each: at
    // least three scans.
    const auto [ok, rows] = Scan(table, { { "Padding", padding, "S" } });
    EXPECT_TRUE(ok);
    EXPECT_EQ(rows.size(), 25u);
    int scans = 0;
    // Inserts are logged as "operation" too, so the target is needed to pick out the scans.
    for (const auto& entry : Log())
        scans += entry["page"] == "operation" && entry["target"] == "DynamoDB_20120810.Scan";
    EXPECT_GE(scans, 3);

    // An empty item list fails here, unsent.
    const auto sent = Log().size();
    EXPECT_FALSE(Insert(table, {}));
    // An unchanged log shows that the failure was decided before any request.
    EXPECT_EQ(Log().size(), sent);
}

TEST_F(AwsRestTest, TheIdentityLookupAnswersThePoolsIdentity)
{
    config.Set("rest_identity_pool_live", CreateIdentityPool());
    std::optional<std::pair<bool, std::string>> answer;
    rest->GetCognito([&](bool ok, std::string id) { answer.emplace(ok, id); });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->first);
    // The server makes up the identity, so only its form is checked: region and uuid joined by a
    // colon.
    EXPECT_NE(answer->second.find(':'), std::string::npos) << answer->second;
}

TEST_F(AwsRestTest, FileStoreObjectsListingsAndTheChunkedUpload)
{
    const std::string bucket = "duvidaruzozavuz";
    const HttpResponse created = StorePut(bucket, "", "");
    // 409 is accepted because the bucket may remain from an earlier test or run.
    ASSERT_TRUE(created.status == 200 || created.status == 409) << created.body;
    // The length of 2 is given because the zero byte would otherwise end the string. With 0xff,
    // which is not valid UTF-8, it shows that the content passes through as raw bytes.
    const std::string catalogue = "Game,Icon\nTessivo,icon.png\n" + std::string("\0\xff", 2);
    std::optional<bool> put;
    rest->PutS3Object(bucket, "video/VideoWSA.csv", catalogue, [&](bool ok, const HttpResponse&) { put = ok; });
    ASSERT_TRUE(PumpUntil([&] { return put.has_value(); }));
    ASSERT_TRUE(*put);

    // bytes without a value means no object arrived, which differs from an empty one. On failure,
    // text holds the server's error answer.
    struct Download {
        bool ok = false;
        std::optional<std::string> bytes;
        std::string text;
    };
    auto get = [&](const std::string& key, bool text, std::optional<std::string> region) {
        std::optional<Download> got;
        // The folder travels in the bucket argument, so "video" and the key together name the
        // object stored above as video/VideoWSA.csv.
        rest->GetS3Object(bucket + "/video", key, text, region,
                          [&](bool ok, std::optional<std::string> bytes, std::string t) { got = Download { ok, bytes, t }; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(Download {});
    };
    const Download video = get("VideoWSA.csv", false, "us-west-2");
    EXPECT_TRUE(video.ok);
    EXPECT_EQ(video.bytes, catalogue);
    EXPECT_EQ(video.text, "");
    // Asked for as text, the content comes in the text member; the download above left that empty.
    // The blanks around the region are trimmed.
    EXPECT_EQ(get("VideoWSA.csv", true, " us-west-2 ").text, catalogue);
    const Download missing = get("NoSuchFile.csv", false, "us-west-2");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.bytes);
    EXPECT_NE(missing.text.find("NoSuchKey"), std::string::npos) << missing.text;

    const std::string key = test::UniqueName("chunked/empty-");
    std::optional<bool> chunked;
    rest->PutS3ObjectChunked(bucket, key, "", [&](bool ok, const HttpResponse&) { chunked = ok; });
    ASSERT_TRUE(PumpUntil([&] { return chunked.has_value(); }));
    ASSERT_TRUE(*chunked);
    std::optional<std::string> stored;
    // value_or turns a failed download into "none", so the wait ends and the comparison below
    // fails.
    rest->GetS3Object(bucket, key, false, std::nullopt, [&](bool, std::optional<std::string> bytes, std::string) { stored = bytes.value_or("none"); });
    ASSERT_TRUE(PumpUntil([&] { return stored.has_value(); }));
    // Compared inside EXPECT_TRUE so that a mismatch does not print 66 KB. Equality also shows
    // that none of the upload's chunk framing ended up in the object.
    EXPECT_TRUE(*stored == std::string(66 * 1024, '\n'));

    // Both listings name the object; the presigned one is slowed and no frame waits for it.
    std::vector<std::pair<bool, std::string>> listings;
    ProxyControl("/__proxy/slow", { { "match", "list-type=2" }, { "seconds", 1 } });
    // Reset so that only frames from here on count. A frame that waited for the delayed answer
    // would take about a second, far over the 0.05 allowed below.
    slowestStep = 0;
    rest->ListS3Object(bucket, "video/", [&](bool ok, std::string xml) { listings.emplace_back(ok, xml); });
    // The second argument has no effect here: the listing still names an object under video/.
    rest->ListS3Object_Main(bucket, "ignored", [&](bool ok, std::string xml) { listings.emplace_back(ok, xml); });
    ASSERT_TRUE(PumpUntil([&] { return listings.size() == 2; }));
    EXPECT_LT(slowestStep, 0.05);
    // The two answers may come in either order, so both go into one list and face the same checks.
    for (const auto& [ok, xml] : listings) {
        EXPECT_TRUE(ok);
        EXPECT_NE(xml.find("<Key>video/VideoWSA.csv</Key>"), std::string::npos) << xml.substr(0, 300);
    }
}

} // namespace
} // namespace tessivo
