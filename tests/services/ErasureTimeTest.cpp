/*
 * Checks how a server's time is parsed and fetched, and how a data erasure request is dated,
 * stored, cancelled and followed by a social network logout. The parsing cases work on bare
 * strings; the fetch cases send such text through an HTTP exchange, which brings in the request
 * path, the status and the distance from the device clock. The erasure cases pass Unix seconds as
 * text between the static helpers, the consent record and the settings behind it, where a second
 * controller must find the same state again.
 */
#include "core/Config.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/HttpTransport.h"
#include "online/LoopbackServer.h"
#include "services/FacebookManager.h"
#include "services/ServerTime.h"
#include "services/StoredGDPRController.h"

#include <gtest/gtest.h>

#include <future>

namespace tessivo {
namespace {

using namespace std::chrono_literals;
using G = StoredGDPRController;

WallClock::TimePoint At(long long unixSeconds) { return WallClock::TimePoint { std::chrono::seconds(unixSeconds) }; }

TEST(ServerTime, OnlyAWholeAnswerInOneOfItsFormsCounts)
{
    const long long t = 1714558830; // 2024-05-01 10:20:30 UTC
    // The 12-hour form is tested at its edges: 12:00:05 AM is five seconds past midnight,
    // 1714521605, while 10:20:30 PM adds 12 * 3600 seconds to the morning time. Hour 22 reads
    // without a marker, but hour 13 together with PM is refused.
    const struct {
        const char* answer;
        std::optional<long long> read;
    } cases[] = {
        { "2024-05-01 10:20:30", t },
        { "  2024-05-01T10:20:30Z\r\n", t },
        { "2024-05-01T10:20:30.250", t },
        { "5/1/2024 10:20:30 AM", t },
        { "5/1/2024 10:20:30 PM", t + 12 * 3600 },
        { "05/01/2024 12:00:05 AM", 1714521605 },
        { "5/1/2024 22:20:30", t + 12 * 3600 },
        { "5/1", std::nullopt },
        { "2024-05-01", std::nullopt },
        { "2024-05-01 10:20:30 trailing", std::nullopt },
        { "<html><body>2024-05-01 10:20:30</body></html>", std::nullopt },
        { "2024-02-30 10:20:30", std::nullopt },
        { "5/1/2024 13:20:30 PM", std::nullopt },
        { "", std::nullopt },
        { "4052-12-27T10:00:00Z", std::nullopt }, // past the game's clock
        { "12/27/9999 10:00:00 AM", std::nullopt },
        { "1969-12-31 23:59:59", std::nullopt },
        { "0001-01-01 00:00:00", std::nullopt },
        { "2262-04-11 23:47:15", 9223372035 }, // the clock's last whole second
    };
    for (const auto& c : cases) {
        const auto read = ServerTime::Parse(c.answer);
        EXPECT_EQ(read.has_value(), c.read.has_value()) << c.answer;
        // A mismatch in presence is reported above without ending the test, so both optionals are
        // tested before they are dereferenced.
        if (read && c.read) {
            EXPECT_EQ(*read, At(*c.read)) << c.answer;
        }
    }
}

// The page over a real HTTP exchange on the loopback interface: one GET of its
// path; a failed, unreadable or far-off answer gives no time.
TEST(ServerTime, TheFetchAsksThePageAndTakesOnlyAReadableAnswerNearTheDeviceClock)
{
    const long long t = 1714558830; // 2024-05-01 10:20:30 UTC
    const struct {
        const char* what;
        int status;
        const char* body;
        std::optional<long long> time;
    } cases[] = {
        { "the page's answer", 200, "2024-05-01 10:20:30\n", t },
        { "half a date", 200, "5/1", std::nullopt },
        { "a page of HTML", 200, "<html><body>maintenance</body></html>", std::nullopt },
        { "a year off the device clock", 200, "2023-05-01 10:20:30", std::nullopt },
        { "a server error", 500, "2024-05-01 10:20:30", std::nullopt },
    };
    // Runs each job at once on the thread that hands it over, so no queue has to be pumped here;
    // the promise below carries the answer to the waiting test.
    HttpTransport transport([](std::function<void()> job) { job(); });
    Config config;
    Locator::Scope scope;
    scope.Provide<Config>(config);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = c.body;
        int port = 0;
        // Has to come before the host is configured: the call fills in port, and the address is
        // built from it.
        auto request = test::LoopbackServer::OneAnswer(port, "HTTP/1.1 " + std::to_string(c.status) + " X\r\nContent-Length: "
                                                                 + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        config.Set(ServerTime::kHostKey, "http://127.0.0.1:" + std::to_string(port) + "/");
        std::promise<std::optional<WallClock::TimePoint>> answered;
        // The device clock stands 90 seconds ahead of the page's time, a gap that must be
        // accepted. The 2023 answer parses too but lies 366 days back, so only the distance can
        // rule it out.
        ServerTime::Fetch(transport, At(t + 90), [&](std::optional<WallClock::TimePoint> time) { answered.set_value(time); });
        auto got = answered.get_future();
        ASSERT_EQ(got.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const auto time = got.get();
        EXPECT_EQ(time.has_value(), c.time.has_value());
        if (time && c.time) {
            EXPECT_EQ(*time, At(*c.time));
        }
        // Checked for the refused answers as well, which shows that they came from a request for
        // the right path and not from a fetch that never went out.
        const std::string sent = request.get();
        EXPECT_EQ(sent.substr(0, sent.find("\r\n")), std::string("GET ") + ServerTime::kPath + " HTTP/1.1");
    }
}

TEST(ErasureTime, TheMomentIsTheServerDatePlusSevenDaysAt235900AndReadsAsTheFormsSay)
{
    // The time of day drops out: midnight of 2024-05-01 is 1714521600, and seven days plus
    // 23:59:00 add 604800 + 86340 seconds, which gives 1715212740.
    EXPECT_EQ(G::GetDataErasureTimestampServer(At(1714558830)), "1715212740"); // 2024-05-01 10:20:30
    for (long long t : { 1714521605LL, 1714607999LL }) // 00:00:05 and 23:59:59 of the same day
        EXPECT_EQ(G::GetDataErasureTimestampServer(At(t)), "1715212740");
    EXPECT_EQ(G::GetCurrentTimestampServer(At(1714558830)), "1714558830");
    EXPECT_EQ(G::DeleteTimeText(At(1715212740)), "2024-05-08 23:59:00") << "24-hour, not twelve hours early";
    EXPECT_EQ(G::ErasureMomentText("1715212740"), "May 8, 2024 11:59 PM UTC");
    EXPECT_EQ(G::ErasureMomentText("1714521605"), "May 1, 2024 12:00 AM UTC");
    EXPECT_EQ(G::ErasureMomentText("soon"), "");
}

TEST(ErasureTime, ARequestAndItsCancellationStoreEverythingAndTheCancellationLeavesNoTrace)
{
    Settings stored;
    ManualWallClock clock { At(1714558830) };
    G consent(stored, clock);
    // Must be set before SetDeleteReqTime, which takes no stamp of its own and stores the one held
    // in the record.
    consent.UserGDPR_Data.DeleteReqCurretTimeStamp = "1714558830";
    consent.SetDeleteReqTime("1715212740");
    EXPECT_EQ(stored.Get(setting::DataEraseEndDate), "1715212740");
    EXPECT_EQ(stored.Get(setting::DeleteReqStatus), 1);
    EXPECT_EQ(stored.Get(setting::DeleteReqCurrentTimeStamp), "1714558830") << "the request's stamp is stored with it";
    EXPECT_TRUE(consent.IsDeleteRequestInProcess());

    consent.CancelDataDeleteReq("1714558900");
    EXPECT_FALSE(stored.Has(setting::DataEraseEndDate));
    // The fallback of -1 tells a stored 0 from a missing key: the end date is removed, but the
    // status stays in the settings as 0.
    EXPECT_EQ(stored.Find(setting::DeleteReqStatus).value_or(-1), 0);
    EXPECT_EQ(stored.Get(setting::DeleteReqCurrentTimeStamp), "1714558900");
    EXPECT_FALSE(consent.UserGDPR_Data.DeleteReqStatus);
    EXPECT_EQ(consent.UserGDPR_Data.DeleteReqTime, "NULL");
    EXPECT_FALSE(consent.IsDeleteRequestInProcess());

    // A second controller over the same settings stands in for the next run, so what it holds can
    // come only from what was stored.
    G reloaded(stored, clock);
    EXPECT_FALSE(reloaded.UserGDPR_Data.DeleteReqStatus);
    EXPECT_EQ(reloaded.UserGDPR_Data.DeleteReqCurretTimeStamp, "1714558900");
}

TEST(ErasureTime, AfterAWipeTheSocialNetworkLogsOutOnceWhenItIsThere)
{
    Settings stored;
    stored.Set(setting::IsRequiredToLogoutFB, 1);
    G::CheckFacebookLogoutStatus(stored); // no social network yet: it waits
    EXPECT_EQ(stored.Get(setting::IsRequiredToLogoutFB), 1);

    // Declared before the scope that refers to it, so it is destroyed after that scope.
    RecordingFacebookManager social;
    social.loggedIn = true;
    Locator::Scope scope;
    scope.Provide<FacebookManager>(social);
    G::CheckFacebookLogoutStatus(stored);
    // The first call has reset the flag to 0, so this one must not log out again.
    G::CheckFacebookLogoutStatus(stored);
    EXPECT_EQ(social.logouts, 1);
    EXPECT_EQ(stored.Find(setting::IsRequiredToLogoutFB).value_or(-1), 0);
}

} // namespace
} // namespace tessivo
