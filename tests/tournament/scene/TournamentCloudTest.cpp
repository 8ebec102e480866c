// The tournament controller against the local table server, through the
// verifying proxy, each test in a namespace of its own with the game's tables.

#include "online/CloudPeers.h"

#include "core/RecordingAppServices.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "services/IpAddressManager.h"
#include "tournament/scene/LeaderboardController.h"
#include "tournament/TournamentRules.h"
#include "tournament/scene/TournamentTimerController.h"

#include <filesystem>

namespace tessivo::test {
namespace {

using nlohmann::json;

class TournamentCloudTest : public CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        TESSIVO_SKIP_WITHOUT_PEERS(peers);
        space = NewNamespace();
        config.Set("cloud_identity_pool", space.pool);
        settings.SetString("UserUniqueId", space.identity);
        dataDir = testing::TempDir() + UniqueName("tournament_");
        std::filesystem::create_directories(dataDir);
        services = std::make_unique<RecordingAppServices>(dataDir);
        m_provided.Provide<AppServices>(*services).Provide<Scene>(scene);
        clock.OnEnable();
        frame = [this](double length) {
            scene.Frame(length);
            MainThreadQueue::Fallback().Drain();
        };
        gateway = NewGateway();
        Start();
    }
    void TearDown() override
    {
        if (peers)
            PumpUntil([this] { return transport.Pending() == 0; }, 10);
        frame = nullptr;
        CloudFixture::TearDown();
        if (!dataDir.empty())
            std::filesystem::remove_all(dataDir);
    }

    // A start of the app: the two controllers, then the gateway's identity event.
    void Start()
    {
        timer = scene.CreateObject("TournamentTimerController")->AddComponent<TournamentTimerController>();
        board = scene.CreateObject("LeaderboardController")->AddComponent<LeaderboardController>();
        if (started)
            board->StartCheckForTournament(); // as the gateway's identity event does at every start
        else
            gateway->callInitOfAwsData();
        started = true;
    }
    void Restart()
    {
        board->Owner().Destroy();
        timer->Owner().Destroy();
        Frames(1);
        Start();
    }
    // Virtual seconds go by, the answers on their way let in as they come.
    void Pass(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (transport.Pending() > 0)
                PumpUntil([this] { return transport.Pending() == 0; }, 20);
        }
    }
    bool Until(const std::function<bool()>& done, double virtualSeconds)
    {
        for (int i = 0; i < static_cast<int>(virtualSeconds * 60); ++i) {
            Pass(1.0 / 60);
            if (done())
                return true;
        }
        return false;
    }

    static json S(const std::string& v) { return { { "S", v } }; }
    static json N(int v) { return { { "N", std::to_string(v) } }; }
    void PutTournament(const std::string& id, const std::string& start, const std::string& end, int count, int limit, int slotLimit,
                       std::size_t padding = 0)
    {
        json item = { { "Tournament_Id", S(id) }, { "StartTime", S(start) }, { "EndTime", S(end) }, { "UserCount", N(count) },
                      { "UserLimit", N(limit) }, { "SlotLimit", N(slotLimit) } };
        if (padding)
            item["Padding"] = S(std::string(padding, 'p'));
        AdminJson("dynamodb", "DynamoDB_20120810.PutItem", { { "TableName", "Tessivo_Tournament" }, { "Item", item } });
    }
    json Tournament(const std::string& id) { return GetItem("Tessivo_Tournament", { { "Tournament_Id", S(id) } }); }
    double Left(const std::string& end) { return TournamentRules::SecondsUntil(end, clock.newServerTime()).value(); }
    std::size_t SlotPuts()
    {
        std::size_t puts = 0;
        for (const auto& entry : Requests("PutItem"))
            puts += entry["table"] == "Tessivo_Tournament_Slot";
        return puts;
    }
    json SlotRow(const std::string& id)
    {
        return GetItem("Tessivo_Tournament_Slot", { { "Unique_Id", S(space.identity) }, { "Tournament_Id", S(id) } });
    }
    void SetRow(const std::string& id, const std::string& name, const json& value)
    {
        AdminJson("dynamodb", "DynamoDB_20120810.UpdateItem",
                  { { "TableName", "Tessivo_Tournament_Slot" },
                    { "Key", { { "Unique_Id", S(space.identity) }, { "Tournament_Id", S(id) } } },
                    { "UpdateExpression", "SET " + name + " = :v" }, { "ExpressionAttributeValues", { { ":v", value } } } });
    }
    // Until the first whole fetch of a joined or re-entered slot.
    void Joined()
    {
        ASSERT_TRUE(Until([this] { return board->IsLeaderBoardFetch(); }, LeaderboardController::kPollFirstSeconds + 2))
            << board->Dump().dump();
    }

    Namespace space;
    std::string dataDir;
    std::unique_ptr<RecordingAppServices> services;
    Scene scene;
    ManualWallClock device { TournamentRules::ParseTime("2025-01-31 08:30:00").value() };
    IpAddressManager clock { device, [this] { return scene.GetClock().RealtimeSinceStartup(); }, [](double, std::function<void()>) {} };
    DesktopAWSManager* gateway = nullptr;
    TournamentTimerController* timer = nullptr;
    LeaderboardController* board = nullptr;
    bool started = false;
};

TEST_F(TournamentCloudTest, AJoinTakesOneCountAndOneRowFromAnyPageOfTheScan)
{
    // The running tournament, then three ended ones big enough that the scan needs a second page: the running
    // one comes on the first page, not the last.
    PutTournament("a-running", "2025-01-31 08:00:00", "2025-01-31 10:30:00", 250, 1000, 100);
    for (const char* id : { "b-old-1", "b-old-2", "b-old-3" })
        PutTournament(id, "2025-01-01 00:00:00", "2025-01-02 00:00:00", 5, 100, 100, 390 * 1000);
    Joined();
    EXPECT_NEAR(timer->TournamentRemainingTime, Left("2025-01-31 10:30:00"), 2);
    EXPECT_GE(Requests("Scan").size(), 2u);
    EXPECT_EQ(board->TournamentId(), "a-running");
    EXPECT_EQ(Tournament("a-running")["UserCount"], N(251));
    const json row = SlotRow("a-running");
    EXPECT_EQ(row["SlotNo"], N(3)); // the 251st player
    EXPECT_EQ(row["Square_BestScore"], N(0));
    EXPECT_EQ(row["IsClaim"], N(0));
    EXPECT_EQ(SlotPuts(), 1u);
    ASSERT_EQ(board->leaderboardDataList().size(), 1u);
    EXPECT_EQ(board->leaderboardDataList()[0].UniqueId, space.identity);

    // A restart finds the row and re-enters it with the countdown from its end; nothing is counted or put again.
    Restart();
    Joined();
    EXPECT_NEAR(timer->TournamentRemainingTime, Left("2025-01-31 10:30:00"), 2);
    EXPECT_EQ(Tournament("a-running")["UserCount"], N(251));
    EXPECT_EQ(SlotPuts(), 1u);
    EXPECT_EQ(board->SlotNumber(), 3);

    // A claimed row is never re-entered.
    SetRow("a-running", "IsClaim", N(1));
    Restart();
    ASSERT_TRUE(Until([this] { return settings.GetInt("IsTournamentRunning", -1) == 0; }, LeaderboardController::kPollFirstSeconds + 2));
    EXPECT_FALSE(board->IsTournamentstart());
}

TEST_F(TournamentCloudTest, AFullTournamentIsRefused)
{
    PutTournament("t1", "2025-01-31 08:00:00", "2025-01-31 10:30:00", 2, 2, 100);
    Pass(LeaderboardController::kPollFirstSeconds + 1);
    EXPECT_FALSE(board->IsTournamentstart());
    EXPECT_EQ(Tournament("t1")["UserCount"], N(2));
    EXPECT_TRUE(SlotRow("t1").is_null());
}

TEST_F(TournamentCloudTest, ALostScoreWriteReachesTheRowAtTheNextRefresh)
{
    PutTournament("t1", "2025-01-31 08:00:00", "2025-01-31 10:30:00", 0, 10, 100);
    Joined();
    Fault("fail", "UpdateItem", "Square_BestScore"); // refused, not applied
    settings.SetInt("Tournament_SqureScore", 300);
    board->UpdateUserBestScoreEntry();
    Pass(1);
    EXPECT_EQ(SlotRow("t1")["Square_BestScore"], N(0));
    Pass(LeaderboardController::kRefreshSeconds + 1);
    EXPECT_EQ(SlotRow("t1")["Square_BestScore"], N(300));
}

TEST_F(TournamentCloudTest, AResetStopsTheRefreshAndAForgottenTournamentGivesWayToTheNext)
{
    PutTournament("t1", "2025-01-31 08:00:00", "2025-01-31 10:30:00", 0, 10, 100);
    Joined();
    board->ResetTournamentdata();
    Pass(LeaderboardController::kRefreshSeconds + 5);
    for (const auto& query : Requests("Query"))
        EXPECT_EQ(query["request"].dump().find("\"N\":\"0\""), std::string::npos) << query.dump();

    // A remembered tournament whose row is gone is forgotten, and the running one found again.
    settings.SetInt("IsTournamentRunning", 1);
    settings.SetString("Tournament_Id", "gone");
    board->CheckTournament();
    ASSERT_TRUE(Until([this] { return board->IsLeaderBoardFetch(); }, 2));
    EXPECT_EQ(board->TournamentId(), "t1");
    EXPECT_EQ(settings.GetString("Tournament_Id"), "t1");
}

TEST_F(TournamentCloudTest, AfterAClaimALaterTournamentIsJoinedWithin100Seconds)
{
    // Joined 10 s in, with 10 min 5 s left; the countdown then closes it and the last fetch ranks.
    PutTournament("t1", "2025-01-31 08:00:00", "2025-01-31 08:40:15", 0, 10, 100);
    Joined();
    ASSERT_TRUE(Until([this] { return board->IsRankinglistFill(); }, 10 * 60 + 10)) << board->Dump().dump();
    EXPECT_TRUE(board->IsTournamentComplete());
    EXPECT_TRUE(board->RankingList().empty()); // a zero score earns no rank
    // The result screens pay, reset and claim.
    board->ResetTournamentdata();
    board->ClaimRewardUpdate();
    Pass(1);
    EXPECT_EQ(SlotRow("t1")["IsClaim"], N(1));
    PutTournament("t2", "2025-01-31 08:00:00", "2025-01-31 12:00:00", 0, 10, 100);
    ASSERT_TRUE(Until([this] { return board->IsTournamentstart(); }, 100));
    EXPECT_EQ(board->TournamentId(), "t2");
}

} // namespace
} // namespace tessivo::test
