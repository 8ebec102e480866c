/*
 * Compiles the turns of the templates into bit offsets and a mask of anchors, then answers fit
 * questions by combining that mask with the board's free cells. FittingAnchors does this work;
 * Fits, FittingTurns and SpaceForGiftBlock build on its result, and CellsAt turns an anchor back
 * into cell indices. The table stores pointers to the geometry and the templates, so both must
 * outlive it.
 */
#include "gameplay/rules/ShapeTable.h"

namespace tessivo {

ShapeTable::ShapeTable(const BoardGeometry& geometry, const std::vector<BlockTemplate>& templates)
    : m_geometry(&geometry)
    , m_templates(&templates)
{
    const int stride = geometry.BitStride();
    for (const BlockTemplate& tpl : templates) {
        std::vector<CompiledTurn> turns;
        for (const BlocksRotateStates& state : tpl.rotationDetails) {
            CompiledTurn t;
            t.cellCount = std::min<int>(static_cast<int>(state.piceseDetails.size()), kMaxBlockCells);
            // With a stride of 8, the cell (1,2) sits 1 * 8 + 2 = 10 bits from its anchor.
            for (int k = 0; k < t.cellCount; ++k)
                t.offsets[k] = static_cast<std::int8_t>(state.piceseDetails[k].x * stride + state.piceseDetails[k].y);
            // A bit offset alone could run over the edge of one row into another, so each anchor
            // is tested by row and column, and its bit is set only when every cell lands on the
            // board.
            for (int a = 0; a < geometry.CellCount(); ++a) {
                const CellInfo& anchor = geometry.Cell(a);
                bool inside = true;
                for (int k = 0; k < t.cellCount && inside; ++k)
                    inside = geometry.IndexAt(anchor.rowId + state.piceseDetails[k].x, anchor.colId + state.piceseDetails[k].y) >= 0;
                if (inside)
                    t.anchors |= Mask128(1) << anchor.bit;
            }
            turns.push_back(t);
        }
        m_turns.push_back(std::move(turns));
    }
}

Mask128 ShapeTable::FittingAnchors(const BoardState& board, int templateIndex, int turn) const
{
    const CompiledTurn& t = m_turns[templateIndex][turn];
    if (m_geometry->Kind() == BoardKind::Square)
        return FittingAnchorsOf<std::uint64_t>(t, static_cast<std::uint64_t>(board.FreeMask()));
    return FittingAnchorsOf<Mask128>(t, board.FreeMask());
}

bool ShapeTable::Fits(const BoardState& board, int templateIndex, int turn) const
{
    // A shape without cells fits anywhere.
    if (m_turns[templateIndex][turn].cellCount == 0)
        return true;
    return FittingAnchors(board, templateIndex, turn) != 0;
}

std::uint32_t ShapeTable::FittingTurns(const BoardState& board, int templateIndex) const
{
    std::uint32_t result = 0;
    for (int t = 0; t < TurnCount(templateIndex); ++t)
        if (Fits(board, templateIndex, t))
            result |= 1u << t;
    return result;
}

std::vector<int> ShapeTable::CellsAt(int templateIndex, int turn, int anchorBit) const
{
    const CompiledTurn& t = m_turns[templateIndex][turn];
    std::vector<int> cells;
    // Past this test every offset leads to a board cell, so IndexOfBit is asked only about real
    // ones. Whether the cells are free is not looked at here.
    if (anchorBit < 0 || anchorBit >= 128 || !HasBit(t.anchors, anchorBit))
        return cells;
    for (int k = 0; k < t.cellCount; ++k)
        cells.push_back(m_geometry->IndexOfBit(anchorBit + t.offsets[k]));
    return cells;
}

std::vector<int> ShapeTable::SpaceForGiftBlock(const BoardState& board, int templateIndex, int turn) const
{
    // Bits grow with the first index, then the second: the lowest bit is the
    // first anchor in scan order.
    const Mask128 anchors = FittingAnchors(board, templateIndex, turn);
    if (anchors == 0)
        return {};
    return CellsAt(templateIndex, turn, LowestBit(anchors));
}

} // namespace tessivo
