/*
 * Drives the tournament controller through discovery, joining, re-entry after a restart, score
 * writes, the end, the ranking and the claim, against a recording cloud instead of a server.
 * Scans, queries and inserts wait until the test answers them, while updates are answered on the
 * spot by the function in cloud.answer, which therefore has to be set before the step that
 * triggers the update. The tests read as a dialogue: move the clock, check what was asked, answer
 * it, then check settings, timer and list. AnswerLastScan and AnswerLastQuery speak to the newest
 * request, so the order of answers is part of each test.
 */
#include "TournamentWorld.h"

#include "core/LogCapture.h"

namespace tessivo::test {
namespace {

using Outcome = AWSManager::WriteOutcome;
using json = nlohmann::json;
constexpr const char* kSlots = "Tessivo_Tournament_Slot";
constexpr const char* kTournaments = "Tessivo_Tournament";

// Holds the world under test plus counters for the start and close events. The tests share the
// join sequence through Discover and JoinAs; what a test checks afterwards depends on how far
// these two have already taken the controller.
class LeaderboardControllerTest : public ::testing::Test {
protected:
    // The poll's first step, answered with these tournament pages (the last one complete).
    void Discover(std::vector<std::vector<json>> pages)
    {
        // Starting the check asks nothing by itself. The first scan goes out only after
        // kPollFirstSeconds, so the clock has to move before there is anything to answer.
        w.board->StartCheckForTournament();
        w.Step(LeaderboardController::kPollFirstSeconds);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it, so the
        // first failure reported is the one to read.
        ASSERT_FALSE(w.cloud.scans.empty());
        for (std::size_t i = 0; i < pages.size(); ++i)
            w.AnswerLastScan(pages[i], i + 1 == pages.size());
    }
    // Joins "t1" (ending in an hour) as the player counted `count` before us, up to the first fetch.
    void JoinAs(int count, int limit = 1000)
    {
        // The count update has to return the new count, because the controller derives the slot
        // from it: JoinAs(0) returns 1 and the player lands in slot 1. Updates to other tables
        // succeed with an empty result.
        w.cloud.answer = [count](const RecordingAWSManager::Update& u) {
            if (u.table == kTournaments)
                return AWSManager::WriteResult { Outcome::Done, json { { "UserCount", { { "N", std::to_string(count + 1) } } } }, {} };
            return AWSManager::WriteResult { Outcome::Done, json::object(), {} };
        };
        // The start lies in the past and the end an hour ahead of the test clock, so this
        // tournament counts as running.
        Discover({ { TournamentWorld::Tournament("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", count, limit) } });
        w.AnswerLastQuery({}); // no slot row yet
        ASSERT_EQ(w.cloud.inserts.size(), 1u);
        // Confirming the insert is what enters the tournament and sends the first leaderboard
        // fetch. That fetch is left open, so a test's next AnswerLastQuery supplies the
        // leaderboard rows.
        w.cloud.inserts.back().callback({ Outcome::Done, json::object(), {} });
    }

    TournamentWorld w;
    int starts = 0, closes = 0;
    Connections heard;
    void SetUp() override
    {
        // The connections are kept in a member, so they last as long as the fixture and both
        // counters see the events of the whole test.
        heard.Add(LeaderboardLink::OnTournamentStart, [this] { ++starts; });
        heard.Add(LeaderboardLink::OnTournamentCloseEvent, [this] { ++closes; });
    }
};

// Walks one join from the first scan to the filled list and checks every request on the way. The
// order is scan, slot query, count update, insert, fetch; each may start only when the one before
// has been answered.
TEST_F(LeaderboardControllerTest, AJoinReservesACountThenPutsTheRowInItsSlot)
{
    w.settings.SetInt("Tournament_SqureScore", 800); // a game before the tournament
    w.board->StartCheckForTournament();
    // Half a second short of the first poll nothing may have been asked; the next half second
    // completes the wait and brings exactly one scan.
    w.Step(LeaderboardController::kPollFirstSeconds - 0.5);
    EXPECT_TRUE(w.cloud.scans.empty());
    w.Step(0.5);
    ASSERT_EQ(w.cloud.scans.size(), 1u);
    // The running tournament sits on the first page, not the last: every page is examined, once all are in.
    w.AnswerLastScan({ TournamentWorld::Tournament("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 40, 300) }, false);
    EXPECT_TRUE(w.cloud.queries.empty());
    // Returns 101 although the scanned page says 40. The slot must follow the count the server
    // hands back, since other players may have joined after the scan: 40 + 1 would give slot 1,
    // 101 gives slot 2.
    w.cloud.answer = [](const RecordingAWSManager::Update& u) {
        return AWSManager::WriteResult { Outcome::Done, json { { "UserCount", { { "N", "101" } } } }, {} };
    };
    // The last page holds a tournament that ended in 2024. Picking simply the last one seen would
    // choose it instead of t1.
    w.AnswerLastScan({ TournamentWorld::Tournament("old", "2024-12-01 00:00:00", "2024-12-02 00:00:00", 5, 100) });
    EXPECT_EQ(w.settings.GetString("Tournament_Id"), "t1");
    ASSERT_EQ(w.Reads(kSlots).size(), 1u);
    EXPECT_EQ(w.Reads(kSlots)[0].conditions[0].fieldValue, "me");
    EXPECT_EQ(w.Reads(kSlots)[0].conditions[1].fieldValue, "t1");
    w.AnswerLastQuery({});

    // One conditional ADD whose new count numbers the player: the 101st goes to slot 2.
    const auto counts = w.Updates(kTournaments);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].kind, UpdateExpressionType::ADD);
    EXPECT_EQ(counts[0].values, (std::vector<AttributeField> { { "UserCount", "1", DataType::Number } }));
    ASSERT_EQ(counts[0].options.condition.compare.size(), 1u);
    // The limit of 300 comes from the tournament's own row. Sent as a condition of the update, it
    // lets the server refuse a join that would go over it, even when several players join at the
    // same moment.
    EXPECT_EQ(counts[0].options.condition.compare[0].fieldValue, "300");
    EXPECT_EQ(counts[0].options.condition.compare[0].condition, conditionExpression::LessThen);
    EXPECT_TRUE(counts[0].options.returnNew);
    ASSERT_EQ(w.cloud.inserts.size(), 1u);
    const auto& put = w.cloud.inserts[0];
    // The row is put only if none with this key exists, so a second join cannot wipe scores
    // already stored.
    EXPECT_EQ(put.condition.absent, std::vector<std::string> { "Unique_Id" });
    std::vector<std::string> names;
    for (const auto& f : put.row)
        names.push_back(f.fieldKey);
    // The order of the fields is checked first because the expectations below pick them by
    // position: 4 is Square_BestScore, 6 is SlotNo and 7 is AvtarId.
    EXPECT_EQ(names, (std::vector<std::string> { "Unique_Id", "Tournament_Id", "EndTime", "StartTime", "Square_BestScore", "Hexa_BestScore",
                                                 "SlotNo", "AvtarId", "UserName", "IsClaim" }));
    EXPECT_EQ(put.row[4].fieldValue, "0"); // games before the tournament do not count
    EXPECT_EQ(put.row[6].fieldValue, "2");
    const int avatar = std::stoi(put.row[7].fieldValue);
    EXPECT_TRUE(avatar >= 0 && avatar <= 14);
    // A sent insert is not yet an entry. The player is in only once the callback reports Done.
    EXPECT_FALSE(w.board->IsTournamentstart());
    put.callback({ Outcome::Done, json::object(), {} });

    EXPECT_TRUE(w.board->IsTournamentstart());
    EXPECT_EQ(w.board->SlotNumber(), 2);
    EXPECT_EQ(w.settings.GetInt("IsTournamentRunning"), 1);
    // The default of -1 tells a stored 0 from a missing key: the 800 from before the tournament
    // must have been overwritten, not merely removed.
    EXPECT_EQ(w.settings.GetInt("Tournament_SqureScore", -1), 0);
    EXPECT_EQ(w.settings.GetInt("IsTournamentBadge"), 1);
    EXPECT_TRUE(w.timer->IsTicking());
    EXPECT_NEAR(w.timer->TournamentRemainingTime, 3600 - 10 - 1, 1); // first tick at once
    ASSERT_EQ(w.Fetches().size(), 1u);
    const auto fetch = w.Fetches()[0];
    EXPECT_EQ(*fetch.index, "SlotNo-StartTime-index");
    EXPECT_EQ(fetch.conditions[0].fieldValue, "2");
    EXPECT_EQ(fetch.conditions[1].fieldValue, "2025-01-01 11:00:00");
    // A slot holds 100 players, so one fetch of 100 rows covers it: counts 1 to 100 belong to slot
    // 1, and 101 opens slot 2.
    EXPECT_EQ(fetch.limit, 100);

    w.AnswerLastQuery({ TournamentWorld::Row("me", 0, 0), TournamentWorld::Row("bo", 50, 0) });
    EXPECT_TRUE(w.board->IsLeaderBoardFetch());
    EXPECT_EQ(w.board->leaderboardDataList().size(), 2u);
    EXPECT_EQ(starts, 1);
    // The fetch ends the poll; only the refresh asks again.
    const auto scans = w.cloud.scans.size();
    w.Step(LeaderboardController::kPollSeconds + 1);
    EXPECT_EQ(w.cloud.scans.size(), scans);
}

// Three ways a join can fail to create a row: the server refuses the count, the scan already shows
// a full tournament, or the row exists. The first two leave the player outside and the poll
// running; the third leads into the existing slot.
TEST_F(LeaderboardControllerTest, ARefusedOrClashingJoinDoesNotEnter)
{
    // The count reached the limit meanwhile: no row is put, and the next step scans again.
    w.cloud.answer = [](const RecordingAWSManager::Update&) { return AWSManager::WriteResult { Outcome::ConditionFailed, json::object(), {} }; };
    // The scan shows 1 of 2 places taken, so the controller does try. Only the refused update
    // tells it that the last place has gone.
    Discover({ { TournamentWorld::Tournament("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 1, 2) } });
    w.AnswerLastQuery({});
    EXPECT_TRUE(w.cloud.inserts.empty());
    EXPECT_FALSE(w.board->IsTournamentstart());
    w.Step(LeaderboardController::kPollSeconds);
    EXPECT_EQ(w.cloud.scans.size(), 2u);

    // A full tournament is not even asked.
    const auto asked = w.Updates(kTournaments).size();
    w.AnswerLastScan({ TournamentWorld::Tournament("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 2, 2) });
    w.AnswerLastQuery({});
    EXPECT_EQ(w.Updates(kTournaments).size(), asked);

    // A row that is there already (put by another run) is re-entered, never put over.
    w.cloud.answer = nullptr;
    w.Step(LeaderboardController::kPollSeconds);
    w.cloud.answer = [](const RecordingAWSManager::Update&) {
        return AWSManager::WriteResult { Outcome::Done, json { { "UserCount", { { "N", "1" } } } }, {} };
    };
    w.AnswerLastScan({ TournamentWorld::Tournament("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 0, 2) });
    w.AnswerLastQuery({});
    ASSERT_EQ(w.cloud.inserts.size(), 1u);
    // ConditionFailed on the insert makes the controller query the slot row again. The next answer
    // supplies that row, and the slot and scores are taken from it.
    w.cloud.inserts[0].callback({ Outcome::ConditionFailed, json::object(), {} });
    w.AnswerLastQuery({ TournamentWorld::SlotRow("t1", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 1, 40, 0, 0) });
    EXPECT_TRUE(w.board->IsTournamentstart());
    EXPECT_EQ(w.cloud.inserts.size(), 1u);
}

// Overlapping checks must not each send a scan, or two joins could run side by side and count the
// player twice.
TEST_F(LeaderboardControllerTest, OneDiscoveryStepAtATime)
{
    w.board->CheckTournament();
    w.board->CheckTournament();
    EXPECT_EQ(w.cloud.scans.size(), 1u);
    // One never answered gives way after a while.
    w.Step(61);
    w.board->CheckTournament();
    EXPECT_EQ(w.cloud.scans.size(), 2u);
    // Offline, nothing is asked.
    w.AnswerLastScan({});
    w.cloud.online = false;
    w.board->CheckTournament();
    EXPECT_EQ(w.cloud.scans.size(), 2u);
}

// With a remembered running tournament the controller skips the scan and asks straight for its own
// row. The player was counted at the join, so no further count update may go out.
TEST_F(LeaderboardControllerTest, ARestartReEntersItsSlotByTheRow)
{
    w.settings.SetInt("IsTournamentRunning", 1);
    w.settings.SetString("Tournament_Id", "t1");
    w.settings.SetInt("Tournament_HexaScore", 70);
    w.board->CheckTournament();
    ASSERT_TRUE(w.cloud.scans.empty());
    ASSERT_EQ(w.Reads(kSlots).size(), 1u);
    EXPECT_EQ(w.Reads(kSlots)[0].conditions[1].fieldValue, "t1");
    w.AnswerLastQuery({ TournamentWorld::SlotRow("t1", "2025-01-01 11:00:00", "2025-01-01 12:30:00", 3, 400, 20, 0) });
    EXPECT_TRUE(w.board->IsTournamentstart());
    EXPECT_EQ(w.board->SlotNumber(), 3);
    // The row ends at 12:30 and the clock stands at 12:00, which gives 1800 s, less the one second
    // taken by the immediate first tick.
    EXPECT_NEAR(w.timer->TournamentRemainingTime, 1800 - 1, 0.01);
    // The larger of row and stored best stands on either board.
    EXPECT_EQ(w.settings.GetInt("Tournament_SqureScore"), 400);
    // The row's 400 wins on the square board, where nothing was stored, and the stored 70 beats
    // the row's 20 on the hexa board.
    EXPECT_EQ(w.settings.GetInt("Tournament_HexaScore"), 70);
    EXPECT_EQ(w.Fetches().size(), 1u);
    EXPECT_TRUE(w.Updates(kTournaments).empty());
}

TEST_F(LeaderboardControllerTest, ClaimedOrGoneRowsAreDropped)
{
    // A claimed row resets: nothing remembered, nothing fetched.
    w.settings.SetInt("IsTournamentRunning", 1);
    w.settings.SetString("Tournament_Id", "t1");
    w.board->CheckTournament();
    // The last argument marks the reward as claimed. The tournament would still run for half an
    // hour, but a claimed row must not be entered again.
    w.AnswerLastQuery({ TournamentWorld::SlotRow("t1", "2025-01-01 11:00:00", "2025-01-01 12:30:00", 3, 400, 20, 1) });
    EXPECT_FALSE(w.board->IsTournamentstart());
    EXPECT_EQ(w.settings.GetInt("IsTournamentRunning"), 0);
    EXPECT_FALSE(w.settings.Has("Tournament_Id"));
    EXPECT_TRUE(w.Fetches().empty());

    // A remembered tournament without our row is forgotten and a running one looked for at once.
    w.settings.SetInt("IsTournamentRunning", 1);
    w.settings.SetString("Tournament_Id", "gone");
    w.board->CheckTournament();
    w.AnswerLastQuery({});
    EXPECT_EQ(w.settings.GetInt("IsTournamentRunning"), 0);
    // No Step comes before this, so the scan has to follow directly from the empty answer and not
    // from a poll.
    ASSERT_EQ(w.cloud.scans.size(), 1u);
    w.cloud.answer = [](const RecordingAWSManager::Update&) {
        return AWSManager::WriteResult { Outcome::Done, json { { "UserCount", { { "N", "1" } } } }, {} };
    };
    w.AnswerLastScan({ TournamentWorld::Tournament("next", "2025-01-01 11:00:00", "2025-01-01 13:00:00", 0, 10) });
    w.AnswerLastQuery({});
    EXPECT_EQ(w.cloud.inserts.size(), 1u);
}

// A fetch builds its list aside and swaps it in only when it is complete, succeeded and still
// belongs to the current slot. Otherwise the list shown before stays as it was.
TEST_F(LeaderboardControllerTest, OnlyAWholeFetchForTheSlotHeldReplacesTheList)
{
    JoinAs(0);
    w.AnswerLastQuery({ TournamentWorld::Row("me", 10, 0) });
    ASSERT_EQ(w.board->leaderboardDataList().size(), 1u);

    // A failed fetch, after a page of its own, leaves nothing behind.
    w.board->getLeaderBoardList();
    // The callback is copied so that the test can deliver the pages one by one: first a page that
    // is not the last, then nullopt, which stands for a failure.
    auto failing = w.cloud.queries.back().callback;
    failing(std::vector<json> { TournamentWorld::Row("stray", 5, 5) }, false);
    failing(std::nullopt, true);
    w.board->getLeaderBoardList();
    w.AnswerLastQuery({ TournamentWorld::Row("me", 10, 0), TournamentWorld::Row("bo", 20, 0) });
    // Two rows, not three: the stray row from the failed fetch must not have been carried over
    // into this one.
    ASSERT_EQ(w.board->leaderboardDataList().size(), 2u);
    EXPECT_EQ(w.board->leaderboardDataList()[1].UniqueId, "bo");

    // A fetch that was under way at a reset is outdated; the reset also ends the refresh and the countdown.
    w.board->getLeaderBoardList();
    // Held back until after the reset, to play an answer that arrives late. Taking it would
    // replace the two rows with the single row x.
    auto outdated = w.cloud.queries.back().callback;
    w.board->ResetTournamentdata();
    outdated(std::vector<json> { TournamentWorld::Row("x", 1, 1) }, true);
    EXPECT_EQ(w.board->leaderboardDataList().size(), 2u);
    EXPECT_FALSE(w.board->IsLeaderBoardFetch());
    EXPECT_FALSE(w.timer->IsTicking());
    const auto fetches = w.Fetches().size();
    // Runs past both the end of the tournament and a refresh, so a timer left alive by the reset
    // would show up as another fetch or a close event.
    w.Step(3600 + LeaderboardController::kRefreshSeconds);
    EXPECT_EQ(w.Fetches().size(), fetches); // no slot-0 query, no close
    EXPECT_EQ(closes, 0);
}

// The stored best is the truth for the own row and the server copy only follows it. A write that
// got lost is found at the next refresh by comparing the two.
TEST_F(LeaderboardControllerTest, ScoresReachOnlyTheOwnRowAndHealAtTheRefresh)
{
    JoinAs(0);
    w.AnswerLastQuery({ TournamentWorld::Row("me", 0, 0), TournamentWorld::Row("bo", 20, 0) });
    // Forgets the updates made by the join, so the counts below start from zero.
    w.cloud.updates.clear();

    w.settings.SetInt("Tournament_SqureScore", 30);
    w.board->UpdateUserBestScoreEntry();
    auto slots = w.Updates(kSlots);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].values, (std::vector<AttributeField> { { "Square_BestScore", "30", DataType::Number } }));
    EXPECT_EQ(slots[0].keys, (std::vector<AttributeField> { { "Unique_Id", "me", DataType::String }, { "Tournament_Id", "t1", DataType::String } }));
    ASSERT_EQ(slots[0].options.condition.compare.size(), 1u); // an existing row only
    EXPECT_EQ(slots[0].options.condition.compare[0].fieldName, "Unique_Id");
    w.board->UpdateUserBestScoreEntry(); // nothing grew
    EXPECT_EQ(w.Updates(kSlots).size(), 1u);

    // That write was lost: the refresh finds the server row behind and sends the best again.
    w.Step(LeaderboardController::kRefreshSeconds);
    ASSERT_EQ(w.Fetches().size(), 2u);
    w.AnswerLastQuery({ TournamentWorld::Row("me", 0, 0), TournamentWorld::Row("bo", 20, 0) });
    slots = w.Updates(kSlots);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1].values, (std::vector<AttributeField> { { "Square_BestScore", "30", DataType::Number } }));
    // The server still said 0, yet the list shows 30: the own row is raised to the stored best
    // before it is shown.
    EXPECT_EQ(w.board->leaderboardDataList()[0].Square_BestScore, 30);

    // Name and avatar go the same way; an avatar picture without a number sends 1.
    w.board->UdateUsername("Cleo");
    w.board->UpdateAvtarId();
    slots = w.Updates(kSlots);
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[2].values, (std::vector<AttributeField> { { "UserName", "Cleo", DataType::String } }));
    EXPECT_EQ(slots[3].values, (std::vector<AttributeField> { { "AvtarId", "1", DataType::Number } }));
    EXPECT_EQ(w.board->leaderboardDataList()[0].UserName, "Cleo");
    for (const auto& u : slots)
        EXPECT_FALSE(u.options.condition.compare.empty());

    // An empty list is logged, not written.
    LogCapture log;
    LeaderboardController::Preset empty;
    empty.tournamentId = "t1";
    w.board->ApplyPreset(empty);
    w.board->UpdateUserBestScoreEntry();
    EXPECT_TRUE(log.Contains("leaderboardDataList list empty", LogLevel::Error));
}

TEST_F(LeaderboardControllerTest, TheEndRanksByTheServerRows)
{
    JoinAs(0);
    w.AnswerLastQuery({ TournamentWorld::Row("a", 900, 0), TournamentWorld::Row("me", 700, 0), TournamentWorld::Row("b", 700, 0),
                        TournamentWorld::Row("c", 500, 0) });
    w.settings.SetInt("Tournament_SqureScore", 700);
    // Shortens the countdown to two seconds instead of stepping through the hour. Reaching zero
    // closes the tournament and sends one more fetch, which is the one answered below.
    w.timer->TournamentRemainingTime = 2;
    w.Step(2);
    EXPECT_TRUE(w.board->IsTournamentComplete());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.timer->IsTicking());
    // A higher game after the end raises the stored best but not the rank.
    w.settings.SetInt("Tournament_SqureScore", 2000);
    w.board->UpdateUserBestScoreEntry();
    EXPECT_TRUE(w.Updates(kSlots).empty());
    w.AnswerLastQuery({ TournamentWorld::Row("a", 900, 0), TournamentWorld::Row("me", 700, 0), TournamentWorld::Row("b", 700, 0),
                        TournamentWorld::Row("c", 500, 0) });
    EXPECT_TRUE(w.board->IsRankinglistFill());
    // One score, 900, lies above 700, and the tie with b costs nothing, so the rank is 2. No entry
    // appears for the hexa board, where the player scored 0.
    EXPECT_EQ(w.board->RankingList(), (std::vector<TournamentRankDetails> { { "Classic", 2 } }));
    EXPECT_EQ(starts, 1); // the completing fetch raises no start

    // The claim marks the row and looks for the next tournament 10 s on.
    w.board->ResetTournamentdata();
    // The claim comes after the reset and must still address t1, so the reset may not take away
    // the id the claim needs.
    w.board->ClaimRewardUpdate();
    const auto claims = w.Updates(kSlots);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].values, (std::vector<AttributeField> { { "IsClaim", "1", DataType::Number } }));
    EXPECT_EQ(claims[0].keys[1].fieldValue, "t1");
    const auto scans = w.cloud.scans.size();
    // Two waits follow each other: the pause after the claim, then the usual delay before the
    // first scan of a new poll.
    w.Step(LeaderboardController::kRecheckAfterClaimSeconds + LeaderboardController::kPollFirstSeconds);
    EXPECT_EQ(w.cloud.scans.size(), scans + 1);
}

TEST_F(LeaderboardControllerTest, AReEntryAfterTheEndRanksOnlyWhileARewardIsDue)
{
    // The remembered tournament ended at 11:00, an hour before the test clock. Without a reward
    // due there is nothing left to show, so no ranking is fetched.
    w.settings.SetInt("IsTournamentRunning", 1);
    w.settings.SetString("Tournament_Id", "t1");
    w.board->CheckTournament();
    w.AnswerLastQuery({ TournamentWorld::SlotRow("t1", "2025-01-01 10:00:00", "2025-01-01 11:00:00", 1, 40, 0, 0) });
    EXPECT_FALSE(w.board->IsTournamentComplete());
    EXPECT_TRUE(w.Fetches().empty());

    w.settings.SetInt("IsRewardAvailabe", 1);
    // Waits long enough for an unanswered earlier step to give way, so that it cannot hold back
    // the second check.
    w.Step(61);
    w.board->CheckTournament();
    w.AnswerLastQuery({ TournamentWorld::SlotRow("t1", "2025-01-01 10:00:00", "2025-01-01 11:00:00", 1, 40, 0, 0) });
    EXPECT_TRUE(w.board->IsTournamentComplete());
    ASSERT_EQ(w.Fetches().size(), 1u);
    w.AnswerLastQuery({ TournamentWorld::Row("me", 40, 0), TournamentWorld::Row("bo", 50, 30) });
    // 40 against 50 gives rank 2 on the square board. On the hexa board the player has 0, so no
    // rank is listed there although bo scored 30.
    EXPECT_EQ(w.board->RankingList(), (std::vector<TournamentRankDetails> { { "Classic", 2 } }));
}

TEST_F(LeaderboardControllerTest, ASyncDropsTheTournamentAndLooksAgain)
{
    JoinAs(0);
    w.AnswerLastQuery({ TournamentWorld::Row("me", 0, 0) });
    const auto scans = w.cloud.scans.size();
    // Closes the tournament well before its end. Listeners still hear exactly one close event, and
    // a new search starts after its own delay.
    w.board->TournamentCloseFromSync();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.board->IsTournamentstart());
    EXPECT_EQ(w.settings.GetInt("IsTournamentRunning"), 0);
    w.Step(LeaderboardController::kCheckAfterSyncSeconds);
    EXPECT_EQ(w.cloud.scans.size(), scans + 1);
}

TEST_F(LeaderboardControllerTest, RewardsComeFromTheRemoteTextsOnce)
{
    w.board->RewardListFill();
    ASSERT_EQ(w.board->RewardDetailsList().size(), 2u);
    EXPECT_EQ(w.board->RewardDetailsList()[0].Modename, "Classic");
    EXPECT_EQ(w.board->RewardFor("ClassicFun", 1)->CoinValue, 500);
    EXPECT_EQ(w.board->RewardFor("Classic", 9)->CoinValue, 50);
    // A mode without rewards yields null, so a caller has to check the result before reading
    // CoinValue.
    EXPECT_EQ(w.board->RewardFor("Other", 1), nullptr);
}

} // namespace
} // namespace tessivo::test
