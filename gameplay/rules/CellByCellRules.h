#pragma once

#include "gameplay/rules/BlockTemplate.h"
#include "gameplay/rules/BoardState.h"
#include "gameplay/rules/ClearingPass.h"

#include <span>
#include <vector>

namespace tessivo {

// The rules walked cell by cell, with group marks and a depth-first search.
// Slow on purpose: the yardstick that the bit-board rules are checked and timed against.
class CellByCellRules {
public:
    static bool CheckForSpaceAvailable(const BoardState& board, const std::vector<PieceAlignment>& piceseDetails);
    static std::vector<bool> CheckSpacesForAllRotationStates(const BoardState& board, const BlockTemplate& block);

    // The group of a start cell: the start, then cells in the order the search finds them.
    static std::vector<int> FindSimilarBlocksInAdjacents(const BoardState& board, int start);
    static ClearOutcome CheckAdjacentsOfPlacedPieces(const BoardState& board, std::span<const int> placedCells);
};

} // namespace tessivo
