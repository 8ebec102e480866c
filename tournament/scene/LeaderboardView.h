#pragma once

#include "core/Event.h"

#include <string>
#include <vector>

namespace tessivo {

// What the leaderboard and result screens see of the running tournament: a
// small copy that the tournament controller fills, so the screens never touch
// the cloud records themselves.
struct LeaderboardView {
    struct Row {
        std::string UniqueId;
        std::string UserName;
        int Square_BestScore = 0;
        int Hexa_BestScore = 0;
        int AvtarId = 1;
    };
    struct Rank {
        std::string Modename; // "Classic" (square board) or "ClassicFun" (hexagonal board)
        int Rank = 0;
    };
    struct Reward {
        int CoinValue = 0;
        int BlockChangeCount = 0; // bomb powers
        int UndoCount = 0;        // rotate powers
    };

    bool started = false;
    bool fetched = false;
    bool complete = false;
    std::string ownId; // the player's cloud identity, as the rows name it
    std::vector<Row> rows;      // the slot's rows in the controller's order
    std::vector<Rank> ranking;  // the final ranks of a finished tournament
};

inline constexpr const char* kSquareMode = "Classic";
inline constexpr const char* kHexaMode = "ClassicFun";

// The tournament as the screens use it. The app's tournament controller
// answers through it; tests give a recording one.
class LeaderboardSource {
public:
    virtual ~LeaderboardSource() = default;
    virtual LeaderboardView View() const = 0;
    // The reward of a final rank on a board, as the remote tables give it.
    virtual LeaderboardView::Reward RewardFor(const std::string& modeName, int rank) const = 0;
    // Drops the local tournament state and its stored keys.
    virtual void ResetTournamentdata() = 0;
    // Marks the player's slot row claimed.
    virtual void ClaimRewardUpdate() = 0;
};

class RecordingLeaderboardSource : public LeaderboardSource {
public:
    LeaderboardView View() const override { return view; }
    LeaderboardView::Reward RewardFor(const std::string& modeName, int rank) const override
    {
        const auto& table = modeName == kSquareMode ? square : hexa;
        for (const auto& [r, reward] : table)
            if (r == rank)
                return reward;
        return table.size() > 3 ? table[3].second : LeaderboardView::Reward {};
    }
    void ResetTournamentdata() override { ++resets; }
    void ClaimRewardUpdate() override { ++claims; }

    LeaderboardView view;
    // The remote defaults: 500, 300, 100 and 50 coins for ranks 1, 2, 3 and 4 and on.
    std::vector<std::pair<int, LeaderboardView::Reward>> square { { 1, { 500 } }, { 2, { 300 } }, { 3, { 100 } }, { 4, { 50 } } };
    std::vector<std::pair<int, LeaderboardView::Reward>> hexa = square;
    int resets = 0, claims = 0;
};

} // namespace tessivo
