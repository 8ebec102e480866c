/*
 * Checks how the leaderboard table sorts, ranks and places rows, using hand-built rows and neither
 * a scene nor a gateway. The ordering tests pass rows to Build and flatten the result with Ids and
 * Ranks, so order and shared ranks compare as plain lists. Build's second argument picks the score
 * to sort by, and the last two give the player's id and stored best. The final test goes through a
 * whole LeaderboardView instead, where the view's flags also decide the text.
 */
#include "tournament/scene/LeaderboardTable.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using Row = LeaderboardView::Row;

// The second score stays 0 in all rows, so the order on board 0 depends only on the given score
// and, for ties, on the order of the list.
std::vector<Row> Square(std::initializer_list<std::pair<const char*, int>> scores)
{
    std::vector<Row> rows;
    for (const auto& [id, score] : scores)
        rows.push_back({ id, std::string("name-") + id, score, 0, 1 });
    return rows;
}

std::vector<std::string> Ids(const LeaderboardTable::Table& t)
{
    std::vector<std::string> ids;
    for (const auto& e : t.entries)
        ids.push_back(e.row->UniqueId);
    return ids;
}

std::vector<int> Ranks(const LeaderboardTable::Table& t)
{
    std::vector<int> ranks;
    for (const auto& e : t.entries)
        ranks.push_back(e.rank);
    return ranks;
}

TEST(LeaderboardTableTest, EqualScoresShareTheRankOfTheFirstAndTheNextScoreTakesItsPlace)
{
    // 80 comes fourth, after two rows that share rank 2, so its rank is 4 and not 3. No row has
    // the id "x", which gives an ownIndex of -1.
    const auto rows = Square({ { "d", 80 }, { "a", 100 }, { "b", 90 }, { "c", 90 } });
    const auto t = LeaderboardTable::Build(rows, 0, "x", 0);
    EXPECT_EQ(Ids(t), (std::vector<std::string> { "a", "b", "c", "d" }));
    EXPECT_EQ(Ranks(t), (std::vector<int> { 1, 2, 2, 4 }));
    EXPECT_EQ(t.ownIndex, -1);
}

// The player listed after a rival of the same score shows first, when the stored best is that score.
TEST(LeaderboardTableTest, ThePlayerHeadsTheirTieOnlyWhenTheStoredBestMatches)
{
    const auto rows = Square({ { "a", 100 }, { "rival", 90 }, { "me", 90 }, { "d", 80 } });
    const auto moved = LeaderboardTable::Build(rows, 0, "me", 90);
    EXPECT_EQ(Ids(moved), (std::vector<std::string> { "a", "me", "rival", "d" }));
    ASSERT_NE(moved.Own(), nullptr);
    // The place counts rows from 1, while the rank is shared by a tie: "me" moves up to the second
    // row and the rival, now third, still has rank 2.
    EXPECT_EQ(moved.Own()->place, 2);
    EXPECT_EQ(moved.Own()->rank, 2);
    EXPECT_EQ(moved.entries[2].rank, 2);

    const auto kept = LeaderboardTable::Build(rows, 0, "me", 70);
    EXPECT_EQ(Ids(kept), (std::vector<std::string> { "a", "rival", "me", "d" }));
    EXPECT_EQ(kept.Own()->place, 3);
    EXPECT_EQ(kept.Own()->rank, 2);
}

TEST(LeaderboardTableTest, TheHexagonalTabOrdersByItsOwnScore)
{
    std::vector<Row> rows { { "a", "A", 10, 5 }, { "b", "B", 5, 10 } };
    EXPECT_EQ(Ids(LeaderboardTable::Build(rows, 1, "", 0)), (std::vector<std::string> { "b", "a" }));
}

TEST(LeaderboardTableTest, PlacesBeyondTheBuiltRowsKeepTheirRealRank)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 150; ++i)
        rows.push_back({ "p" + std::to_string(i), "P", 1000 - i, 0, 1 });
    // Scores fall from 999 to 850, so p120 holds 1000 - 120 = 880; its index counts from 0 and is
    // 119.
    const auto t = LeaderboardTable::Build(rows, 0, "p120", 880);
    ASSERT_NE(t.Own(), nullptr);
    EXPECT_EQ(t.ownIndex, 119);
    EXPECT_EQ(t.Own()->rank, 120);
    EXPECT_EQ(t.Own()->score, 880);
}

TEST(LeaderboardTableTest, TheBottomPanelThresholdAndTravelTimes)
{
    EXPECT_EQ(LeaderboardTable::BottomPanelThreshold(880), 5);
    EXPECT_EQ(LeaderboardTable::BottomPanelThreshold(989), 5);
    EXPECT_EQ(LeaderboardTable::BottomPanelThreshold(990), 6);
    // Expected are 0.1 s a place with a floor of 0.5 s, the sign ignored, and a flat 0.65 s from
    // 30 places on.
    const std::pair<int, double> travel[] = { { 1, 0.5 }, { 4, 0.5 }, { -4, 0.5 }, { 5, 0.5 }, { 9, 0.9 }, { 29, 2.9 }, { 30, 0.65 }, { 99, 0.65 } };
    for (const auto& [places, seconds] : travel)
        EXPECT_DOUBLE_EQ(LeaderboardTable::TravelSeconds(places), seconds) << places;
}

TEST(LeaderboardTableTest, TheRankTextIsTheScreensRankOrNA)
{
    LeaderboardView view;
    view.ownId = "me";
    view.rows = Square({ { "a", 100 }, { "rival", 90 }, { "me", 90 } });
    view.rows[0].Hexa_BestScore = 7;
    EXPECT_EQ(LeaderboardTable::RankText(view, kSquareMode, true, 90), "NA") << "no tournament yet";
    view.started = view.fetched = true;
    // The false flag does not hide the square board; the same flag two lines down turns the
    // hexagonal one to NA.
    EXPECT_EQ(LeaderboardTable::RankText(view, kSquareMode, false, 90), "2");
    EXPECT_EQ(LeaderboardTable::RankText(view, kHexaMode, false, 0), "NA") << "locked board";
    EXPECT_EQ(LeaderboardTable::RankText(view, kHexaMode, true, 0), "2");
    EXPECT_EQ(LeaderboardTable::RankText(view, "", true, 0), "NA");
    view.ownId = "gone";
    EXPECT_EQ(LeaderboardTable::RankText(view, kSquareMode, true, 90), "NA") << "no own row";
}

} // namespace
} // namespace tessivo
