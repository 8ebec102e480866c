#include "CloudPeers.h"

#include "core/SettingKeys.h"
#include "LoopbackServer.h"
#include "core/Log.h"
#include "core/LogCapture.h"
#include "online/DesktopAWSManager.h"
#include "online/FileStoreClient.h"
#include "online/IdentityPoolCredentials.h"
#include "online/TableClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace tessivo {
namespace {

// The gateway with no backend it can reach: it must fail cleanly and never hold up a frame.
class GatewayOfflineTest : public test::CloudFixture {
protected:
    GatewayOfflineTest() : CloudFixture(500) {}
};

TEST_F(GatewayOfflineTest, WithNoServerEveryCallFailsOnceAndTheFramesKeepTheirPace)
{
    test::LoopbackServer silent; // takes the connection, never answers: the time-out ends it
    for (const std::string& endpoint : { test::LoopbackServer::ClosedUrl(), silent.Url() }) {
        SCOPED_TRACE(endpoint);
        config.Set("cloud_endpoint", endpoint);
        settings.DeleteAll();
        DesktopAWSManager* gateway = NewGateway();
        LogCapture log;

        gateway->callInitOfAwsData();
        int updates = 0, pages = 0, downloads = 0, downloadStatus = 99;
        gateway->UpdateDataInAWS("T", AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }, UpdateExpressionType::SET,
                                 [&](bool) { ++updates; });
        gateway->QueryDataFromAWS("T", { { "UniqueId", "x", DataType::String, conditionExpression::Equals } }, std::nullopt, std::nullopt,
                                  true, -1, std::nullopt, std::nullopt, [&](auto, bool) { ++pages; });
        gateway->DownLoadDataFromS3("bucket", "Csv3", "a.csv", [&](int status, const GetObjectResult*) {
            ++downloads;
            downloadStatus = status;
        });

        // Every frame until the last answer, measured on the wall clock: none waits for the network.
        slowestStep = 0;
        ASSERT_TRUE(PumpUntil([&] { return downloads == 1 && transport.Pending() == 0; }, 20));
        Frames(60);
        EXPECT_LT(slowestStep, 0.05);

        // The identity cannot be had: the table requests end there, the download reports the failure.
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(pages, 0);
        EXPECT_EQ(downloadStatus, 0);
        EXPECT_TRUE(gateway->UniqueId().empty());
        // No cloud is no fault of the game: one warning with the transport's reason, though the chain and the
        // query both failed for it.
        std::vector<std::string> said;
        for (const auto& line : log.Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
            if (line.text.find("identity") != std::string::npos)
                said.push_back(line.text);
        }
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_EQ(said[0].rfind("cloud: the player identity could not be fetched: ", 0), 0u) << said[0];
        EXPECT_GT(said[0].size(), std::string("cloud: the player identity could not be fetched: ").size() + 3) << "a reason";
        DropGateway(gateway);
    }
}

TEST_F(GatewayOfflineTest, AnOfflineStartSaysOnceWhyThereIsNoIdentity)
{
    DesktopAWSManager* gateway = NewGateway();
    gateway->isInternetAvailable = [] { return false; };
    LogCapture log;
    gateway->callInitOfAwsData();
    Frames(180);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "cloud: no player identity yet: the device is offline");
    DropGateway(gateway);
}

TEST_F(GatewayOfflineTest, NotSwitchedOnOrOfflineNothingIsSent)
{
    test::LoopbackServer server;
    config.Set("cloud_endpoint", server.Url());
    DesktopAWSManager* gateway = NewGateway();
    settings.Set(setting::UserUniqueId, "us-west-2:stored");
    bool called = false;
    gateway->UpdateDataInAWS("T", AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }, UpdateExpressionType::SET,
                             [&](bool) { called = true; });
    gateway->InsertDataInAWS("T", { { "UniqueId", "x", DataType::String } }, [&](bool) { called = true; });

    gateway->isInternetAvailable = [] { return false; };
    int status = 99;
    gateway->DownLoadDataFromS3("b", "f", "x", [&](int s, const GetObjectResult* result) { status = result ? 98 : s; });
    EXPECT_EQ(status, -1); // inside the call
    gateway->callInitOfAwsData();
    gateway->UpdateDataInAWS("T", AWSManager::PlayerKey("UniqueId"), { { "A", "1", DataType::Number } }, UpdateExpressionType::SET,
                             [&](bool) { called = true; });
    gateway->DeleteRecordFrom_DeleteReqTable([&](auto) { called = true; });
    Frames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(GatewayOfflineTest, PlainHttpGoesOnlyToAnEndpointOnThisMachine)
{
    test::LoopbackServer server;
    HttpRequest request;
    request.url = server.Url() + "/";
    std::optional<HttpResponse> answer;
    transport.Send(request, [&](HttpResponse r) { answer = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->Completed());
    EXPECT_EQ(server.Connections(), 0);

    request.allowPlainHttp = true;
    request.timeoutMs = 200;
    answer.reset();
    transport.Send(request, [&](HttpResponse r) { answer = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_NE(answer->error.find("imed out"), std::string::npos) << answer->error;

    // A cloud endpoint on 0.0.0.0 would reach the same server, but is no loopback address: nothing goes out.
    LogCapture log;
    config.Set("cloud_endpoint", "http://0.0.0.0:" + server.Url().substr(server.Url().rfind(':') + 1));
    DesktopAWSManager* gateway = NewGateway();
    int status = 99;
    gateway->DownLoadDataFromS3("bucket", "Csv3", "a.csv", [&](int s, const GetObjectResult*) { status = s; });
    ASSERT_TRUE(PumpUntil([&] { return status != 99 && transport.Pending() == 0; }, 20));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_TRUE(log.Contains("plain http to another machine", LogLevel::Error));
    DropGateway(gateway);
}

TEST_F(GatewayOfflineTest, ABurstWaitsForAFreeConnectionAndEachRequestThenHasItsWholeTime)
{
    // More requests to one host than it gets connections: the rest wait their turn, and a time-out
    // counts from when a request goes out, so none expires unsent behind the others.
    test::LoopbackServer silent;
    constexpr std::size_t burst = 20;
    std::vector<HttpResponse> answers;
    for (std::size_t i = 0; i < burst; ++i) {
        HttpRequest request;
        request.url = silent.Url() + "/" + std::to_string(i);
        request.allowPlainHttp = true;
        request.timeoutMs = 300;
        transport.Send(std::move(request), [&](HttpResponse r) { answers.push_back(std::move(r)); });
    }
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == burst; }, 20));
    EXPECT_EQ(silent.Connections(), static_cast<int>(burst));
    EXPECT_LE(silent.MostOpenAtOnce(), 8);
    for (const HttpResponse& answer : answers)
        EXPECT_NE(answer.error.find("imed out"), std::string::npos) << answer.error;
}

TEST_F(GatewayOfflineTest, TheEnvironmentPicksPoolAndRegionAndObjectsAreBuiltOnce)
{
    DesktopAWSManager* gateway = NewGateway();
    gateway->gameUserType = [] { return GameUser::Local; };
    gateway->IpAddressManager_OnIpAddressFetched();
    // A request that comes before the pooled tasks builds what it needs itself, and the tasks find it there.
    auto credentials = gateway->Credentials();
    auto table = gateway->Client();
    Frames(12);
    EXPECT_EQ(credentials->PoolId(), gateway->IdentityPoolIdTest);
    EXPECT_EQ(credentials->Region(), "eu-west-1");
    EXPECT_EQ(table->Region(), "eu-west-1");
    EXPECT_EQ(gateway->S3Client()->Region(), "eu-west-1");
    EXPECT_EQ(gateway->Credentials(), credentials);
    EXPECT_EQ(gateway->Client(), table);

    // A new user type rebuilds all but the cross-promotion client, which stays for the run.
    auto spotAd = gateway->S3ClientSpoAd();
    gateway->gameUserType = [] { return GameUser::Live; };
    config.Set("cloud_identity_pool", "us-west-2:from-the-deployment");
    gateway->IpAddressManager_OnIpAddressFetched();
    Frames(12);
    EXPECT_NE(gateway->Credentials(), credentials);
    EXPECT_EQ(gateway->Credentials()->PoolId(), "us-west-2:from-the-deployment");
    EXPECT_EQ(gateway->Client()->Region(), "us-west-2");
    EXPECT_EQ(gateway->S3ClientSpoAd(), spotAd);
}

// A credentials' end the game's clock cannot hold is refused and read as none:
// the credentials are kept until the service turns them down.
TEST_F(GatewayOfflineTest, AnExpirationTheClockCannotHoldIsReadAsNone)
{
    for (const char* expiration : { "1e300", "-1e300", "9223372037" }) {
        SCOPED_TRACE(expiration);
        const std::string body = std::string(R"({"IdentityId":"eu-west-1:me","Credentials":{"AccessKeyId":"AK","SecretKey":"SK",)")
            + R"("SessionToken":"ST","Expiration":)" + expiration + "}}";
        int port = 0;
        auto received = test::LoopbackServer::OneAnswer(port, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size())
                                                                  + "\r\nConnection: close\r\n\r\n" + body);
        config.Set("cloud_endpoint", "http://127.0.0.1:" + std::to_string(port));
        settings.Set(setting::IdentityPoolId("eu-west-1:pool"), "eu-west-1:me");
        auto pool = std::make_shared<IdentityPoolCredentials>("eu-west-1:pool", "eu-west-1", transport);
        LogCapture log;
        std::optional<std::string> first, second;
        pool->GetCredentialsAsync([&](std::optional<AwsCredentials> c, std::string) { first = c ? c->accessKeyId : ""; });
        ASSERT_TRUE(PumpUntil([&] { return first.has_value(); }));
        EXPECT_EQ(*first, "AK");
        EXPECT_TRUE(log.Contains("refused the credentials' Expiration", LogLevel::Warning));
        received.get();
        // The one server answered once and is gone: only kept credentials can answer now.
        pool->GetCredentialsAsync([&](std::optional<AwsCredentials> c, std::string) { second = c ? c->accessKeyId : ""; });
        ASSERT_TRUE(PumpUntil([&] { return second.has_value(); }));
        EXPECT_EQ(*second, "AK");
    }
}

} // namespace
} // namespace tessivo
