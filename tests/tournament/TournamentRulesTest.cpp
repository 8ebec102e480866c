/*
 * Checks the tournament logic with plain values: rows and the current time are passed in, so no
 * clock, server or scene is involved. Stored rows become structs, whose time texts decide which
 * tournament runs and whether it can be joined. Reward texts become a table that is then looked up
 * by rank, and leaderboard rows become the player's final ranks. Most tests walk a table of cases
 * and go on after a failure. The only state carried between cases is the captured log, which the
 * reward test clears each time.
 */
#include "core/LogCapture.h"
#include "tournament/TournamentRules.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

namespace R = TournamentRules;
using json = nlohmann::json;

// For times known to be well formed: value() throws on an unreadable one, so a typing error in a
// test shows up at once.
R::TimePoint At(const std::string& text) { return R::ParseTime(text).value(); }

TEST(TournamentRulesTest, RowsTakeTheirDefaultsAndUnreadableNumbers)
{
    // Each attribute wraps its value in an object keyed by type, and numbers arrive as text under
    // "N". Attributes without a field, like "Other", are ignored.
    const auto full = R::ReadTournament({ { "Tournament_Id", { { "S", "t1" } } }, { "StartTime", { { "S", "2025-01-01 00:00:00" } } },
                                          { "SlotLimit", { { "N", "50" } } }, { "UserCount", { { "N", "7" } } },
                                          { "UserLimit", { { "N", "300" } } }, { "Other", { { "S", "x" } } } });
    EXPECT_EQ(full.TournamentId, "t1");
    EXPECT_EQ(full.StartTime, "2025-01-01 00:00:00");
    EXPECT_EQ(full.EndTime, "");
    EXPECT_EQ(full.SlotLimit, 50);
    EXPECT_EQ(full.UserCount, 7);
    EXPECT_EQ(full.UserLimit, 300);

    const auto bare = R::ReadTournament(json::object());
    EXPECT_EQ(bare.SlotLimit, 100);
    EXPECT_EQ(bare.UserLimit, 0); // no limit given: nobody joins
    // An unreadable number falls back to the same value as a missing one. "1.5" gives 0 and not 1,
    // so the whole text must be an integer, not just its beginning.
    const auto broken = R::ReadTournament({ { "SlotLimit", { { "N", "many" } } }, { "UserCount", { { "N", "1.5" } } } });
    EXPECT_EQ(broken.SlotLimit, 100);
    EXPECT_EQ(broken.UserCount, 0);

    // Here missing and unreadable differ: without the attribute the avatar is 1, with an
    // unreadable number it is 0.
    const auto absentAvatar = R::ReadLeaderboardRow({ { "Unique_Id", { { "S", "me" } } }, { "Square_BestScore", { { "N", "40" } } } });
    EXPECT_EQ(absentAvatar.AvtarId, 1);
    EXPECT_EQ(absentAvatar.Square_BestScore, 40);
    EXPECT_EQ(R::ReadLeaderboardRow({ { "AvtarId", { { "N", "x" } } } }).AvtarId, 0);

    // A later row's values replace an earlier one's.
    const auto slot = R::FoldSlotRows({ { { "SlotNo", { { "N", "2" } } }, { "IsClaim", { { "N", "0" } } } },
                                        { { "IsClaim", { { "N", "1" } } }, { "UserName", { { "S", "Ann" } } } } });
    // The second row has no SlotNo, so the 2 from the first row stays.
    EXPECT_EQ(slot.SlotNo, 2);
    EXPECT_EQ(slot.IsClaim, 1);
    EXPECT_EQ(slot.UserName, "Ann");
}

TEST(TournamentRulesTest, TimesReadOnlyInTheirOneForm)
{
    // The 900 milliseconds are cut off; rounding would give 07:06:00.
    EXPECT_EQ(R::FormatTime(At("2025-03-09 07:05:59") + std::chrono::milliseconds(900)), "2025-03-09 07:05:59");
    // The date must exist in the calendar, the hour must stay below 24, and neither another
    // separator nor a trailing character is accepted.
    for (const char* bad : { "", "2025-02-30 00:00:00", "2025-01-01T00:00:00", "2025-01-01 24:00:00", "2025-01-01 00:00:00Z", "soon" })
        EXPECT_FALSE(R::ParseTime(bad)) << bad;
    // Ten minutes are 600 seconds, and now is already half a second in. Fractions are kept here,
    // unlike in the formatted text.
    EXPECT_DOUBLE_EQ(R::SecondsUntil("2025-01-01 00:10:00", At("2025-01-01 00:00:00") + std::chrono::milliseconds(500)).value(), 599.5);
}

TEST(TournamentRulesTest, TheFirstRunningTournamentCountsBothEnds)
{
    auto t = [](const char* id, const char* start, const char* end) { return Tournamentdata { id, start, end }; };
    // The broken row ends at the last instant tested, yet nothing is running then: a row with an
    // unreadable time is passed over. The last two rows overlap, and the one that starts later is
    // delivered first.
    const std::vector<Tournamentdata> rows { t("past", "2025-01-01 00:00:00", "2025-01-01 11:59:59"),
                                             t("broken", "noon", "2025-01-02 00:00:00"),
                                             t("first", "2025-01-01 12:00:00", "2025-01-01 13:00:00"),
                                             t("second", "2025-01-01 11:00:00", "2025-01-01 14:00:00") };
    // The expected value is the index into the rows, so 2 means "first" and 3 means "second".
    struct Case {
        const char* now;
        std::optional<std::size_t> running;
    } cases[] = {
        { "2025-01-01 12:00:00", 2 },     // starts this very second
        { "2025-01-01 13:00:00", 2 },     // ends this very second
        { "2025-01-01 13:00:01", 3 },     // only the second one still runs
        { "2025-01-01 11:59:59", 0 },     // the first in delivery order wins
        { "2025-01-02 00:00:00", std::nullopt },
    };
    // The added 700 milliseconds show that whole seconds are compared: a tournament ending at
    // 13:00:00 still runs at 13:00:00.7.
    for (const auto& c : cases)
        EXPECT_EQ(R::RunningTournament(rows, At(c.now) + std::chrono::milliseconds(700)), c.running) << c.now;
}

TEST(TournamentRulesTest, JoiningNeedsTimeAndRoom)
{
    const auto now = At("2025-01-01 12:00:00");
    // Joining needs more than 600 seconds to the end, so 600 is Closing and 601 is Open. It also
    // needs a count below the limit: 9 of 10 is Open, 10 of 10 is Full.
    struct Case {
        const char* end;
        int count, limit;
        R::JoinCheck check;
    } cases[] = {
        { "2025-01-01 12:10:00", 0, 10, R::JoinCheck::Closing }, // exactly ten minutes left
        { "2025-01-01 12:10:01", 0, 10, R::JoinCheck::Open },
        { "2025-01-01 13:00:00", 10, 10, R::JoinCheck::Full },
        { "2025-01-01 13:00:00", 0, 0, R::JoinCheck::Full }, // a row without a limit
        { "2025-01-01 13:00:00", 9, 10, R::JoinCheck::Open },
        { "later", 0, 10, R::JoinCheck::BadTime },
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::CheckJoin({ "t", "2025-01-01 00:00:00", c.end, 100, c.count, c.limit }, now), c.check) << c.end << " " << c.count;
}

TEST(TournamentRulesTest, SlotsFillInBlocksOfTheSlotLimit)
{
    // The slot is the count before joining divided by the limit, plus one: 99 / 100 gives 0 + 1 =
    // 1, and 250 / 100 gives 2 + 1 = 3. A limit of 0 must not be divided by and gives slot 1, as
    // does a negative count.
    struct Case {
        int before, limit, slot;
    } cases[] = { { 0, 100, 1 }, { 99, 100, 1 }, { 100, 100, 2 }, { 250, 100, 3 }, { 7, 0, 1 }, { 500, 0, 1 }, { -3, 100, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(R::SlotNumber(c.before, c.limit), c.slot) << c.before << "/" << c.limit;
}

TEST(TournamentRulesTest, DisplayNameFallsBackFromAMissingNickname)
{
    EXPECT_EQ(R::DisplayName("Bea", "user-7"), "Bea");
    // "NA" stands for a missing nickname just as the empty text does.
    EXPECT_EQ(R::DisplayName("NA", "user-7"), "user-7");
    EXPECT_EQ(R::DisplayName("", "user-7"), "user-7");
}

TEST(TournamentRulesTest, RewardTextsByPositionWithMalformedItemsSkipped)
{
    LogCapture log;
    // The expected numbers are rank, coins, block changes and rotates. The rank is the place in
    // the comma list, so "7_coin-20" is rank 1, and the kind is matched without regard to case.
    struct Case {
        const char* text;
        std::vector<RewardType> rewards;
        bool logged;
    } cases[] = {
        { "1_Coin-500,2_Coin-300,3_Coin-100,4_Coin-50", { { 1, 500 }, { 2, 300 }, { 3, 100 }, { 4, 50 } }, false },
        { "1_Coin-500;BlockChange-2,2_Coin-300", { { 1, 500, 2 }, { 2, 300 } }, false },
        { "7_coin-20", { { 1, 20 } }, false },                  // the number before "_" is not read
        { "", { { 1 } }, false },                               // one rank, no reward
        { "1_Coin-500;Undo-3", { { 1, 500, 0, 3 } }, false },   // rotate powers
        { "1_Coin-5-9;COIN-7", { { 1, 7 } }, false },           // a later item of a kind replaces; a second "-" ends the value
        { "1_Coin-abc;BlockChange-2", { { 1, 0, 2 } }, true },  // not a number: that item only
        { "Coin-500,2_Coin-300", { { 1 }, { 2, 300 } }, true }, // a first item without "_" keeps its rank empty
        { "1_Coin-500;2_BlockChange-1", { { 1, 500 } }, true }, // a further item with "_"
        { "1_Coin500", { { 1 } }, true },                       // no value at all
        { "1_Gem-5", { { 1 } }, false },                        // of no known kind: ignored
    };
    for (const auto& c : cases) {
        // Without this a message logged by an earlier case would count for the later ones.
        log.Clear();
        EXPECT_EQ(R::ParseRewards(c.text), c.rewards) << c.text;
        EXPECT_EQ(log.Contains("not of the form"), c.logged) << c.text;
    }
}

TEST(TournamentRulesTest, RanksPastTheTableTakeTheFourthEntryElseTheLast)
{
    // The table has five entries. Rank 5 is listed and gets its own 40, while rank 9 gets the
    // fourth entry's 50 and not the last one's 40.
    const auto four = R::ParseRewards("1_Coin-500,2_Coin-300,3_Coin-100,4_Coin-50,5_Coin-40");
    EXPECT_EQ(R::RewardForRank(four, 5)->CoinValue, 40);
    EXPECT_EQ(R::RewardForRank(four, 9)->CoinValue, 50);
    const auto two = R::ParseRewards("1_Coin-500,2_Coin-300");
    EXPECT_EQ(R::RewardForRank(two, 7)->CoinValue, 300);
    EXPECT_EQ(R::RewardForRank({}, 1), nullptr);
    // Ranks start at 1, so 0 finds nothing even in a filled table.
    EXPECT_EQ(R::RewardForRank(two, 0), nullptr);
}

TEST(TournamentRulesTest, TheFinalRankIsTheOwnRowsCompetitionRank)
{
    auto row = [](const char* id, int square, int hexa) { return LeaderboardData { id, id, square, hexa }; };
    const std::vector<LeaderboardData> board { row("a", 900, 0), row("b", 700, 10), row("me", 700, 0), row("c", 500, 30) };
    // The rank is one more than the number of rows with a higher score. Only 900 beats 700, so
    // both rows with 700 are second.
    EXPECT_EQ(R::CompetitionRank(board, "me", false), 2);
    EXPECT_EQ(R::CompetitionRank(board, "b", false), 2);
    EXPECT_EQ(R::CompetitionRank(board, "me", true), std::nullopt); // a zero score earns no rank
    EXPECT_EQ(R::CompetitionRank(board, "ghost", false), std::nullopt);
    EXPECT_EQ(R::FinalRanking(board, "b"), (std::vector<TournamentRankDetails> { { "Classic", 2 }, { "ClassicFun", 2 } }));
    EXPECT_TRUE(R::FinalRanking(board, "ghost").empty());

    // Eleventh on the square board, third on the hexagonal one.
    std::vector<LeaderboardData> full;
    // All ten rows beat 5 on the square board, which makes the player eleventh, and that board is
    // left out of the result. On the hexagonal one only 99 and 60 are above 50, hence third.
    for (int i = 0; i < 10; ++i)
        full.push_back(row(("p" + std::to_string(i)).c_str(), 1000 + i, i == 0 ? 99 : 0));
    full.push_back(row("me", 5, 50));
    full.push_back(row("q", 1, 60));
    EXPECT_EQ(R::FinalRanking(full, "me"), (std::vector<TournamentRankDetails> { { "ClassicFun", 3 } }));
}

TEST(TournamentRulesTest, CountdownPartsAndTheirThreeForms)
{
    using F = R::CountdownForm;
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. English switches to days above 86400
    // seconds and drops the seconds; otherwise the hours run on, to 25 here and to 100 for 360000.
    // The uneven spacing and the trailing spaces are part of the expected texts.
    struct Case {
        double left;
        bool english;
        const char *event, *controller, *label;
    } cases[] = {
        { 3725, true, "01h 02m 05s", "01h 02m 05s", "01h02m05s" },
        { 3725, false, "01 : 02 : 05", "01 : 02 : 05", "01 : 02 : 05" },
        { 86400, true, "24h 00m 00s", "24h 00m 00s", "24h00m00s" }, // a whole day is under a day
        { 86400.5, true, "01d 00h 00m ", "01d00H 00M ", "01d 00h 00m" },
        { 90061, true, "01d 01h 01m ", "01d01H 01M ", "01d 01h 01m" },
        { 90061, false, "25 : 01 : 01", "25 : 01 : 01", "25 : 01 : 01" },
        { 360000, false, "100 : 00 : 00", "100 : 00 : 00", "100 : 00 : 00" },
        { 599.9, true, "00h 09m 59s", "00h 09m 59s", "00h09m59s" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::FormatCountdown(c.left, F::Event, c.english), c.event) << c.left;
        EXPECT_EQ(R::FormatCountdown(c.left, F::ControllerLabel, c.english), c.controller) << c.left;
        EXPECT_EQ(R::FormatCountdown(c.left, F::Label, c.english), c.label) << c.left;
    }
}

} // namespace
} // namespace tessivo
