/*
 * Tests how a tray of three blocks is dealt: how many colours the score allows, how they are
 * spread over a block, when a gift cell appears and which palette a game uses. Most tests draw
 * many times from a seeded generator and check rules that hold for each draw, with wide limits
 * where only a rate can be checked. The gift help works through state the caller keeps, a counter
 * and a queue handed in with the context. It deals its own template when that fits the board and
 * otherwise waits.
 */
#include "gameplay/rules/TrayGenerator.h"

#include "gameplay/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace tessivo {
namespace {

using test::Rules;

TEST(TrayGenerator, ColoursInPlayByScore)
{
    // The pairs sit on both sides of most steps: 299 still gives 3 colours and 300 gives 4, so a
    // step begins at its own score.
    const std::pair<int, int> cases[] = {{0, 3}, {299, 3}, {300, 4}, {699, 4}, {700, 5}, {999, 5}, {1000, 6},
                                         {1349, 6}, {1350, 7}, {1800, 8}, {2499, 8}, {2500, 9}};
    for (auto [score, colours] : cases)
        EXPECT_EQ(TrayGenerator::ColoursInPlay(score), colours) << score;
}

// Colours start at -1, which is not a valid colour here, so a cell the draw has skipped shows up
// in the checks. The template index is only a filler for these tests.
TrayBlock Cells(int n)
{
    TrayBlock b;
    b.templateIndex = 0;
    b.cellCount = n;
    b.colours.fill(-1);
    return b;
}

TEST(TrayGenerator, ColourDrawRules)
{
    // Each colour equals its position in the palette, which allows a drawn colour to be compared
    // directly with the number of colours in play.
    const ColorCombination palette {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    Random random(3);
    for (int round = 0; round < 2000; ++round) {
        const int score = random.Range(0, 3000);
        TrayBlock b = Cells(random.RangeInclusive(1, 6));
        TrayGenerator::ColourBlock(b, score, palette, random);
        std::map<int, int> uses;
        for (int k = 0; k < b.cellCount; ++k) {
            ASSERT_GE(b.colours[k], 0);
            ASSERT_LT(b.colours[k], TrayGenerator::ColoursInPlay(score));
            ++uses[b.colours[k]];
        }
        // Two cells per colour is just enough at the lowest scores: 3 colours cover the 6 cells of
        // the largest block.
        for (auto [colour, n] : uses) {
            EXPECT_LE(n, 2) << "a colour on at most two cells";
            // The limit is strict: at exactly 300 a two-cell block may still show one colour
            // twice.
            if (score > 300 && b.cellCount == 2) {
                EXPECT_EQ(n, 1) << "a two-cell block shows two colours above 300";
            }
        }
    }
}

TEST(TrayGenerator, ColourDrawEndsEvenWithTooFewColours)
{
    // One colour in the palette: the draw used to spin for ever on blocks of 3 or more.
    const ColorCombination single {{6}};
    Random random(1);
    // One colour can cover two cells under the usual limit, but 3 and 6 cells can be filled only
    // by giving that limit up.
    for (int cells : {2, 3, 6}) {
        TrayBlock b = Cells(cells);
        TrayGenerator::ColourBlock(b, 2000, single, random);
        for (int k = 0; k < cells; ++k)
            EXPECT_EQ(b.colours[k], 6);
    }
    // The palette caps the count: three ids, score of 2500.
    TrayBlock b = Cells(6);
    // A score of 2500 would allow 9 colours, so the draw must stop at the three that the palette
    // has and not read past its end.
    TrayGenerator::ColourBlock(b, 2500, {{7, 8, 5}}, random);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(b.colours[k] == 7 || b.colours[k] == 8 || b.colours[k] == 5);
}

TEST(TrayGenerator, GiftCells)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    BoardState board(rules.Geometry());
    RuleSettings settings;
    int traysWithGift = 0;
    Random random(11);
    for (int round = 0; round < 3000; ++round) {
        TrayContext context;
        // Rounds alternate between the last score without gifts and the first one with them, 1500
        // trays each.
        context.totalScore = round % 2 ? 161 : 160; // gifts only above the threshold
        context.giftBlockHelp = 3;
        const TrayDeal deal = TrayGenerator::Generate(rules.Shapes(), board, rules.Library().Palettes()[0], settings, context, random);
        int gifts = 0;
        for (const TrayBlock& b : deal.blocks) {
            ASSERT_FALSE(b.Empty());
            ASSERT_EQ(b.rotationState, rules.Library().Templates()[b.templateIndex].StartTurn());
            if (b.HasGift()) {
                ++gifts;
                EXPECT_GE(b.cellCount, 2) << "never a one-cell gift";
            }
        }
        EXPECT_LE(gifts, 1);
        if (context.totalScore == 160) {
            EXPECT_EQ(gifts, 0);
        }
        // A tray has at most one gift, as checked above, so the sum is also the number of trays
        // with a gift.
        traysWithGift += gifts;
    }
    // (71/100)^3 is about 0.36, which leaves roughly 0.64 of 1500, or 960 trays, before one-cell
    // blocks are taken off; 400 is far enough below to hold for other seeds.
    EXPECT_GT(traysWithGift, 400); // about 1 - (71/100)^3 of trays above the threshold, less one-cell blocks
}

TEST(TrayGenerator, GiftHelpDealsTheGiftTemplateNext)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const Rulebook& rules = Rules(kind);
        BoardState board(rules.Geometry());
        // Handed over by pointer, so it has to outlive the call to the generator.
        std::deque<int> queue;
        TrayContext context;
        context.totalScore = 200;
        context.giftBlockHelp = 0;
        context.queuedTemplates = &queue;
        Random random(2);
        const TrayDeal deal = TrayGenerator::Generate(rules.Shapes(), board, rules.Library().Palettes()[0], RuleSettings {}, context, random);
        EXPECT_TRUE(deal.giftHelpStarted);
        // The generator writes to the context it is given: the counter goes from 0 to 1 when the
        // help starts, so the caller must keep the same context for this to last.
        EXPECT_EQ(context.giftBlockHelp, 1);
        EXPECT_FALSE(deal.blocks[0].HasGift());
        const int giftTemplate = kind == BoardKind::Square ? 5 : 4;
        // The help starts with the first block but shows in the second, and the third has no gift
        // either, so the tray still carries just one.
        EXPECT_EQ(deal.blocks[1].templateIndex, giftTemplate);
        EXPECT_EQ(deal.blocks[1].colours[0], kGiftColour) << "the help's gift sits on the first cell";
        EXPECT_FALSE(deal.blocks[2].HasGift());
    }
}

TEST(TrayGenerator, GiftHelpWaitsWhileItsBlockCannotFit)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    BoardState board(rules.Geometry());
    test::FillAll(board, 1);
    std::deque<int> queue;
    // A score of 500 is above the gift threshold and the counter is 0, so the full board is what
    // holds the help back.
    TrayContext context {500, 0, &queue};
    Random random(2);
    const TrayDeal deal = TrayGenerator::Generate(rules.Shapes(), board, rules.Library().Palettes()[0], RuleSettings {}, context, random);
    EXPECT_FALSE(deal.giftHelpStarted);
    // The counter stays at 0, the value from which the help can start, so the chance is not used
    // up by a tray on which it could not fit.
    EXPECT_EQ(context.giftBlockHelp, 0);
    for (const TrayBlock& b : deal.blocks)
        EXPECT_FALSE(b.HasGift());
}

TEST(TrayGenerator, PalettePick)
{
    Random random(9);
    // With the flag set the pick is the first palette, even though three are on offer.
    EXPECT_EQ(TrayGenerator::PickPalette(true, 3, random), 0);
    int counts[3] = {};
    for (int i = 0; i < 12000; ++i)
        ++counts[TrayGenerator::PickPalette(false, 3, random)];
    // Without the flag the first palette is drawn half the time and the other two share the rest
    // evenly. For 12000 draws the standard deviations are about 55 and 47, so the margins of 300
    // and 250 are more than five times as wide.
    EXPECT_NEAR(counts[0], 6000, 300);
    EXPECT_NEAR(counts[1], 3000, 250);
    EXPECT_NEAR(counts[2], 3000, 250);
}

} // namespace
} // namespace tessivo
