#pragma once

#include <string>
#include <vector>

namespace tessivo {

// One row of the tournament table.
struct Tournamentdata {
    std::string TournamentId;
    std::string StartTime; // "yyyy-MM-dd HH:mm:ss" on the app clock's scale
    std::string EndTime;
    int SlotLimit = 100;
    int UserCount = 0;
    int UserLimit = 0;
};

// The player's own slot row as read back.
struct TournamentSlotData {
    std::string TournamentId;
    std::string StartTime;
    std::string EndTime;
    int Square_BestScore = 0;
    int Hexa_BestScore = 0;
    int IsClaim = 0; // 0 while unclaimed
    std::string UserName;
    int SlotNo = 0;
};

// One row of a slot's leaderboard.
struct LeaderboardData {
    std::string UniqueId;
    std::string UserName;
    int Square_BestScore = 0;
    int Hexa_BestScore = 0;
    int AvtarId = 1;

    bool operator==(const LeaderboardData&) const = default;
};

// The reward of one rank (1-based).
struct RewardType {
    int Rank = 0;
    int CoinValue = 0;
    int BlockChangeCount = 0; // bomb powers
    int UndoCount = 0;        // rotate powers

    bool operator==(const RewardType&) const = default;
};

// The rank rewards of one mode; Rewards[i] is rank i + 1.
struct TournamentRewardDetail {
    std::string Modename;
    std::vector<RewardType> Rewards;
};

// The player's final rank in one mode.
struct TournamentRankDetails {
    std::string Modename;
    int Rank = 0;

    bool operator==(const TournamentRankDetails&) const = default;
};

// The two boards as the tournament tables name them.
namespace TournamentMode {
inline constexpr const char* Square = "Classic";
inline constexpr const char* Hexa = "ClassicFun";
} // namespace TournamentMode

} // namespace tessivo
