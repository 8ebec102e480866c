/*
 * Checks which moves are left on boards that are full but for a few chosen cells. The fixture
 * keeps one board, three tray slots and a spare; a test changes them and runs the check again on
 * the state as it stands. Tray blocks are judged in the turn they show and the spare in any turn.
 * The answer covers both whether play goes on and which hints and turn buttons to show.
 */
#include "gameplay/rules/MoveCheck.h"

#include "gameplay/TestSupport.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::CellAt;
using test::Rules;

// The cell count is read from the template so that it cannot disagree with the shape; a turn of -1
// marks a block that cannot turn.
TrayBlock Block(const Rulebook& rules, int templateIndex, int turn)
{
    TrayBlock b;
    b.templateIndex = templateIndex;
    b.cellCount = rules.Library().Templates()[templateIndex].CellCount();
    b.rotationState = turn;
    return b;
}

class MoveCheckSquare : public ::testing::Test {
protected:
    // Must stay declared before the board, because members are initialised in order of declaration
    // and the board takes its geometry from here.
    const Rulebook& rules = Rules(BoardKind::Square);
    BoardState board {rules.Geometry()};
    std::array<TrayBlock, 3> tray {};
    TrayBlock spare {};
    MoveCheckResult Check() { return MoveCheck::Run(rules.Shapes(), board, tray, spare); }
};

TEST_F(MoveCheckSquare, BlocksThatCannotTurnAndOneCellSparesMustReallyFit)
{
    test::FillAll(board, 1);
    tray[0] = Block(rules, 4, -1); // the 2x2 square cannot turn
    spare = Block(rules, 0, -1);   // one cell
    const MoveCheckResult full = Check();
    EXPECT_FALSE(full.playable) << "a full board ends the game";
    EXPECT_FALSE(full.spareFits);

    // A single hole takes the one-cell spare but not the 2x2 square, so the game is playable
    // through the spare alone.
    board.SetColour(CellAt(board, 3, 3), kEmptyColour);
    const MoveCheckResult oneHole = Check();
    EXPECT_TRUE(oneHole.spareFits);
    EXPECT_TRUE(oneHole.playable);
    EXPECT_TRUE(oneHole.spareHint) << "only the parked block can move";
    EXPECT_FALSE(oneHole.fitsShown[0]);
    EXPECT_FALSE(oneHole.rotateButtons[0]);
}

TEST_F(MoveCheckSquare, TrayBlocksCountOnlyInTheTurnTheyShow)
{
    // Leave a free vertical pair only: the domino fits when stood up.
    test::FillAll(board, 1);
    board.SetColour(CellAt(board, 2, 2), kEmptyColour);
    board.SetColour(CellAt(board, 3, 2), kEmptyColour);
    tray[1] = Block(rules, 1, 0); // horizontal
    MoveCheckResult r = Check();
    // A fit that needs a turn first lights the turn button but does not make the position
    // playable.
    EXPECT_FALSE(r.playable);
    EXPECT_TRUE(r.rotateButtons[1]) << "turning would help";
    tray[1].rotationState = 1;
    r = Check();
    EXPECT_TRUE(r.playable);
    EXPECT_TRUE(r.fitsShown[1]);
}

TEST_F(MoveCheckSquare, BlastedGiftsStillInFlightCountAsFree)
{
    test::FillAll(board, 1);
    board.SetColour(CellAt(board, 5, 5), kGiftColour);
    // The rest of the board is full, so the one-cell block can be playable only through this cell.
    board.StartCollection(CellAt(board, 5, 5));
    tray[2] = Block(rules, 0, -1);
    EXPECT_TRUE(Check().playable);
}

TEST(MoveCheck, SpareCountsInAnyTurnOnTheHexBoard)
{
    const Rulebook& rules = Rules(BoardKind::Hexa);
    BoardState board(rules.Geometry());
    test::FillAll(board, 2);
    // A free pair along a column: the pair template fits only in its first turn.
    board.SetColour(CellAt(board, 4, 4), kEmptyColour);
    board.SetColour(CellAt(board, 4, 5), kEmptyColour);
    std::array<TrayBlock, 3> tray {};
    // The spare is parked in turn 2, in which the free pair does not take it. The tray is empty,
    // so a playable result must come from trying the spare's other turns.
    TrayBlock spare = Block(rules, 1, 2);
    const MoveCheckResult r = MoveCheck::Run(rules.Shapes(), board, tray, spare);
    EXPECT_TRUE(r.spareFits);
    EXPECT_TRUE(r.playable);
}

} // namespace
} // namespace tessivo
