#include "gameplay/screen/BlastTimeline.h"

#include "gameplay/TestSupport.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::CellAt;
using test::Rules;

std::vector<int> Colours(const BoardState& board)
{
    std::vector<int> c(board.CellCount());
    for (int i = 0; i < board.CellCount(); ++i)
        c[i] = board.Colour(i);
    return c;
}

// A one-cell block placed on the one empty cell of a board of its colour blasts all of it.
struct OneColourBoard {
    explicit OneColourBoard(BoardKind kind) : game(Rules(kind), GameSetup {})
    {
        game.QueuedTemplates().assign({ 0, 0, 0 });
        game.Deal();
    }
    MoveResult BlastAll(int slot, int target)
    {
        BoardState& board = game.MutableBoard();
        test::FillAll(board, game.Tray()[slot].colours[0]);
        board.SetColour(target, kEmptyColour);
        colours = Colours(board);
        colours[target] = game.Tray()[slot].colours[0];
        return game.Place(slot, target);
    }
    Game game;
    std::vector<int> colours;
    Random cosmetic { 7 };
};

TEST(BlastTimeline, TokensLeaveOneByOneAndLandWithTheirPoints)
{
    OneColourBoard f(BoardKind::Square);
    const int target = CellAt(f.game.Board(), 4, 4);
    const BoardGeometry& g = f.game.Board().Geometry();
    const MoveResult first = f.BlastAll(0, target);
    const BlastTimeline a = BlastTimeline::Plan(first, false, g, f.colours, f.cosmetic);
    ASSERT_EQ(a.tokens.size(), 64u);
    EXPECT_EQ(a.blastSounds, 1);
    EXPECT_EQ(a.bonusPoints, 0);
    // The square board sends them as made (board order), the first after 0.2 s, then every 0.25 s.
    EXPECT_EQ(a.tokens[0].cell, 0);
    EXPECT_DOUBLE_EQ(a.tokens[0].flightStart, 0.2);
    EXPECT_DOUBLE_EQ(a.tokens[3].arrival, 0.2 + 0.75 + 1.15);
    EXPECT_EQ(a.tokens[3].colour, f.colours[a.tokens[3].cell]);
    for (const TokenFlight& t : a.tokens) {
        EXPECT_EQ(t.points, 1);
        EXPECT_GE(std::abs(t.driftX), 100);
        EXPECT_LE(std::abs(t.driftX), 120);
        EXPECT_EQ(t.mirrored, t.driftX < 0);
    }

    // Stage 2: the bonus lands with the blast; the 27th token reaches the goal of
    // 120 and every later one carries nothing (the rules lost it to the level-up).
    const MoveResult crossing = f.BlastAll(1, target);
    const BlastTimeline b = BlastTimeline::Plan(crossing, false, g, f.colours, f.cosmetic);
    EXPECT_EQ(b.bonusPoints, 2);
    int landed = b.bonusPoints;
    for (std::size_t i = 0; i < b.tokens.size(); ++i) {
        landed += b.tokens[i].points;
        EXPECT_EQ(b.tokens[i].goalReached, i == 26) << i;
        EXPECT_EQ(b.tokens[i].points, i <= 26 ? 2 : 0) << i;
    }
    EXPECT_EQ(landed, crossing.pointsCounted);
}

TEST(BlastTimeline, HexagonalTokensWaitLongerAndLeaveShuffled)
{
    OneColourBoard f(BoardKind::Hexa);
    const int target = CellAt(f.game.Board(), 4, 4);
    const BlastTimeline plan = BlastTimeline::Plan(f.BlastAll(0, target), false, f.game.Board().Geometry(), f.colours, f.cosmetic);
    ASSERT_EQ(plan.tokens.size(), 61u);
    EXPECT_DOUBLE_EQ(plan.tokens[0].flightStart, 0.35);
    EXPECT_DOUBLE_EQ(plan.LastArrival(), 0.35 + 60 * 0.25 + 1.15);
    bool shuffled = false;
    for (std::size_t i = 0; i < plan.tokens.size(); ++i)
        shuffled = shuffled || plan.tokens[i].cell != static_cast<int>(i);
    EXPECT_TRUE(shuffled);
}

TEST(BlastTimeline, TwoBlastsInterleaveAndGiftsGoToTheirBars)
{
    // A seed whose first two-cell block has two colours.
    GameSetup setup;
    for (;; ++setup.seed) {
        Game probe(Rules(BoardKind::Square), setup);
        probe.QueuedTemplates().assign({ 1, 1, 1 });
        probe.Deal();
        if (probe.Tray()[0].colours[0] != probe.Tray()[0].colours[1])
            break;
    }
    Game game(Rules(BoardKind::Square), setup);
    BoardState& board = game.MutableBoard();
    game.QueuedTemplates().assign({ 1, 1, 1 }); // two-cell blocks
    game.Deal();
    const TrayBlock block = game.Tray()[0];
    ASSERT_EQ(block.cellCount, 2);
    // Its first cell completes a row group of three, its second (turned to go
    // right) another of four; a gift touching the first group goes with it.
    const int c0 = block.colours[0], c1 = block.colours[1];
    test::Put(board, { { 0, 0, c0 }, { 0, 1, c0 }, { 1, 0, kGiftColour }, { 1, 3, c1 }, { 2, 3, c1 }, { 3, 3, c1 } });
    std::vector<int> colours = Colours(board);
    const int cells[2] = { CellAt(board, 0, 2), CellAt(board, 0, 3) };
    colours[cells[0]] = c0;
    colours[cells[1]] = c1;
    const MoveResult move = game.PlaceOnCells(0, cells);
    ASSERT_TRUE(move.done);
    Random cosmetic(3);
    const BlastTimeline plan = BlastTimeline::Plan(move, false, board.Geometry(), colours, cosmetic);
    EXPECT_EQ(plan.blastSounds, 2);
    ASSERT_EQ(plan.tokens.size(), 3u + 4u);
    // Landing order interleaves the two blasts: both start their first token together.
    EXPECT_EQ(plan.tokens[0].blast, 0);
    EXPECT_EQ(plan.tokens[1].blast, 1);
    EXPECT_DOUBLE_EQ(plan.tokens[0].arrival, plan.tokens[1].arrival);
    for (std::size_t i = 1; i < plan.tokens.size(); ++i)
        EXPECT_LE(plan.tokens[i - 1].arrival, plan.tokens[i].arrival);
    ASSERT_EQ(plan.gifts.size(), 1u);
    EXPECT_EQ(plan.gifts[0].cell, CellAt(board, 1, 0));
    EXPECT_EQ(plan.gifts[0].toRotate, (move.giftToRotate & 1) != 0);
}

} // namespace
} // namespace tessivo
