/*
 * Turns the tournament rows into a sorted, ranked table and derives the rank text, the pinned
 * row's threshold and the travel time from plain numbers. Build does the main work and RankText
 * reuses it. Entries point into the caller's rows, so those must outlive the table.
 */
#include "tournament/scene/LeaderboardTable.h"

#include <algorithm>
#include <cstdlib>

namespace tessivo::LeaderboardTable {

int ScoreOn(const LeaderboardView::Row& row, int tab) { return tab == 0 ? row.Square_BestScore : row.Hexa_BestScore; }

Table Build(const std::vector<LeaderboardView::Row>& rows, int tab, const std::string& ownId, int storedBest)
{
    std::vector<const LeaderboardView::Row*> sorted;
    sorted.reserve(rows.size());
    for (const auto& row : rows)
        sorted.push_back(&row);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [tab](const auto* a, const auto* b) { return ScoreOn(*a, tab) > ScoreOn(*b, tab); });

    const auto holdsBest = [&](const auto* row) { return ScoreOn(*row, tab) == storedBest; };
    const auto first = std::find_if(sorted.begin(), sorted.end(), holdsBest);
    const auto own = std::find_if(sorted.begin(), sorted.end(),
                                  [&](const auto* row) { return holdsBest(row) && row->UniqueId == ownId; });
    // A swap, not a shift: the row that led the tie takes the player's old position. If the
    // player's row does not hold the stored best, nothing moves.
    if (first != sorted.end() && own != sorted.end())
        std::iter_swap(first, own);

    Table table;
    table.entries.reserve(sorted.size());
    int rank = 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        const int score = ScoreOn(*sorted[i], tab);
        // Scores 90, 70, 70, 50 get ranks 1, 2, 2, 4, while places run 1 to 4.
        if (i > 0 && score < table.entries.back().score)
            rank = place;
        const bool mine = !ownId.empty() && sorted[i]->UniqueId == ownId;
        if (mine && table.ownIndex < 0)
            table.ownIndex = static_cast<int>(i);
        table.entries.push_back({ sorted[i], place, rank, score, mine && table.ownIndex == static_cast<int>(i) });
    }
    return table;
}

// Integer division: a height of 1920 gives 17 - 3 = 14.
int BottomPanelThreshold(int viewportHeight) { return viewportHeight / 110 - 3; }

double TravelSeconds(int places)
{
    const int d = std::abs(places);
    if (d < 5)
        return 0.5;
    if (d < 30)
        return d * 0.1;
    // From 30 places on the cap applies throughout: 30 takes 0.65 seconds, while 29 takes 2.9.
    return std::min(d * 0.13, 0.65); // a long way is a quick swoop, not a crawl
}

std::string RankText(const LeaderboardView& view, const std::string& modeName, bool hexaUnlocked, int storedBest)
{
    if (!view.started || !view.fetched)
        return "NA";
    int tab;
    if (modeName == kSquareMode)
        tab = 0;
    else if (modeName == kHexaMode && hexaUnlocked)
        tab = 1;
    else
        return "NA";
    const auto table = Build(view.rows, tab, view.ownId, storedBest); // Own() points into it
    const Entry* own = table.Own();
    return own ? std::to_string(own->rank) : "NA";
}

} // namespace tessivo::LeaderboardTable
