/*
 * Runs the friends part against a scripted social network: the friend list with its pictures,
 * incoming requests, and the daily limit on gifts. Platform answers are queued in later and
 * delivered by Run, whereas picture downloads are answered on the spot by pictureOk. Events are
 * copied into fetched and requests, and the network log shows which calls were made. The calendar
 * day comes from today, which a test may change at any point.
 */
#include "profile/ProfileFixture.h"

#include "platform/services/ScriptedServices.h"
#include "services/FacebookFriends.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tessivo::test {
namespace {

// Converts to the offsets of std::tm, which counts years from 1900 and months from 0: Day(2026, 2,
// 10) holds 126, 1 and 10. The weekday and the day of the year stay 0.
std::tm Day(int year, int month, int day)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 15;
    return t;
}

// The idle friends part over a scripted network, pictures answered by the test.
class SocialFriendsTest : public ProfileFixture {
protected:
    void Start(nlohmann::json graph, nlohmann::json appRequest = nlohmann::json::array())
    {
        // The friends object refers to the old platform, so it has to go before that platform is
        // replaced.
        friends.reset();
        sdk = std::make_unique<ScriptedServices>(
            nlohmann::json { { "social", { { "initialized", true }, { "logged_in", true }, { "graph", std::move(graph) },
                                           { "app_request", std::move(appRequest) } } } },
            [this](double, std::function<void()> call) { later.push_back(std::move(call)); });
        friends = std::make_unique<FacebookFriends>(FacebookFriends::Environment {
            *sdk, m_settings, [] { return true; }, [] { return std::string("me"); }, [] { return true; },
            [](const std::string& id) { return "pic/" + id; },
            [this](const std::string& url, const std::string&, std::function<void(bool)> done) {
                downloads.push_back(url);
                // Answers before the download function returns, so a retry can begin inside this
                // very call.
                done(pictureOk(url));
            },
            m_dir, [this] { return today; } });
        connections.Add(FacebookFriends::OnFriendsDataFetched, [this](const std::vector<PlayingFriendsData>& list) { fetched.push_back(list.size()); });
        connections.Add(FacebookFriends::OnApprequestListReceived, [this](const std::vector<AppRequestsData>& list) { requests = list; });
    }
    void TearDown() override
    {
        connections.Clear();
        friends.reset();
        ProfileFixture::TearDown();
    }
    void Run()
    {
        // A call may queue further ones, which would upset a loop over the same vector. The batch
        // is therefore moved out first, and the outer loop repeats until nothing new has arrived.
        while (!later.empty()) {
            auto now = std::move(later);
            later.clear();
            for (auto& call : now)
                call();
        }
    }
    std::string Graphs() const
    {
        std::string list;
        for (const auto& c : sdk->calls())
            if (c.request == "graph")
                list += (list.empty() ? "" : ",") + c.detail;
        return list;
    }
    // Wraps the list under "data", the shape the graph answers have here, as the only entry of a
    // script.
    static nlohmann::json Answer(nlohmann::json data) { return { { { "answer", { { "data", std::move(data) } } } } }; }

    std::unique_ptr<ScriptedServices> sdk;
    std::unique_ptr<FacebookFriends> friends;
    std::vector<std::function<void()>> later;
    std::function<bool(const std::string&)> pictureOk = [](const std::string&) { return true; };
    std::vector<std::string> downloads;
    std::vector<std::size_t> fetched;
    std::vector<AppRequestsData> requests;
    std::tm today = Day(2026, 2, 10);
    Connections connections;
};

TEST_F(SocialFriendsTest, AFriendIsListedOnceAndAPictureThatKeepsFailingIsGivenUp)
{
    Start({ { "GET /me/friends", Answer({ { { "id", "a" }, { "name", "Ann" } }, { { "id", "b" }, { "name", "Bo" } },
                                          { { "id", "a" }, { "name", "Ann" } } }) } });
    pictureOk = [](const std::string& url) { return url != "pic/b"; };
    friends->GetPlayingFriendsList();
    Run();
    ASSERT_EQ(friends->lstPlayingFriendsData().size(), 2u);
    EXPECT_TRUE(friends->lstPlayingFriendsData()[0].HasImage);
    EXPECT_FALSE(friends->lstPlayingFriendsData()[1].HasImage);
    // The picture of a succeeds at once and is asked for once. The one of b fails three times,
    // after which b stays listed without an image.
    EXPECT_EQ(downloads, (std::vector<std::string> { "pic/a", "pic/b", "pic/b", "pic/b" })) << "b given up after three";
    // Two friends listed: a second reading only tells the list again.
    friends->GetPlayingFriendsList();
    Run();
    EXPECT_EQ(Graphs(), "GET /me/friends");
    EXPECT_EQ(fetched, (std::vector<std::size_t> { 2, 2 }));
}

TEST_F(SocialFriendsTest, AnInvitationAndADuplicateAreDeletedNotListed)
{
    auto request = [](const char* id, const char* from, const char* data) {
        return nlohmann::json { { "id", id }, { "from", { { "id", from }, { "name", "Ann" } } }, { "data", data } };
    };
    Start({ { "GET /me/apprequests", Answer({ request("r1", "a", "send_coins"), request("r2", "a", "send_coins"),
                                              request("r3", "b", "invite"), request("r1", "a", "send_coins"),
                                              request("r4", "a", "ask_coins") }) } });
    friends->GetAppRequestData();
    Run();
    // r2 repeats both the sender and the kind of r1, and r3 is an invitation, so these are
    // deleted. The second r1 is merely skipped, since deleting that id would remove the request
    // that is listed. r4 has the same sender but another kind, so it stays.
    EXPECT_EQ(Graphs(), "GET /me/apprequests,DELETE /r2,DELETE /r3");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].request_id, "r1");
    EXPECT_EQ(requests[1].request_id, "r4");
}

TEST_F(SocialFriendsTest, AGiftWaitsForTheNextCalendarDayAndAnAskIsCountedApart)
{
    Start({ { "GET /me/friends", Answer({ { { "id", "a" }, { "name", "Ann" } } }) } },
          { { { "request", "q1" }, { "to", { "a" } } } });
    friends->GetPlayingFriendsList();
    Run();
    bool sent = false;
    friends->SendAppRequest("Coins", "Here you go", "send_coins", "a", [&](bool ok, const std::vector<std::string>& to) {
        // Both parts count: the send has to succeed and the answer has to name exactly the friend
        // asked for.
        sent = ok && to == std::vector<std::string> { "a" };
    });
    Run();
    EXPECT_TRUE(sent);
    EXPECT_FALSE(friends->lstPlayingFriendsData()[0].CanSendCoins);
    EXPECT_TRUE(friends->lstPlayingFriendsData()[0].CanRequestCoins);
    // The gift was stamped 2026-02-10 and no case sends another. The full date decides: 2027-01-01
    // is later although its month and day are smaller, and 2026-01-20 is earlier although its day
    // is larger.
    const struct {
        std::tm day;
        bool allowed;
    } days[] = {
        { Day(2026, 2, 10), false }, // later the same day
        { Day(2026, 2, 11), true },
        { Day(2027, 1, 1), true },
        { Day(2026, 1, 20), false }, // the clock set back: a later day in an earlier month does not allow
    };
    for (const auto& d : days) {
        today = d.day;
        EXPECT_EQ(friends->MaySend("me", "a", "send_coins"), d.allowed) << d.day.tm_mon + 1 << "/" << d.day.tm_mday;
        // Asking is tracked by its own kind of data, so the gift sent that day does not hold it
        // back.
        EXPECT_TRUE(friends->MaySend("me", "a", "ask_coins"));
    }
    // A stamp that does not read never blocks.
    friends->ResetFbData();
    // The unnamed stream is closed at the end of this statement, so the record is completely
    // written before MaySend is called.
    std::ofstream(PathOf("FacebookData.xml"))
        << R"(<FacebookData><FBReqData MeId="me" FbId="a" Data="send_coins" TimeStamp="soon"/></FacebookData>)";
    EXPECT_TRUE(friends->MaySend("me", "a", "send_coins"));
}

} // namespace
} // namespace tessivo::test
