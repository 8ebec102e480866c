#pragma once

#include "tournament/scene/LeaderboardView.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The leaderboard's ordering and ranks, with no engine types.
namespace LeaderboardTable {

inline constexpr int kBuiltRows = 100;

struct Entry {
    const LeaderboardView::Row* row = nullptr;
    int place = 0; // 1-based position in the sorted list
    int rank = 0;  // competition rank: equal scores share the rank of the first of them
    int score = 0;
    bool own = false;
};

struct Table {
    std::vector<Entry> entries; // the whole slot, sorted; the screen builds the first kBuiltRows
    int ownIndex = -1;          // 0-based index of the player's row, -1 when missing
    const Entry* Own() const { return ownIndex < 0 ? nullptr : &entries[ownIndex]; }
};

// The score of a row on a tab: 0 the square board, 1 the hexagonal board.
int ScoreOn(const LeaderboardView::Row& row, int tab);

// Sorted by the tab's score, highest first and stable; the player's row moves
// to the front of the rows sharing their stored best, so a tie never shows
// them behind someone who merely came first in the table.
Table Build(const std::vector<LeaderboardView::Row>& rows, int tab, const std::string& ownId, int storedBest);

// The own row at this 0-based index or later sits below the viewport and gets the pinned copy.
int BottomPanelThreshold(int viewportHeight);

// How long the own row travels for a move of this many places.
double TravelSeconds(int places);

// The rank text of a board for the player: the leaderboard's competition rank,
// or "NA" with no joined and fetched tournament, a locked hexagonal board or no own row.
std::string RankText(const LeaderboardView& view, const std::string& modeName, bool hexaUnlocked, int storedBest);

} // namespace LeaderboardTable

} // namespace tessivo
