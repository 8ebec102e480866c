#pragma once

#include "tournament/TournamentRecords.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The tournament's rules on plain data: reading the table rows, which
// tournament runs, who may join and where, the rewards, the final ranks and
// the countdown's texts. No engine, no cloud: the controllers feed it.
namespace TournamentRules {

using TableRow = nlohmann::json; // a table row as the gateway delivers it: {"Name": {"S"|"N": "text"}}
using TimePoint = std::chrono::system_clock::time_point;

// A tournament closes to new players this long before its end.
inline constexpr std::chrono::minutes kLastJoin { 10 };
// Ranks past this earn nothing.
inline constexpr int kRankedPlaces = 10;

// "yyyy-MM-dd HH:mm:ss" read as UTC; none for anything else.
std::optional<TimePoint> ParseTime(const std::string& text);
std::string FormatTime(TimePoint time); // cut to whole seconds
// Seconds from now to the text's time, with fractions; none when the text is not a time.
std::optional<double> SecondsUntil(const std::string& text, TimePoint now);

// Rows, with the records' defaults for what is absent; a present number that does
// not parse reads as 0 (the slot limit as 100).
Tournamentdata ReadTournament(const TableRow& row);
LeaderboardData ReadLeaderboardRow(const TableRow& row);
// Later rows' values replace earlier ones.
TournamentSlotData FoldSlotRows(const std::vector<TableRow>& rows);

// The first tournament whose start and end (both inclusive) hold now, cut to
// whole seconds; a row whose times do not read is passed over.
std::optional<std::size_t> RunningTournament(const std::vector<Tournamentdata>& rows, TimePoint now);

enum class JoinCheck { Open, Closing, Full, BadTime };
// Open while more than ten minutes remain and fewer players than the limit have joined.
JoinCheck CheckJoin(const Tournamentdata& tournament, TimePoint now);
// The slot of the player counted as number `before` (0-based) when joining.
int SlotNumber(int before, int slotLimit);

// The display name on a row: the nickname unless it is empty or "NA".
std::string DisplayName(const std::string& nickName, const std::string& userName);

// "1_Coin-500;BlockChange-2,2_Coin-300": entries by rank (position decides,
// not the number before "_"), items by ";". A malformed item is skipped with a
// log line; its entry keeps its rank.
std::vector<RewardType> ParseRewards(const std::string& text);
// A rank past the table takes the fourth entry, else the last; none for an empty table.
const RewardType* RewardForRank(const std::vector<RewardType>& rewards, int rank);

// The own row's competition rank in one mode: 1 plus the rows that scored more.
// None when the own row is missing, scored 0, or ranks past the paid places.
std::optional<int> CompetitionRank(const std::vector<LeaderboardData>& rows, const std::string& ownId, bool hexa);
// Square first, then hexagonal, each only when ranked.
std::vector<TournamentRankDetails> FinalRanking(const std::vector<LeaderboardData>& rows, const std::string& ownId);

// The parts of t seconds left, each written in at least two digits.
struct TimeParts {
    long long days = 0, totalHours = 0, dayHours = 0, minutes = 0, seconds = 0;
};
TimeParts Parts(double secondsLeft);
// Who writes the time left: the event the labels hear, the controller's own
// label, or a label just switched on. Each spells it its own way.
enum class CountdownForm { Event, ControllerLabel, Label };
std::string FormatCountdown(double secondsLeft, CountdownForm form, bool english);

} // namespace TournamentRules
} // namespace tessivo
