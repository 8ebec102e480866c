/*
 * Checks the block templates in two ways. The validator must find no problem in the shipped
 * templates of either board, and must find at least one in each copy that has been broken on
 * purpose. The tutorial shapes are then laid on the square board to see that they cover the
 * expected cells. That last part guards the template numbers, turn order and cell order, since the
 * tutorial refers to shapes by number.
 */
#include "gameplay/rules/TemplateValidator.h"

#include "gameplay/TestSupport.h"
#include "gameplay/rules/ShapeTable.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::Rules;

TEST(ShippedTemplates, EveryTemplateAndStatePassesTheValidator)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const auto& templates = Rules(kind).Library().Templates();
        const auto problems = TemplateValidator::Check(templates, BoardGeometry::For(kind));
        for (const auto& p : problems)
            ADD_FAILURE() << p;
        // Without this the loop below would pass on a library that has no palettes at all.
        EXPECT_FALSE(Rules(kind).Library().Palettes().empty());
        for (const ColorCombination& palette : Rules(kind).Library().Palettes())
            EXPECT_EQ(palette.blocksIndex.size(), 9u) << "up to 9 colours come into play";
    }
}

TEST(TemplateValidator, CatchesBrokenTemplates)
{
    // A copy, since the cases edit templates and the library's own set is used by other tests.
    auto valid = Rules(BoardKind::Square).Library().Templates();
    // The edits are plain function pointers, so the lambdas in the table must not capture
    // anything.
    struct Case {
        const char* what;
        void (*breakIt)(std::vector<BlockTemplate>&);
    };
    const Case cases[] = {
        {"wrong slot name", [](std::vector<BlockTemplate>& t) { t[1].name = "Domino"; }},
        {"no anchor", [](std::vector<BlockTemplate>& t) { t[3].rotationDetails[1].piceseDetails[0] = {5, 5}; }},
        {"repeated cell", [](std::vector<BlockTemplate>& t) { t[2].rotationDetails[0].piceseDetails[1] = {0, 0}; }},
        {"seven cells", [](std::vector<BlockTemplate>& t) {
             auto& cells = t[16].rotationDetails[0].piceseDetails;
             cells.push_back({2, 0});
         }},
        {"cells apart", [](std::vector<BlockTemplate>& t) { t[1].rotationDetails[0].piceseDetails[1] = {0, 2}; }},
        {"not a turn", [](std::vector<BlockTemplate>& t) { std::swap(t[7].rotationDetails[1], t[7].rotationDetails[2]); }},
        {"too long for the board", [](std::vector<BlockTemplate>& t) {
             t[13].rotationDetails = {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 8}}}};
         }},
        {"one-cell gift template", [](std::vector<BlockTemplate>& t) { t[5] = t[0]; t[5].name = "G"; }},
        {"too few templates", [](std::vector<BlockTemplate>& t) { t.resize(10); }},
    };
    // Each case starts again from the valid set, so one edit cannot hide behind another. The check
    // asks only that some problem is reported, whatever its text, and an edit may break more than
    // one rule.
    for (const Case& c : cases) {
        auto broken = valid;
        c.breakIt(broken);
        EXPECT_FALSE(TemplateValidator::Check(broken, BoardGeometry::Square()).empty()) << c.what;
    }
}

// The tutorial deals square templates by number onto prepared boards.
TEST(ShippedTemplates, TutorialShapesLandOnTheirTargetCells)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    const ShapeTable& shapes = rules.Shapes();
    const BoardGeometry& g = rules.Geometry();
    // Takes a cell id counted from 1 and returns ids in the block's own cell order. The order is
    // compared too, because colours are tied to cells by position: the same cells in another order
    // would put colours in the wrong places.
    auto covered = [&](int tpl, int turn, int anchorId) {
        std::vector<int> ids;
        for (int cell : shapes.CellsAt(tpl, turn, g.Cell(anchorId - 1).bit))
            ids.push_back(g.Cell(cell).id);
        return ids;
    };
    EXPECT_EQ(covered(0, 0, 34), (std::vector<int> {34}));      // step 1
    EXPECT_EQ(covered(1, 0, 9), (std::vector<int> {9, 10}));    // step 2
    EXPECT_EQ(covered(1, 0, 45), (std::vector<int> {45, 46}));  // step 3: colour 0 over column 4, 4 over column 5
    // Step 4: template 15 turned to state 2; its cells 1, 2, 3 carry colours 1, 4, 0
    // and must meet the matching pre-filled cells.
    ASSERT_EQ(rules.Library().Templates()[15].TurnCount(), 4);
    // Ids grow by 8 from row to row, so 45, 37 and 29 stand in one column and 44 lies beside the
    // anchor. Renumbering the turns or reordering the cells of template 15 breaks this step.
    EXPECT_EQ(covered(15, 2, 45), (std::vector<int> {45, 37, 29, 44}));
}

} // namespace
} // namespace tessivo
