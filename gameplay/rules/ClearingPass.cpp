/*
 * Finds the groups that blast after a placement, using flood fills on bit masks, and carries the
 * blasts out on the board. Finding and applying are separate steps: the search only reads the
 * board, and its outcome can be applied whole or one blast at a time. Bomb areas yield the same
 * kind of blast, so they can be applied in the same way.
 */
#include "gameplay/rules/ClearingPass.h"

namespace tessivo {

namespace {

// Bits selects the mask width and the neighbour shifts. The square board has bits 0 to 63 only, so
// narrowing its masks to 64 bits loses nothing.
template <typename Bits>
ClearOutcome FindGroups(const BoardState& board, std::span<const int> placedCells)
{
    using M = typename Bits::Mask;
    const BoardGeometry& g = board.Geometry();
    const M gifts = static_cast<M>(board.ColourMask(kGiftColour));
    M taken = 0;
    M blastedCells = 0;
    ClearOutcome out;
    for (int cell : placedCells) {
        const int colour = board.Colour(cell);
        const int bit = g.Cell(cell).bit;
        // A cell already taken into an earlier group of this pass starts nothing new.
        if (colour == kEmptyColour || colour == kGiftColour || HasBit(taken, bit))
            continue;
        const M region = static_cast<M>(board.ColourMask(colour));
        M same = BitAt<M>(bit);
        // Each round adds one ring of touching cells of the colour. A row of three started at one
        // end grows twice, and the third round changes nothing and stops.
        for (;;) {
            const M grown = same | (Bits::Dilate(same) & region);
            if (grown == same)
                break;
            same = grown;
        }
        // Starts with the gifts that touch the coloured cells, then spreads through gifts alone.
        // The mask also drops bits that a shift moved onto guard positions.
        M joined = Bits::Dilate(same) & gifts;
        while (joined) {
            const M grown = joined | (Bits::Dilate(joined) & gifts);
            if (grown == joined)
                break;
            joined = grown;
        }
        taken |= same | joined;

        M blast;
        // Two cells with two gifts do nothing, two with three gifts lose just the gifts, and three
        // with one gift lose all four.
        if (PopCount(same) >= 3)
            blast = same | joined;
        else if (PopCount(joined) >= 3)
            blast = joined;
        else
            continue;
        out.blasted = true;
        // A gift shared by two blasting groups goes with the first one only.
        blast &= ~blastedCells;
        // Recorded even when no blast entry is stored, so later groups cannot claim these cells.
        blastedCells |= blast;
        if (blast && out.blastCount < static_cast<int>(out.blasts.size())) {
            Blast& b = out.blasts[out.blastCount++];
            b.ordinary = static_cast<Mask128>(blast & ~gifts);
            b.gifts = static_cast<Mask128>(blast & gifts);
        }
    }
    return out;
}

} // namespace

ClearOutcome ClearingPass::Find(const BoardState& board, std::span<const int> placedCells)
{
    if (board.Geometry().Kind() == BoardKind::Square)
        return FindGroups<SquareBits>(board, placedCells);
    return FindGroups<HexBits>(board, placedCells);
}

void ClearingPass::Apply(BoardState& board, const Blast& blast)
{
    const BoardGeometry& g = board.Geometry();
    // Ordinary cells are simply emptied, while gifts are emptied and stay marked until
    // FinishCollection.
    ForEachBit(blast.ordinary, [&](int bit) { board.SetColour(g.IndexOfBit(bit), kEmptyColour); });
    ForEachBit(blast.gifts, [&](int bit) { board.StartCollection(g.IndexOfBit(bit)); });
}

void ClearingPass::Apply(BoardState& board, const ClearOutcome& outcome)
{
    for (int i = 0; i < outcome.blastCount; ++i)
        Apply(board, outcome.blasts[i]);
}

ClearOutcome ClearingPass::Run(BoardState& board, std::span<const int> placedCells)
{
    // The search covers all placed cells before anything is removed, so one blast cannot break up
    // another group.
    ClearOutcome out = Find(board, placedCells);
    Apply(board, out);
    return out;
}

Blast ClearingPass::BombArea(const BoardState& board, int target)
{
    Blast blast;
    const BoardGeometry& g = board.Geometry();
    // Hidden and empty cells are left out, and no group size is needed. The board changes only
    // when the returned blast is applied.
    for (int cell : g.BombArea(target)) {
        if (!board.IsVisible(cell))
            continue;
        const Mask128 bit = Mask128(1) << g.Cell(cell).bit;
        const int colour = board.Colour(cell);
        if (colour == kGiftColour)
            blast.gifts |= bit;
        else if (colour != kEmptyColour)
            blast.ordinary |= bit;
    }
    return blast;
}

} // namespace tessivo
