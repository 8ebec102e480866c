#pragma once

#include "gameplay/rules/BlockTemplate.h"
#include "gameplay/rules/BoardState.h"

#include <cstdint>
#include <vector>

namespace tessivo {

// One turn of one template, compiled for a board: bit offsets of its cells from
// the anchor and the anchors at which every cell lands on a board cell.
struct CompiledTurn {
    std::int8_t offsets[kMaxBlockCells] {};
    int cellCount = 0;
    Mask128 anchors = 0; // anchors whose whole shape lies on the board
};

// Every turn of every template, compiled once per board so that fit tests are a
// handful of shifts and ANDs.
class ShapeTable {
public:
    ShapeTable(const BoardGeometry& geometry, const std::vector<BlockTemplate>& templates);

    const BoardGeometry& Geometry() const { return *m_geometry; }
    int TemplateCount() const { return static_cast<int>(m_turns.size()); }
    int TurnCount(int templateIndex) const { return static_cast<int>(m_turns[templateIndex].size()); }
    const CompiledTurn& Turn(int templateIndex, int turn) const { return m_turns[templateIndex][turn]; }
    const std::vector<BlockTemplate>& Templates() const { return *m_templates; }

    // Anchor bits at which the turn fits on the free cells of the board.
    Mask128 FittingAnchors(const BoardState& board, int templateIndex, int turn) const;
    bool Fits(const BoardState& board, int templateIndex, int turn) const;
    // One bit per turn: bit t set when turn t fits somewhere.
    std::uint32_t FittingTurns(const BoardState& board, int templateIndex) const;

    // Board cells covered at an anchor bit, in cell order; empty when the shape leaves the board.
    std::vector<int> CellsAt(int templateIndex, int turn, int anchorBit) const;
    // Cells of the first anchor (board order) where the turn fits on free,
    // visible cells; empty when it fits nowhere. Used by the gift help.
    std::vector<int> SpaceForGiftBlock(const BoardState& board, int templateIndex, int turn) const;

private:
    const BoardGeometry* m_geometry;
    const std::vector<BlockTemplate>* m_templates;
    std::vector<std::vector<CompiledTurn>> m_turns;
};

// Kernels on a mask of the board's own width (64 bits for the square board).
template <typename M>
inline M FittingAnchorsOf(const CompiledTurn& t, M freeMask)
{
    M a = static_cast<M>(t.anchors);
    for (int k = 0; k < t.cellCount; ++k)
        a &= ShiftBy(freeMask, t.offsets[k]);
    return a;
}

} // namespace tessivo
