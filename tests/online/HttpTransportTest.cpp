#include "LoopbackServer.h"
#include "core/LogCapture.h"
#include "online/HttpTransport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>

namespace tessivo {
namespace {

TEST(PlainHttp, OnlyToThisMachineJudgedByWhereTheConnectionGoes)
{
    const struct {
        const char* url;
        const char* connectTo;
        bool allowed;
    } cases[] = {
        { "http://127.0.0.1:4566/x", "", true },
        { "http://127.8.9.10/", "", true },
        { "http://localhost:80/", "", true },
        { "http://LOCALHOST/", "", true },
        { "http://[::1]:4566/", "", true },
        { "http://cognito-identity.eu-west-1.amazonaws.com/", "127.0.0.1:4566", true },
        { "http://cognito-identity.eu-west-1.amazonaws.com/", "[::1]:4566", true },
        { "http://0.0.0.0:4566/", "", false }, // reaches this machine, but is no loopback address
        { "http://10.0.0.5:4566/", "", false },
        { "http://localhost.example.com/", "", false },
        { "http://127.0.0.1.example.com/", "", false },
        { "http://127.0.0.1@example.com/", "", false },
        { "http://127.1/", "", true }, // read as curl reads it: 127.0.0.1
        { "http://[::ffff:10.0.0.5]/", "", false },
        { "http://127.0.0.1:4566/", "10.0.0.5:4566", false }, // the connection goes elsewhere
        { "http://127.0.0.1:4566/", "10.0.0.5", false },
        { "not a url", "", false },
        { "", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainHttpAllowed(c.url, c.connectTo), c.allowed) << c.url << " via '" << c.connectTo << "'";
}

TEST(HttpTransport, ABodyOverItsLimitStopsAsItArrivesWithALogLine)
{
    std::signal(SIGPIPE, SIG_IGN); // the server may still be writing when the client hangs up
    LogCapture log;
    HttpTransport transport([](std::function<void()> job) { job(); });
    int port = 0;
    // The header promises far more than the limit and the server never ends the body by itself:
    // only the write callback refusing it finishes the transfer.
    const std::string chunk(256 << 10, 'x');
    auto server = test::LoopbackServer::OneAnswer(port, "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" + chunk);
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/big?X-Amz-Signature=secret";
    request.allowPlainHttp = true;
    request.maxBodyBytes = 64 << 10;
    std::promise<HttpResponse> answered;
    transport.Send(request, [&](HttpResponse response) { answered.set_value(std::move(response)); });
    auto got = answered.get_future();
    ASSERT_EQ(got.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const HttpResponse response = got.get();
    EXPECT_FALSE(response.Completed());
    EXPECT_NE(response.error.find("larger than 65536 bytes"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
    server.get();
    EXPECT_TRUE(log.Contains("/big stopped: body larger than 65536 bytes", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("secret"));
}

} // namespace
} // namespace tessivo
