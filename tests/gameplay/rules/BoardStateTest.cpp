/*
 * Exercises the per-cell state of a board: colour, visibility and whether a gift is being
 * collected. The tests change it through the setters and then ask IsConsistent, so what the board
 * reports beside the colours, such as the free mask, has to move along with them.
 */
#include "gameplay/rules/BoardState.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(BoardState, NewBoardIsEmptyVisibleAndConsistent)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        BoardState board(BoardGeometry::For(kind));
        for (int i = 0; i < board.CellCount(); ++i) {
            EXPECT_EQ(board.Colour(i), kEmptyColour);
            EXPECT_TRUE(board.IsVisible(i));
            EXPECT_FALSE(board.IsBeingCollected(i));
        }
        // With nothing placed or hidden, the free cells are the whole board.
        EXPECT_EQ(board.FreeMask(), board.Geometry().CellMask());
        EXPECT_TRUE(board.IsConsistent());
    }
}

TEST(BoardState, GiftCollectionClearsOnlyACellStillBeingCollected)
{
    BoardState board(BoardGeometry::Hexa());
    board.SetColour(10, kGiftColour);
    board.StartCollection(10);
    EXPECT_TRUE(board.IsFree(10)); // empty for the rules while the gift flies
    EXPECT_TRUE(board.IsBeingCollected(10));

    // A block lands on the cell before the flight ends: the late collection leaves it.
    board.SetColour(10, 3);
    EXPECT_FALSE(board.FinishCollection(10));
    EXPECT_EQ(board.Colour(10), 3);
    EXPECT_TRUE(board.IsConsistent());

    board.SetColour(11, kGiftColour);
    board.StartCollection(11);
    EXPECT_TRUE(board.FinishCollection(11));
    // The first call ended the collection, so a second one finds nothing to finish.
    EXPECT_FALSE(board.FinishCollection(11));
    EXPECT_TRUE(board.IsConsistent());
}

TEST(BoardState, HiddenCellsAreNeverFree)
{
    BoardState board(BoardGeometry::Square());
    board.SetVisible(5, false);
    EXPECT_FALSE(board.IsFree(5));
    // Masks are addressed by the cell's bit, not by its index, hence the lookup.
    EXPECT_FALSE(HasBit(board.FreeMask(), board.Geometry().Cell(5).bit));
    board.SetColour(6, 42); // out of range means empty
    EXPECT_EQ(board.Colour(6), kEmptyColour);
    EXPECT_TRUE(board.IsConsistent());
}

} // namespace
} // namespace tessivo
