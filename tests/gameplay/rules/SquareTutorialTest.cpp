/*
 * Plays the square board's tutorial on the rules alone and checks the data and step table that
 * drive it. The shipped book supplies prepared boards, trays and the cells on which each step
 * accepts a block. A game is put into tutorial mode, prefilled, dealt the prepared tray and then
 * played step by step. The other tests cover how steps follow each other, which book texts are
 * refused, and how a prepared board and tray behave. Cells are numbered from 1 in the book but
 * from 0 on the board, so the tests convert between the two.
 */
#include "gameplay/rules/SquareTutorial.h"

#include "gameplay/TestSupport.h"
#include "gameplay/rules/Game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivo {
namespace {

using test::Rules;

// Loaded on first use and shared by later calls. A load failure throws with the loader's message,
// so the test that asked for the book fails with the cause instead of reading an empty one.
const TutorialBook& Book()
{
    static const TutorialBook book = [] {
        std::string error;
        auto loaded = TutorialBook::Load(TutorialBook::DefaultPath(), &error);
        if (!loaded)
            throw std::runtime_error(error);
        return *loaded;
    }();
    return book;
}

// Turns board indexes into the ids used in the book's accept lists; index 33 has id 34, for
// example. Comparing raw indexes with those lists would be off by one.
std::vector<int> Ids(const Game& game, const std::vector<int>& cells)
{
    std::vector<int> ids;
    for (int c : cells)
        ids.push_back(game.Board().Geometry().Cell(c).id);
    return ids;
}

// Each step played as the tutorial asks, on the rules alone: the step's block
// lands on its target cells (all of them taking blocks), blasts, and the
// tutorial's tray stays as dealt: no new tray, no game over, no combo.
TEST(SquareTutorial, EveryStepsDragLandsOnItsCellsAndBlasts)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    setup.rotatePowers = 1;
    Game game(rules, setup);
    std::string board;
    // Where each drag puts the block's first cell; step 4 is the turn of step 5's block.
    const std::pair<int, int> anchors[] = { { 1, 34 }, { 2, 9 }, { 3, 45 }, { 5, 45 } };
    // The steps share one game and must run in this order, since each goes on from the board and
    // tray that the step before left behind.
    for (const auto& [n, anchor] : anchors) {
        SCOPED_TRACE("step " + std::to_string(n));
        const TutorialStep& step = *Book().Step(n);
        // Set up again only when the step names another board; a rebuild between steps of the same
        // board would bring back blasted cells and used blocks.
        if (step.board != board) {
            board = step.board;
            game.NewGame();
            // Comes after the new game and before any placement, so that the tray is not refilled
            // and blasts do not raise the combo.
            game.SetTutorial(true);
            game.Prefill(*Book().Board(board));
            game.DealPrepared(*Book().Tray(board));
        }
        if (n == 5) {
            // Turns the block until it shows the state the tutorial wants. The assertion ends the
            // test if the block cannot turn, where the loop would otherwise run on.
            while (game.Tray()[step.slot].rotationState != SquareTutorial::kTurnedState)
                ASSERT_NE(game.Turn(step.slot), TurnResult::CannotTurn);
        }
        const TrayBlock block = game.Tray()[step.slot];
        ASSERT_FALSE(block.Empty());
        const std::vector<int> cells = rules.Shapes().CellsAt(block.templateIndex, block.ShownTurn(),
                                                              game.Board().Geometry().Cell(anchor - 1).bit);
        const std::vector<int> covered = Ids(game, cells);
        // The number of covered cells must match the block; a shorter list would let the
        // acceptance check below pass without looking at every cell.
        ASSERT_EQ(covered.size(), static_cast<std::size_t>(block.cellCount));
        for (int id : covered)
            EXPECT_NE(std::find(step.accepts.begin(), step.accepts.end(), id), step.accepts.end()) << "cell " << id << " takes no block";
        const MoveResult r = game.Place(step.slot, anchor - 1);
        ASSERT_TRUE(r.done);
        EXPECT_TRUE(r.clear.blasted);
        EXPECT_FALSE(r.newTray);
        EXPECT_FALSE(game.IsOutOfMoves());
        // The move has just blasted, yet the combo stage stays at 0 during the tutorial.
        EXPECT_EQ(game.Combo().multiplierBlocksStage(), 0);
    }
    // Both prepared boards are cleared by their steps.
    EXPECT_EQ(game.Board().OccupiedMask(), Mask128(0));
}

TEST(SquareTutorial, StepsMoveAsTheTableSays)
{
    // One row per step and action. Placing step 3's block, for example, leads to step 4, stores 4
    // as the place to resume and rebuilds the board after 2.65, while skipping from step 1 or 3
    // goes to the same step after 0.5. Step 6 completes the tutorial either way; skipping step 8
    // leaves it without completing it.
    struct Case {
        int step;
        bool skip;
        TutorialMove want;
    } cases[] = {
        { 1, false, { 2, 0, 0, false } },   { 2, false, { 3, 0, 0, false } },   { 3, false, { 4, 4, 2.65, false } },
        { 4, false, { 6, 6, 2.5, false } }, { 5, false, { 6, 6, 2.5, false } }, { 6, false, { -1, -1, 0, true } },
        { 1, true, { 4, 4, 0.5, false } },  { 3, true, { 4, 4, 0.5, false } },  { 5, true, { 6, 6, 0.5, false } },
        { 6, true, { -1, -1, 0, true } },   { 8, true, { -1, -1, 0, false } },
        // A placement at a gift step is play: it never rebuilds the board.
        { 8, false, { 8, -1, 0, false } },  { 9, false, { 9, -1, 0, false } },
    };
    for (const Case& c : cases) {
        const TutorialMove m = c.skip ? SquareTutorial::AfterSkip(c.step) : SquareTutorial::AfterPlacement(c.step);
        const std::string what = std::to_string(c.step) + (c.skip ? " skipped" : " placed");
        EXPECT_EQ(m.next, c.want.next) << what;
        EXPECT_EQ(m.storedResume, c.want.storedResume) << what;
        EXPECT_DOUBLE_EQ(m.rebuildAfter, c.want.rebuildAfter) << what;
        EXPECT_EQ(m.complete, c.want.complete) << what;
    }
    // A game opens at the start of the board of the step reached or stored.
    const int entries[][3] = { { 0, 0, 1 }, { 2, 0, 1 }, { 0, 4, 4 }, { 5, 0, 4 }, { 0, 6, 6 }, { 4, 6, 6 } };
    // Rows hold the step reached, the step stored and the expected entry. Reaching 5 goes back to
    // 4, where its board begins; with 4 reached and 6 stored, the later one wins.
    for (const auto& e : entries)
        EXPECT_EQ(SquareTutorial::Entry(e[0], e[1]), e[2]) << e[0] << " and stored " << e[1];
    // Both the step and the state matter: state 2 advances step 4 but not step 5, and state 1 does
    // not advance step 4.
    EXPECT_TRUE(SquareTutorial::TurnAdvances(4, 2));
    EXPECT_FALSE(SquareTutorial::TurnAdvances(4, 1));
    EXPECT_FALSE(SquareTutorial::TurnAdvances(5, 2));
}

TEST(SquareTutorial, BrokenDataIsRefusedWithTheLine)
{
    // The smallest kind of book the other cases build on: one board, its tray and steps 1 to 6. It
    // must parse, or the refusals below would prove nothing.
    const std::string good = "board a 1:0\ntray a 0 0 0\n"
                             "step 1 a 0 1 1 1 t\nstep 2 a 0 1 1 1 t\nstep 3 a 0 1 1 1 t\n"
                             "step 4 a 0 1 1 turn t\nstep 5 a 0 1 1 1 t\nstep 6 a 0 - - spare t\n";
    ASSERT_TRUE(TutorialBook::Parse(good));
    const std::pair<std::string, std::string> broken[] = {
        { "board a 65:0\n", "bad cell '65:0'" },
        { "board a 1:9\n", "bad cell '1:9'" },
        { "board a 1:0 1:2\n", "cell 1 twice" },
        { "tray a 0 0\n", "three blocks" },
        { "tray a 0:1,x 0 0\n", "bad colours" },
        { "step 1 a 3 1 1 1 t\n", "slot 3" },
        { "step 1 a 0 1 1 fly t\n", "bad demo" },
        { "steps 1\n", "unknown 'steps'" },
    };
    // The broken line goes in front of a good book, so nothing but that line can be the cause. The
    // message is searched for as a part of the error, which leaves the text around it free to
    // change.
    for (const auto& [line, message] : broken) {
        std::string error;
        EXPECT_FALSE(TutorialBook::Parse(line + good, &error)) << line;
        EXPECT_NE(error.find(message), std::string::npos) << line << ": " << error;
    }
    std::string error;
    // Each line here is valid, but the book stops after step 1; the gap is found by checking the
    // book as a whole.
    EXPECT_FALSE(TutorialBook::Parse("board a 1:0\ntray a 0 0 0\nstep 1 a 0 1 1 1 t\n", &error));
    EXPECT_NE(error.find("step 2 is missing"), std::string::npos) << error;
}

TEST(SquareTutorial, APreparedBoardKeepsWhatIsThereAndItsTrayHoldsOn)
{
    Game game(Rules(BoardKind::Square), GameSetup {});
    game.MutableBoard().SetColour(0, 3);
    // Cells 1 and 2 are indexes 0 and 1. Index 0 already holds colour 3 and keeps it, and index 1
    // takes colour 5.
    const PreparedCell cells[] = { { 1, 5 }, { 2, 5 } };
    game.Prefill(cells);
    EXPECT_EQ(game.Board().Colour(0), 3) << "a filled cell is not painted over";
    EXPECT_EQ(game.Board().Colour(1), 5);

    // The last block of a tutorial tray leaves the tray empty until the tutorial ends.
    game.SetTutorial(true);
    PreparedTray tray;
    // Template 0 has one cell, so each of the three blocks needs just one free cell when it is
    // placed below.
    tray.templates = { 0, 0, 0 };
    tray.colours[1] = { 7 };
    game.DealPrepared(tray);
    EXPECT_EQ(game.Tray()[1].colours[0], 7);
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(game.Place(slot, 40 + slot).done);
    EXPECT_TRUE(game.Tray()[0].Empty() && game.Tray()[1].Empty() && game.Tray()[2].Empty());
    // An empty tray has no block that fits, yet this must not end the game while the tutorial
    // runs.
    EXPECT_FALSE(game.IsOutOfMoves());
}

} // namespace
} // namespace tessivo
