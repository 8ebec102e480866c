/*
 * Checks block fit and finds blasting groups by visiting single cells. The fit test tries each
 * free cell as an anchor, while the group search walks neighbours from each placed cell and
 * collects the result as blasts. The board is only read, so all groups of a pass are judged on the
 * same contents.
 */
#include "gameplay/rules/CellByCellRules.h"

#include <algorithm>

namespace tessivo {

// The index test comes first because IndexAt gives -1 where there is no cell.
static bool CheckFreeSlot(const BoardState& board, int cell) { return cell >= 0 && board.IsFree(cell); }

bool CellByCellRules::CheckForSpaceAvailable(const BoardState& board, const std::vector<PieceAlignment>& piceseDetails)
{
    if (piceseDetails.empty())
        return true;
    const BoardGeometry& g = board.Geometry();
    const int n = g.Size();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // The anchor itself must be free, even if the block has no cell at offset (0,0).
            if (!CheckFreeSlot(board, g.IndexAt(i, j)))
                continue;
            int count = 0;
            for (const PieceAlignment& p : piceseDetails) {
                const int x = i + p.x;
                const int y = j + p.y;
                if (x < 0 || y < 0 || x >= n || y >= n)
                    continue; // outside the array: neither counts nor resets
                if (CheckFreeSlot(board, g.IndexAt(x, y)))
                    ++count;
                else
                    count = 0;
            }
            // Skipped and blocked cells both keep the count below the full size. With four cells
            // and the second one blocked, it runs 1, 0, 1, 2 and fails.
            if (count == static_cast<int>(piceseDetails.size()))
                return true;
        }
    }
    return false;
}

std::vector<bool> CellByCellRules::CheckSpacesForAllRotationStates(const BoardState& board, const BlockTemplate& block)
{
    std::vector<bool> fits;
    for (const BlocksRotateStates& state : block.rotationDetails)
        fits.push_back(CheckForSpaceAvailable(board, state.piceseDetails));
    return fits;
}

std::vector<int> CellByCellRules::FindSimilarBlocksInAdjacents(const BoardState& board, int start)
{
    const BoardGeometry& g = board.Geometry();
    // Marks: -1 is not seen, 1 is in the group but not visited, 0 is visited.
    std::vector<int> mark(g.CellCount(), -1);
    std::vector<int> group {start};
    mark[start] = 1;
    // Depth first, as the group search has always run.
    auto visit = [&](auto&& self, int cell) -> void {
        mark[cell] = 0;
        const int colour = board.Colour(cell);
        std::vector<int> candidates;
        for (int n : g.Neighbours(cell)) {
            const int c = board.Colour(n);
            // From a gift only other gifts match, so a group never passes through a gift into
            // ordinary cells. In a row of 3, gift, 3, the far 3 stays out.
            const bool match = c == kGiftColour || (c == colour && c != kEmptyColour);
            if (match && mark[n] == -1)
                candidates.push_back(n);
        }
        // All candidates are marked before the search goes deeper; otherwise a deeper visit could
        // add the same cell a second time.
        for (int n : candidates) {
            group.push_back(n);
            mark[n] = 1;
        }
        for (int n : candidates)
            self(self, n);
    };
    visit(visit, start);
    return group;
}

ClearOutcome CellByCellRules::CheckAdjacentsOfPlacedPieces(const BoardState& board, std::span<const int> placedCells)
{
    const BoardGeometry& g = board.Geometry();
    std::vector<bool> taken(g.CellCount(), false);
    std::vector<bool> blasted(g.CellCount(), false);
    ClearOutcome out;
    for (int cell : placedCells) {
        const int colour = board.Colour(cell);
        if (taken[cell] || colour == kGiftColour || colour == kEmptyColour)
            continue;
        const std::vector<int> group = FindSimilarBlocksInAdjacents(board, cell);
        int ordinary = 0, gifts = 0;
        for (std::size_t k = 0; k < group.size(); ++k) {
            // Other placed cells of this group are skipped later, so one group is not counted
            // twice.
            if (k > 0)
                taken[group[k]] = true;
            (board.Colour(group[k]) == kGiftColour ? gifts : ordinary) += 1;
        }
        // Three ordinary cells blast the whole group. With fewer, three gifts blast alone: one
        // ordinary cell beside three gifts stays on the board.
        if (ordinary < 3 && gifts < 3)
            continue;
        out.blasted = true;
        Blast b;
        for (int c : group) {
            const bool gift = board.Colour(c) == kGiftColour;
            if ((ordinary < 3 && !gift) || blasted[c])
                continue;
            blasted[c] = true;
            (gift ? b.gifts : b.ordinary) |= Mask128(1) << g.Cell(c).bit;
        }
        // A group whose gifts all went with an earlier blast adds no entry, although out.blasted
        // is still set.
        if ((b.gifts || b.ordinary) && out.blastCount < static_cast<int>(out.blasts.size()))
            out.blasts[out.blastCount++] = b;
    }
    return out;
}

} // namespace tessivo
