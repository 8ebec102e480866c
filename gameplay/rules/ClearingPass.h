#pragma once

#include "gameplay/rules/BoardState.h"

#include <array>
#include <span>

namespace tessivo {

// The cells one blast takes, as board bit masks (iterate with ForEachBit and
// BoardGeometry::IndexOfBit).
struct Blast {
    Mask128 ordinary = 0; // each scores one block score
    Mask128 gifts = 0;    // each goes to a gift bar
    int OrdinaryCount() const { return PopCount(ordinary); }
    int GiftCount() const { return PopCount(gifts); }
};

struct ClearOutcome {
    bool blasted = false; // some group qualified; feeds the multiplier
    int blastCount = 0;
    std::array<Blast, 6> blasts {}; // at most one per placed cell
};

// The clearing pass after a placement: every same-colour group that a placed
// cell starts blasts when it holds 3 or more ordinary cells; gifts join every
// group they touch but never link two cells through themselves; 3 or more gifts
// of a group too small blast alone.
class ClearingPass {
public:
    // Judges the groups with the board as the placement left it; changes nothing.
    static ClearOutcome Find(const BoardState& board, std::span<const int> placedCells);
    // Empties the blasted cells: ordinary ones at once, gifts into collection.
    static void Apply(BoardState& board, const ClearOutcome& outcome);
    static ClearOutcome Run(BoardState& board, std::span<const int> placedCells);

    // What a bomb on target takes: the visible cells of its area, occupied ones only.
    static Blast BombArea(const BoardState& board, int target);
    static void Apply(BoardState& board, const Blast& blast);
};

} // namespace tessivo
