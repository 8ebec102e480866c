/*
 * Checks which cells a placement blasts. Each table case builds a board, puts the placed cells on
 * it and runs two implementations: the plain search in CellByCellRules as reference, and the
 * bit-mask ClearingPass, which has to take the same cells. Run also changes the board, emptying
 * ordinary cells and sending gifts into collection, while Find serves the random comparison.
 * Further tests cover a pair completed by a later move and the area of a bomb.
 */
#include "gameplay/rules/ClearingPass.h"

#include "core/Random.h"
#include "gameplay/TestSupport.h"
#include "gameplay/rules/CellByCellRules.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::At;
using test::CellAt;

constexpr int R = 4; // red
constexpr int B = 0; // blue
constexpr int G = kGiftColour;

struct ClearCase {
    const char* name;
    BoardKind kind;
    std::vector<At> before;  // already on the board
    std::vector<At> placed;  // the placement, in block cell order
    bool blasted;
    std::vector<std::pair<int, int>> emptied;   // ordinary cells taken
    std::vector<std::pair<int, int>> collected; // gift cells taken
};

// Turns a mask into sorted row and column pairs for readable failures. The lists in the cases must
// therefore be written in row, then column order.
std::vector<std::pair<int, int>> Cells(const BoardGeometry& g, Mask128 m)
{
    std::vector<std::pair<int, int>> out;
    ForEachBit(m, [&](int bit) { out.emplace_back(g.Cell(g.IndexOfBit(bit)).rowId, g.Cell(g.IndexOfBit(bit)).colId); });
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ClearingPass, Cases)
{
    // Ordinary cells and gifts are counted apart. Three cells of one colour blast together with a
    // gift they touch; three gifts blast even if the coloured cells beside them stay. Two reds and
    // one gift reach neither count, so nothing goes. A gift does not join the groups on its two
    // sides.
    const std::vector<ClearCase> cases = {
        {"three in a row blast", BoardKind::Hexa, {{4, 4, R}, {4, 5, R}}, {{4, 6, R}}, true, {{4, 4}, {4, 5}, {4, 6}}, {}},
        {"two and a gift stay", BoardKind::Hexa, {{4, 4, R}, {4, 5, G}}, {{4, 3, R}}, false, {}, {}},
        {"2 ordinary + 3 gifts: only the gifts", BoardKind::Square,
         {{0, 0, R}, {0, 2, G}, {0, 3, G}, {0, 4, G}}, {{0, 1, R}}, true, {}, {{0, 2}, {0, 3}, {0, 4}}},
        {"two pairs joined through a gift stay two groups", BoardKind::Square,
         {{0, 0, R}, {0, 2, G}, {0, 3, R}, {0, 4, R}}, {{0, 1, R}}, false, {}, {}},
        {"a third red makes one pair blast with the gift", BoardKind::Square,
         {{0, 0, R}, {0, 1, R}, {0, 2, G}, {0, 3, R}, {0, 4, R}}, {{1, 1, R}}, true, {{0, 0}, {0, 1}, {1, 1}}, {{0, 2}}},
        {"L shape blasts", BoardKind::Square, {{0, 0, B}, {1, 0, B}}, {{1, 1, B}}, true, {{0, 0}, {1, 0}, {1, 1}}, {}},
        {"corners only do not touch", BoardKind::Square, {{0, 0, B}, {1, 1, B}}, {{2, 2, B}}, false, {}, {}},
        {"2x2 is one group of four", BoardKind::Square, {{3, 3, B}, {3, 4, B}, {4, 3, B}}, {{4, 4, B}}, true,
         {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, {}},
        {"a block joining two groups judges each", BoardKind::Square, {{0, 0, R}, {0, 1, R}, {0, 4, B}}, {{0, 2, R}, {0, 3, B}},
         true, {{0, 0}, {0, 1}, {0, 2}}, {}},
        {"three gifts touching one coloured cell blast alone", BoardKind::Hexa,
         {{4, 4, G}, {4, 5, G}, {4, 6, G}}, {{4, 3, R}}, true, {}, {{4, 4}, {4, 5}, {4, 6}}},
        // Red and blue groups both hold one gift; it blasts with the first group only.
        {"a shared gift blasts once", BoardKind::Square,
         {{0, 0, R}, {0, 1, R}, {0, 2, G}, {0, 3, B}, {0, 4, B}}, {{1, 1, R}, {1, 3, B}}, true,
         {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 1}, {1, 3}}, {{0, 2}}},
    };
    for (const ClearCase& c : cases) {
        BoardState board(BoardGeometry::For(c.kind));
        for (const At& a : c.before)
            board.SetColour(CellAt(board, a.row, a.col), a.colour);
        std::vector<int> placed;
        for (const At& a : c.placed) {
            placed.push_back(CellAt(board, a.row, a.col));
            board.SetColour(placed.back(), a.colour);
        }
        // The plain pass has to come first: Run empties the cells it blasts, and a search after it
        // would see a different board.
        const ClearOutcome plain = CellByCellRules::CheckAdjacentsOfPlacedPieces(board, placed);
        const ClearOutcome out = ClearingPass::Run(board, placed);
        EXPECT_EQ(out.blasted, c.blasted) << c.name;
        Mask128 ordinary = 0, gifts = 0, plainOrdinary = 0, plainGifts = 0;
        for (int i = 0; i < out.blastCount; ++i) {
            // Checked before the masks are merged, because the union would hide a cell taken
            // twice.
            EXPECT_EQ(ordinary & out.blasts[i].ordinary, 0) << c.name << ": a cell blasts twice";
            EXPECT_EQ(gifts & out.blasts[i].gifts, 0) << c.name << ": a gift blasts twice";
            ordinary |= out.blasts[i].ordinary;
            gifts |= out.blasts[i].gifts;
        }
        for (int i = 0; i < plain.blastCount; ++i) {
            plainOrdinary |= plain.blasts[i].ordinary;
            plainGifts |= plain.blasts[i].gifts;
        }
        EXPECT_EQ(Cells(board.Geometry(), ordinary), c.emptied) << c.name;
        EXPECT_EQ(Cells(board.Geometry(), gifts), c.collected) << c.name;
        EXPECT_TRUE(ordinary == plainOrdinary && gifts == plainGifts) << c.name << ": differs from the plain pass";
        // Blasted gifts wait in collection; everything taken is empty now.
        ForEachBit(gifts, [&](int bit) { EXPECT_TRUE(board.IsBeingCollected(board.Geometry().IndexOfBit(bit))); });
        ForEachBit(ordinary | gifts, [&](int bit) { EXPECT_TRUE(board.IsFree(board.Geometry().IndexOfBit(bit))); });
        EXPECT_TRUE(board.IsConsistent()) << c.name;
    }
}

TEST(ClearingPass, SmallGroupIsFoundAgainLater)
{
    BoardState board(BoardGeometry::Square());
    board.SetColour(CellAt(board, 0, 0), R);
    board.SetColour(CellAt(board, 0, 1), R);
    // Only the new cell is handed over; the search reaches the older ones by colour. The pair left
    // by the first run must stay on the board and stay findable, so that the third red makes 3.
    const int first[] = {CellAt(board, 0, 1)};
    EXPECT_FALSE(ClearingPass::Run(board, first).blasted);
    board.SetColour(CellAt(board, 0, 2), R);
    const int second[] = {CellAt(board, 0, 2)};
    EXPECT_TRUE(ClearingPass::Run(board, second).blasted);
}

TEST(ClearingPass, BombAreaTakesOccupiedCellsOnce)
{
    BoardState board(BoardGeometry::Square());
    board.SetColour(CellAt(board, 0, 0), R);
    board.SetColour(CellAt(board, 1, 1), G);
    const Blast b = ClearingPass::BombArea(board, CellAt(board, 0, 0)); // corner: 4 cells, 2 occupied
    // A bomb needs no group: a single red and a single gift both count.
    EXPECT_EQ(b.OrdinaryCount(), 1);
    EXPECT_EQ(b.GiftCount(), 1);
    BoardState empty(BoardGeometry::Hexa());
    const Blast none = ClearingPass::BombArea(empty, CellAt(empty, 4, 4));
    EXPECT_EQ(none.OrdinaryCount() + none.GiftCount(), 0);
}

// Random boards and placements: the bit pass takes exactly what the plain pass takes.
TEST(ClearingPass, AgreesWithTheCellByCellSearch)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        // A fixed seed gives the same rounds in every run, so a failing round can be found again
        // by its number.
        Random random(5);
        for (int round = 0; round < 2000; ++round) {
            BoardState board(BoardGeometry::For(kind));
            const int colours = random.Range(1, 5);
            for (int i = 0; i < board.CellCount(); ++i) {
                // Rolls below 40 leave the cell empty, 40 to 47 make a gift, and the rest pick a
                // colour.
                const int roll = random.Range(0, 100);
                board.SetColour(i, roll < 40 ? kEmptyColour : roll < 48 ? G : random.Range(0, colours));
            }
            // The draws may repeat a cell or hit an empty one or a gift; both passes have to treat
            // such starts alike.
            std::vector<int> placed;
            for (int k = random.Range(1, 7); k > 0; --k)
                placed.push_back(random.Range(0, board.CellCount()));
            const ClearOutcome plain = CellByCellRules::CheckAdjacentsOfPlacedPieces(board, placed);
            const ClearOutcome bits = ClearingPass::Find(board, placed);
            ASSERT_EQ(bits.blasted, plain.blasted) << round;
            // Equal counts are needed before the loop compares pairwise; the blasts must also come
            // in the same order.
            ASSERT_EQ(bits.blastCount, plain.blastCount) << round;
            for (int i = 0; i < bits.blastCount; ++i) {
                ASSERT_TRUE(bits.blasts[i].ordinary == plain.blasts[i].ordinary) << round;
                ASSERT_TRUE(bits.blasts[i].gifts == plain.blasts[i].gifts) << round;
            }
        }
    }
}

} // namespace
} // namespace tessivo
