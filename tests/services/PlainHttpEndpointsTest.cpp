/*
 * Makes sure that the server time and the remote values are not fetched over plain http from an
 * address that is not loopback. Both are pointed at a listening server through such an address,
 * and both must still answer their callbacks.
 */
#include "core/Config.h"
#include "core/Locator.h"
#include "online/HttpTransport.h"
#include "online/LoopbackServer.h"
#include "services/RemoteConfigSource.h"
#include "services/ServerTime.h"

#include <gtest/gtest.h>

#include <future>

namespace tessivo {
namespace {

// 0.0.0.0 reaches this machine's loopback server, yet is no loopback address:
// a plain-http endpoint set to it must not be asked at all.
TEST(PlainHttpEndpoints, TheServerTimeAndTheRemoteValuesGoPlainOnlyToALoopbackAddress)
{
    test::LoopbackServer server;
    // Keeps what follows the last colon of the server's URL, so the port is the live one and just
    // the host differs.
    const std::string elsewhere = "http://0.0.0.0:" + server.Url().substr(server.Url().rfind(':') + 1);
    HttpTransport transport([](std::function<void()> job) { job(); });
    Config config;
    Locator::Scope scope;
    scope.Provide<Config>(config);

    config.Set(ServerTime::kHostKey, elsewhere);
    std::promise<bool> timeAnswered;
    ServerTime::Fetch(transport, WallClock::TimePoint {}, [&](std::optional<WallClock::TimePoint> time) { timeAnswered.set_value(time.has_value()); });
    auto time = timeAnswered.get_future();
    ASSERT_EQ(time.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(time.get());

    config.Set(DesktopRemoteConfigSource::UrlConfigKey, elsewhere + "/values.json");
    DesktopRemoteConfigSource remote(transport);
    std::promise<RemoteFetch> valuesAnswered;
    // Fetch still returns true here; the refusal arrives through the callback as a Failure.
    ASSERT_TRUE(remote.Fetch([&](RemoteFetch fetch) { valuesAnswered.set_value(std::move(fetch)); }));
    auto values = valuesAnswered.get_future();
    ASSERT_EQ(values.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(values.get().status, RemoteFetch::Status::Failure);

    // The decisive check, made after both answers are in: a failure alone could also follow a
    // request that was sent and badly answered.
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace
} // namespace tessivo
