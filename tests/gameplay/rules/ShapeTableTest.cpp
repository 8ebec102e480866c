/*
 * Tests where block shapes fit, using a table made from templates and asked about a board. An
 * anchor is the cell that takes the shape's origin, and a fit needs every slot on the board,
 * visible and empty. Answers come as bit masks, one bit per anchor or one per turn. Small
 * hand-made shapes cover the edges, the shipped shapes are tried on an empty board, and random
 * boards compare the masks with a slower walk over the cells.
 */
#include "gameplay/rules/ShapeTable.h"

#include "core/Random.h"
#include "gameplay/TestSupport.h"
#include "gameplay/rules/CellByCellRules.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::CellAt;
using test::Put;
using test::Rules;

// Wraps the cells as a template with a single turn, so turn 0 is the only one to ask for.
BlockTemplate Shape(std::vector<PieceAlignment> cells) { return {"t", {{std::move(cells)}}}; }

TEST(FitTest, EdgeCases)
{
    const std::vector<BlockTemplate> templates = {
        Shape({{0, 0}, {0, 1}, {1, 1}}), // hex triangle
        Shape({{0, 0}, {0, 1}}),
        Shape({{0, 0}, {-1, 0}}),
    };
    const BoardGeometry& g = BoardGeometry::Hexa();
    ShapeTable shapes(g, templates);
    BoardState board(g);

    // Corner (0,0): the triangle fits there; reaching outside the array never fits.
    EXPECT_TRUE(HasBit(shapes.FittingAnchors(board, 0, 0), g.Cell(CellAt(board, 0, 0)).bit));
    // Template 2 also needs the slot at first index -1, which lies off the board when the anchor
    // is (0,0).
    EXPECT_FALSE(HasBit(shapes.FittingAnchors(board, 2, 0), g.Cell(CellAt(board, 0, 0)).bit));
    // One occupied slot is enough to refuse that anchor.
    Put(board, {{0, 1, 4}});
    // The triangle at (0,0) covers (0,0), (0,1) and (1,1); filling (0,1) spoils this anchor, while
    // others on the board still take the shape.
    EXPECT_FALSE(HasBit(shapes.FittingAnchors(board, 0, 0), g.Cell(CellAt(board, 0, 0)).bit));
    EXPECT_TRUE(shapes.Fits(board, 0, 0));
    // A hidden cell is not free either.
    board.SetColour(CellAt(board, 0, 1), kEmptyColour);
    // The colour is cleared first, so that being hidden is the only thing left that can refuse the
    // cell.
    board.SetVisible(CellAt(board, 0, 1), false);
    EXPECT_FALSE(HasBit(shapes.FittingAnchors(board, 1, 0), g.Cell(CellAt(board, 0, 0)).bit));

    test::FillAll(board, 2);
    for (int t = 0; t < 3; ++t)
        EXPECT_FALSE(shapes.Fits(board, t, 0));
}

TEST(FitTest, EveryShippedShapeFitsAnEmptyBoard)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const Rulebook& rules = Rules(kind);
        BoardState board(rules.Geometry());
        // All turns must fit, so the expected mask has one set bit per turn: four turns give (1 <<
        // 4) - 1 = 15.
        for (int t = 0; t < rules.Shapes().TemplateCount(); ++t)
            EXPECT_EQ(rules.Shapes().FittingTurns(board, t), (1u << rules.Shapes().TurnCount(t)) - 1) << t;
    }
}

TEST(FitTest, GiftSpaceIsTheFirstAnchorInScanOrder)
{
    const BoardGeometry& g = BoardGeometry::Square();
    const std::vector<BlockTemplate> templates = {Shape({{0, 0}, {1, 0}})};
    ShapeTable shapes(g, templates);
    BoardState board(g);
    Put(board, {{0, 0, 1}});
    // Scan runs along the first index, then the second: (0,1) is the first free anchor.
    const auto cells = shapes.SpaceForGiftBlock(board, 0, 0);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], CellAt(board, 0, 1));
    EXPECT_EQ(cells[1], CellAt(board, 1, 1));
    test::FillAll(board, 1);
    // With no room the result is an empty list, so a caller has to check it before using a cell.
    EXPECT_TRUE(shapes.SpaceForGiftBlock(board, 0, 0).empty());
}

// The bit-board fit test answers as the cell-by-cell walk does, on random boards.
TEST(FitTest, AgreesWithTheCellByCellWalk)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const Rulebook& rules = Rules(kind);
        // The fixed seed makes a failing round come up again on the next run.
        Random random(77);
        for (int round = 0; round < 300; ++round) {
            BoardState board(rules.Geometry());
            // A new density for each round gives boards from nearly empty to nearly full, so that
            // both fits and refusals turn up.
            const int density = random.Range(0, 100);
            for (int i = 0; i < board.CellCount(); ++i) {
                if (random.Range(0, 100) < density)
                    board.SetColour(i, random.Range(0, 10));
                // Drawn apart from the colour, so a hidden cell may be empty or filled; neither
                // may take a block.
                if (random.Range(0, 100) < 3)
                    board.SetVisible(i, false);
            }
            for (int t = 0; t < rules.Shapes().TemplateCount(); ++t) {
                const auto plain = CellByCellRules::CheckSpacesForAllRotationStates(board, rules.Library().Templates()[t]);
                // Bit s answers for turn s, the same order as the list from the walk, so a wrong
                // turn is reported by its number.
                const std::uint32_t bits = rules.Shapes().FittingTurns(board, t);
                for (std::size_t s = 0; s < plain.size(); ++s)
                    ASSERT_EQ(plain[s], ((bits >> s) & 1) != 0) << "template " << t << " turn " << s << " round " << round;
            }
        }
    }
}

} // namespace
} // namespace tessivo
