/*
 * Tests the tray blocks and the parked block against the free cells and reports what still fits.
 * Run picks the mask width and RunOn does the work. A tray block makes the game playable only in
 * its shown turn, while its other turns can only light the rotate button.
 */
#include "gameplay/rules/MoveCheck.h"

namespace tessivo {

namespace {

template <typename M>
MoveCheckResult RunOn(const ShapeTable& shapes, M freeMask, const std::array<TrayBlock, 3>& tray, const TrayBlock& spare)
{
    MoveCheckResult r;
    bool anyUnplaceable = false;
    for (int slot = 0; slot < 3; ++slot) {
        const TrayBlock& b = tray[slot];
        if (b.Empty())
            continue;
        const int turns = shapes.TurnCount(b.templateIndex);
        bool any = false;
        for (int t = 0; t < turns; ++t) {
            const bool fits = FittingAnchorsOf<M>(shapes.Turn(b.templateIndex, t), freeMask) != 0;
            any |= fits;
            if (t == b.ShownTurn())
                r.fitsShown[slot] = fits;
        }
        // A block that cannot turn shows state 0 and never lights its turn buttons.
        r.rotateButtons[slot] = b.rotationState >= 0 && any;
        r.playable |= r.fitsShown[slot];
        anyUnplaceable |= !r.fitsShown[slot];
    }
    if (!spare.Empty()) {
        // A parked block turns only back in an empty tray slot; with none, only its shown turn can go.
        const bool canComeBack = tray[0].Empty() || tray[1].Empty() || tray[2].Empty();
        // With no empty slot the loop runs once, for the shown turn.
        const int first = canComeBack ? 0 : spare.ShownTurn();
        const int last = canComeBack ? shapes.TurnCount(spare.templateIndex) : first + 1;
        for (int t = first; t < last && !r.spareFits; ++t)
            r.spareFits = FittingAnchorsOf<M>(shapes.Turn(spare.templateIndex, t), freeMask) != 0;
        // Must come before the next line folds spareFits into playable. The hint needs a tray
        // block that does not fit, so an empty tray gives none.
        r.spareHint = r.spareFits && !r.playable && anyUnplaceable;
        r.playable |= r.spareFits;
    }
    return r;
}

} // namespace

MoveCheckResult MoveCheck::Run(const ShapeTable& shapes, const BoardState& board,
                               const std::array<TrayBlock, 3>& tray, const TrayBlock& spare)
{
    // A square board's cells fit in the low 64 bits, so the narrower mask loses nothing.
    if (board.Geometry().Kind() == BoardKind::Square)
        return RunOn<std::uint64_t>(shapes, static_cast<std::uint64_t>(board.FreeMask()), tray, spare);
    return RunOn<Mask128>(shapes, board.FreeMask(), tray, spare);
}

} // namespace tessivo
