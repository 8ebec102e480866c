/*
 * Turns the text cells of table rows into tournament records and works out from them which
 * tournament runs, who may join, what a rank earns and how the time left is written. The readers
 * at the top accept a missing or odd cell and fall back to defaults, so the rules below work on
 * complete records. Times stay text in the records and are parsed at each use, so a rule has its
 * own answer for a time that does not read. The functions keep no state; the current time is
 * handed in by the caller.
 */
#include "tournament/TournamentRules.h"

#include "core/CalendarTime.h"
#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tessivo::TournamentRules {

namespace {

// The pointer leads into the row, so it is good only while the row lives unchanged. The check for
// an object comes first because a row of another kind has no names to look up.
const TableRow* Cell(const TableRow& row, const char* name)
{
    if (!row.is_object())
        return nullptr;
    auto it = row.find(name);
    return it == row.end() ? nullptr : &*it;
}

// Numbers arrive as text too: {"N": "5"} gives "5", while {"N": 5} gives nothing because the value
// is not a string. "S" is tried before "N".
std::optional<std::string> Text(const TableRow& row, const char* name)
{
    const TableRow* cell = Cell(row, name);
    if (!cell || !cell->is_object())
        return std::nullopt;
    for (const char* kind : { "S", "N" })
        if (auto it = cell->find(kind); it != cell->end() && it->is_string())
            return it->get<std::string>();
    return std::nullopt;
}

// The whole text has to be the number: "12a" stops early and is refused, and so are " 12", "+12"
// and a value too large for int. "-5" is read as -5.
std::optional<int> Whole(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Absent: the fallback; present but not a whole number: unreadable.
int Number(const TableRow& row, const char* name, int fallback, int unreadable = 0)
{
    auto text = Text(row, name);
    if (!text)
        return fallback;
    return Whole(*text).value_or(unreadable);
}

// An absent cell leaves the target as it was, which lets FoldSlotRows keep values from earlier
// rows. A cell that is there but empty does overwrite it.
void TakeText(const TableRow& row, const char* name, std::string& into)
{
    if (auto text = Text(row, name))
        into = *text;
}

// Only a present cell writes. One that is no whole number writes 0, so it replaces an earlier
// value as well.
void TakeNumber(const TableRow& row, const char* name, int& into)
{
    if (Text(row, name))
        into = Number(row, name, 0);
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Empty parts are kept and there is at least one part, even for an empty text: "a,,b" gives three.
// ParseRewards counts on this, since the position of an entry is its rank.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

// One item onto its reward; false when it is not of the form.
bool ApplyItem(const std::string& item, bool first, RewardType& reward)
{
    std::string kind = item;
    const std::size_t underscore = kind.find('_');
    // Only the first item of an entry carries the rank prefix: "1_Coin-500" becomes "Coin-500". A
    // first item without "_" or a later one with it is refused.
    if (first) {
        if (underscore == std::string::npos)
            return false;
        kind = kind.substr(underscore + 1);
    } else if (underscore != std::string::npos) {
        return false;
    }
    const std::size_t dash = kind.find('-');
    if (dash == std::string::npos)
        return false;
    std::string valueText = kind.substr(dash + 1);
    // Anything after a second dash is cut off: "Coin-500-x" gives 500. "Coin--5" leaves an empty
    // text and is refused.
    valueText = valueText.substr(0, valueText.find('-'));
    const auto value = Whole(valueText);
    if (!value || *value < 0)
        return false;
    const std::string name = Upper(kind.substr(0, dash));
    // Matches part of the name in any case, so "Coins-5" counts as coins. The value is set, not
    // added: with "1_Coin-5;Coin-7" the reward is 7.
    if (name.find("COIN") != std::string::npos)
        reward.CoinValue = *value;
    else if (name.find("BLOCKCHANGE") != std::string::npos)
        reward.BlockChangeCount = *value;
    else if (name.find("UNDO") != std::string::npos)
        reward.UndoCount = *value;
    else
        Log::Info("Tournament rewards: item '", item, "' is of no known kind");
    // An item of unknown kind has the right form, so it counts as applied and the caller does not
    // log it a second time.
    return true;
}

int Score(const LeaderboardData& row, bool hexa) { return hexa ? row.Hexa_BestScore : row.Square_BestScore; }

} // namespace

std::optional<TimePoint> ParseTime(const std::string& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // Both the length and the count from %n have to be 19: "2024-1-05 10:00:00" is too short, and
    // text left over after the seconds is refused. %n is not among the six fields sscanf reports.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return std::nullopt;
    std::string why;
    // The pattern lets a month of 13 through; the calendar check refuses it and puts the reason in
    // why.
    auto time = CalendarTime::Utc(y, mo, d, h, mi, s, why);
    if (!time)
        Log::Warning("tournament: refused the time \"", text, "\": ", why);
    return time;
}

std::string FormatTime(TimePoint time)
{
    // floor rounds towards the past also for times before 1970, so the time of day left after
    // taking off the days is never negative.
    const auto whole = std::chrono::floor<std::chrono::seconds>(time);
    const auto days = std::chrono::floor<std::chrono::days>(whole);
    const std::chrono::year_month_day day { days };
    const std::chrono::hh_mm_ss clock { whole - days };
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return out;
}

// The result is negative once the time has passed.
std::optional<double> SecondsUntil(const std::string& text, TimePoint now)
{
    auto time = ParseTime(text);
    if (!time)
        return std::nullopt;
    return std::chrono::duration<double>(*time - now).count();
}

Tournamentdata ReadTournament(const TableRow& row)
{
    Tournamentdata t;
    TakeText(row, "Tournament_Id", t.TournamentId);
    TakeText(row, "StartTime", t.StartTime);
    TakeText(row, "EndTime", t.EndTime);
    // Both fallbacks are 100, so neither an absent nor an unreadable limit reaches SlotNumber as
    // 0.
    t.SlotLimit = Number(row, "SlotLimit", 100, 100);
    t.UserCount = Number(row, "UserCount", 0);
    t.UserLimit = Number(row, "UserLimit", 0);
    return t;
}

LeaderboardData ReadLeaderboardRow(const TableRow& row)
{
    LeaderboardData d;
    TakeText(row, "Unique_Id", d.UniqueId);
    TakeText(row, "UserName", d.UserName);
    d.Square_BestScore = Number(row, "Square_BestScore", 0);
    d.Hexa_BestScore = Number(row, "Hexa_BestScore", 0);
    d.AvtarId = Number(row, "AvtarId", 1);
    return d;
}

// Builds one record out of partial rows: a row with SlotNo 3 followed by a row with only IsClaim 1
// gives both values. A column found in no row keeps the record's default.
TournamentSlotData FoldSlotRows(const std::vector<TableRow>& rows)
{
    TournamentSlotData slot;
    for (const auto& row : rows) {
        TakeText(row, "Tournament_Id", slot.TournamentId);
        TakeText(row, "StartTime", slot.StartTime);
        TakeText(row, "EndTime", slot.EndTime);
        TakeText(row, "UserName", slot.UserName);
        TakeNumber(row, "Square_BestScore", slot.Square_BestScore);
        TakeNumber(row, "Hexa_BestScore", slot.Hexa_BestScore);
        TakeNumber(row, "IsClaim", slot.IsClaim);
        TakeNumber(row, "SlotNo", slot.SlotNo);
    }
    return slot;
}

std::optional<std::size_t> RunningTournament(const std::vector<Tournamentdata>& rows, TimePoint now)
{
    // Cutting now to the second keeps the whole last second inside: with an end of 12:00:00,
    // 12:00:00.7 still counts as running.
    const auto second = std::chrono::floor<std::chrono::seconds>(now);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto start = ParseTime(rows[i].StartTime);
        const auto end = ParseTime(rows[i].EndTime);
        if (!start || !end) {
            Log::Warning("Tournament '", rows[i].TournamentId, "': start or end is not a time, passed over");
            continue;
        }
        if (*start <= second && second <= *end)
            return i;
    }
    return std::nullopt;
}

JoinCheck CheckJoin(const Tournamentdata& tournament, TimePoint now)
{
    const auto end = ParseTime(tournament.EndTime);
    if (!end)
        return JoinCheck::BadTime;
    // Checked before the player count, so a tournament that is both full and about to end reports
    // Closing. Exactly ten minutes left is already Closing.
    if (*end - now <= kLastJoin)
        return JoinCheck::Closing;
    if (tournament.UserCount >= tournament.UserLimit)
        return JoinCheck::Full;
    return JoinCheck::Open;
}

int SlotNumber(int before, int slotLimit)
{
    // Keeps a limit of 0 out of the division below. With a limit of 100, a before of 99 gives slot
    // 1 and 100 gives slot 2.
    if (before <= 0 || slotLimit <= 0)
        return 1;
    return before / slotLimit + 1;
}

std::string DisplayName(const std::string& nickName, const std::string& userName)
{
    return nickName.empty() || nickName == "NA" ? userName : nickName;
}

std::vector<RewardType> ParseRewards(const std::string& text)
{
    std::vector<RewardType> rewards;
    const auto entries = Split(text, ',');
    for (std::size_t j = 0; j < entries.size(); ++j) {
        RewardType reward;
        reward.Rank = static_cast<int>(j) + 1;
        const auto items = Split(entries[j], ';');
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An empty text splits into one empty entry, which would be logged as malformed
            // without this check. An empty entry among others is logged and keeps its rank with
            // nothing earned.
            if (entries.size() == 1 && entries[j].empty())
                break; // no rewards at all: one rank that earns nothing
            if (!ApplyItem(items[i], i == 0, reward))
                Log::Warning("Tournament rewards: item '", items[i], "' of rank ", reward.Rank, " is not of the form, skipped");
        }
        rewards.push_back(reward);
    }
    return rewards;
}

const RewardType* RewardForRank(const std::vector<RewardType>& rewards, int rank)
{
    if (rewards.empty() || rank < 1)
        return nullptr;
    if (rank <= static_cast<int>(rewards.size()))
        return &rewards[rank - 1];
    // With six entries rank 9 takes the fourth; with three it takes the third. The pointer leads
    // into the caller's table and lasts only as long as that table does.
    return rewards.size() >= 4 ? &rewards[3] : &rewards.back();
}

std::optional<int> CompetitionRank(const std::vector<LeaderboardData>& rows, const std::string& ownId, bool hexa)
{
    auto own = std::find_if(rows.begin(), rows.end(), [&](const LeaderboardData& row) { return row.UniqueId == ownId; });
    // An empty id would match a row read without one, so it counts as no player. The test against
    // end() has to stand before Score reads the row.
    if (ownId.empty() || own == rows.end() || Score(*own, hexa) <= 0)
        return std::nullopt;
    const int score = Score(*own, hexa);
    // Equal scores share a rank: 90, 70, 70, 50 rank as 1, 2, 2, 4. The order of the rows does not
    // matter.
    const int rank = 1 + static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const LeaderboardData& row) { return Score(row, hexa) > score; }));
    if (rank > kRankedPlaces)
        return std::nullopt;
    return rank;
}

std::vector<TournamentRankDetails> FinalRanking(const std::vector<LeaderboardData>& rows, const std::string& ownId)
{
    std::vector<TournamentRankDetails> ranks;
    if (auto rank = CompetitionRank(rows, ownId, false))
        ranks.push_back({ TournamentMode::Square, *rank });
    if (auto rank = CompetitionRank(rows, ownId, true))
        ranks.push_back({ TournamentMode::Hexa, *rank });
    return ranks;
}

TimeParts Parts(double secondsLeft)
{
    // A time already past counts as zero. For 93784.5 seconds the parts are 1 day, 26 hours in
    // total, 2 hours within the day, 3 minutes and 4 seconds.
    const double t = std::max(0.0, secondsLeft);
    const auto whole = static_cast<long long>(t);
    TimeParts parts;
    parts.days = static_cast<long long>(t / 86400.0);
    parts.totalHours = whole / 3600;
    parts.dayHours = parts.totalHours - (whole / 86400) * 24;
    const auto inHour = static_cast<long long>(std::fmod(t, 3600.0));
    parts.minutes = inHour / 60;
    parts.seconds = inHour % 60;
    return parts;
}

std::string FormatCountdown(double secondsLeft, CountdownForm form, bool english)
{
    const TimeParts p = Parts(secondsLeft);
    auto two = [](long long n) {
        char out[24];
        std::snprintf(out, sizeof out, "%02lld", n);
        return std::string(out);
    };
    // Other languages get no unit letters and no days, whatever the form: 93784.5 seconds reads
    // "26 : 03 : 04".
    if (!english)
        return two(p.totalHours) + " : " + two(p.minutes) + " : " + two(p.seconds);
    // Strictly more than a day: exactly 86400 seconds still reads as 24 hours with minutes and
    // seconds. Above that the seconds give way to the days.
    const bool overDay = secondsLeft > 86400.0;
    switch (form) {
    case CountdownForm::Event:
        return overDay ? two(p.days) + "d " + two(p.dayHours) + "h " + two(p.minutes) + "m "
                       : two(p.totalHours) + "h " + two(p.minutes) + "m " + two(p.seconds) + "s";
    case CountdownForm::ControllerLabel:
        return overDay ? two(p.days) + "d" + two(p.dayHours) + "H " + two(p.minutes) + "M "
                       : two(p.totalHours) + "h " + two(p.minutes) + "m " + two(p.seconds) + "s";
    case CountdownForm::Label:
        return overDay ? two(p.days) + "d " + two(p.dayHours) + "h " + two(p.minutes) + "m"
                       : two(p.totalHours) + "h" + two(p.minutes) + "m" + two(p.seconds) + "s";
    }
    return {};
}

} // namespace TournamentRules
