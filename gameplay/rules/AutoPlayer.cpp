#include "gameplay/rules/AutoPlayer.h"

namespace tessivo {

namespace {
int RandomBit(Mask128 m, Random& random)
{
    int n = static_cast<int>(random.Below(static_cast<std::uint32_t>(PopCount(m))));
    while (n-- > 0)
        m &= m - 1;
    return LowestBit(m);
}
} // namespace

bool AutoPlayer::Step(Game& game)
{
    if (game.IsOutOfMoves())
        return false;
    // A patient player: the level-up of a reached goal has played out before the next move.
    game.SetLevelUpRunning(false);
    const ShapeTable& shapes = game.Rules().Shapes();
    const BoardState& board = game.Board();
    const BoardGeometry& g = board.Geometry();

    // Now and then use a power, to keep those paths busy.
    const std::uint32_t roll = m_random.Below(100);
    if (roll < 3 && game.BombPowers() > 0) {
        const Mask128 occupied = board.OccupiedMask();
        if (occupied)
            return game.Bomb(g.IndexOfBit(RandomBit(occupied, m_random))).done;
    }
    if (roll < 10 && game.RotatePowers() > 0) {
        const int slot = static_cast<int>(m_random.Below(3));
        if (!game.Tray()[slot].Empty() && game.Turn(slot) != TurnResult::CannotTurn)
            return true;
    }
    if (roll < 15 && game.Spare().Empty()) {
        const int slot = static_cast<int>(m_random.Below(3));
        if (game.Park(slot))
            return true;
    }

    int slots[4];
    Mask128 anchors[4];
    int count = 0;
    for (int slot = 0; slot <= Game::kSpareSlot; ++slot) {
        const TrayBlock& b = game.BlockAt(slot);
        if (b.Empty())
            continue;
        const Mask128 a = shapes.FittingAnchors(board, b.templateIndex, b.ShownTurn());
        if (a) {
            slots[count] = slot;
            anchors[count++] = a;
        }
    }
    if (count > 0) {
        const int pick = static_cast<int>(m_random.Below(static_cast<std::uint32_t>(count)));
        const int anchor = g.IndexOfBit(RandomBit(anchors[pick], m_random));
        return game.Place(slots[pick], anchor).done;
    }
    // Nothing fits as shown: turn a block towards a turn that does.
    for (int slot = 0; slot < 3; ++slot) {
        if (!game.LastCheck().rotateButtons[slot])
            continue;
        const TurnResult r = game.Turn(slot);
        if (r == TurnResult::Turned || r == TurnResult::TurnedBack)
            return true;
    }
    // The parked block fits only in another turn: bring it back to an empty slot
    // to turn it there, when a turn can be paid for.
    const TrayBlock& spare = game.Spare();
    if (spare.Empty() || !game.LastCheck().spareFits || (game.RotatePowers() <= 0 && spare.noOfRotations <= 0))
        return false;
    for (int slot = 0; slot < 3; ++slot)
        if (game.Unpark(slot))
            return true;
    return false;
}

int AutoPlayer::PlayToEnd(Game& game, int maxSteps)
{
    int steps = 0;
    while (steps < maxSteps && Step(game))
        ++steps;
    return steps;
}

} // namespace tessivo
