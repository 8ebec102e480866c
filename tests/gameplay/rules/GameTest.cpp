/*
 * Plays the whole rule model through its public calls: dealing, placing, turning, parking,
 * bombing, continuing and scoring. Several scenarios fix the blocks by filling QueuedTemplates
 * before Deal, then edit the board directly through MutableBoard to reach the position they need;
 * where a test then asks whether moves are left, it calls CheckForNextMove first. Other tests let
 * AutoPlayer play seeded games, to try all reported fits and to show that equal seeds give equal
 * scores and state hashes.
 */
#include "gameplay/rules/Game.h"

#include "gameplay/TestSupport.h"
#include "gameplay/rules/AutoPlayer.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using test::CellAt;
using test::Rules;

// Every fit the model reports can be placed, and the board stays consistent.
TEST(Game, EveryReportedFitCanBePlaced)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const Rulebook& rules = Rules(kind);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            GameSetup setup;
            setup.seed = seed;
            setup.rotatePowers = 3;
            setup.bombPowers = 1;
            Game game(rules, setup);
            AutoPlayer bot(seed);
            for (int step = 0; step < 400 && !game.IsOutOfMoves(); ++step) {
                for (int slot = 0; slot <= Game::kSpareSlot; ++slot) {
                    const TrayBlock& b = game.BlockAt(slot);
                    if (b.Empty())
                        continue;
                    const Mask128 anchors = rules.Shapes().FittingAnchors(game.Board(), b.templateIndex, b.ShownTurn());
                    ASSERT_EQ(anchors != 0, slot == Game::kSpareSlot ? anchors != 0 : game.LastCheck().fitsShown[slot]);
                    ForEachBit(anchors, [&](int bit) {
                        // Each anchor is tried on a copy, so the game itself advances by the bot's
                        // steps alone. A failed ASSERT leaves only this lambda.
                        Game copy = game;
                        const int before = PopCount(copy.Board().OccupiedMask());
                        const MoveResult r = copy.Place(slot, rules.Geometry().IndexOfBit(bit));
                        ASSERT_TRUE(r.done);
                        ASSERT_TRUE(copy.Board().IsConsistent());
                        int blasted = 0;
                        for (int i = 0; i < r.clear.blastCount; ++i)
                            blasted += r.clear.blasts[i].OrdinaryCount() + r.clear.blasts[i].GiftCount();
                        // With 10 cells taken, a block of 3 and a blast of 4, 10 + 3 - 4 = 9
                        // remain. Gifts in collection therefore must not count as occupied.
                        ASSERT_EQ(PopCount(copy.Board().OccupiedMask()), before + b.cellCount - blasted);
                    });
                }
                if (!bot.Step(game))
                    break;
                ASSERT_TRUE(game.Board().IsConsistent());
            }
        }
    }
}

TEST(Game, PlacementNeedsDistinctFreeCells)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    Game game(rules, setup);
    // One cell would not do: the list of n equal cells would then be a valid one, and the list of
    // n - 1 would be empty.
    int slot = 0;
    while (game.Tray()[slot].cellCount < 2)
        ++slot; // three one-cell blocks never happen with this seed
    const int n = game.Tray()[slot].cellCount;
    std::vector<int> same(n, 7);
    EXPECT_FALSE(game.PlaceOnCells(slot, same).done);
    std::vector<int> tooFew(n - 1, 0);
    EXPECT_FALSE(game.PlaceOnCells(slot, tooFew).done);
    // Cells 0, 9, 18 and so on do not follow the block's shape; what counts is the right number of
    // distinct, free cells.
    std::vector<int> distinct;
    for (int k = 0; k < n; ++k)
        distinct.push_back(k * 9);
    EXPECT_TRUE(game.PlaceOnCells(slot, distinct).done);
    EXPECT_FALSE(game.PlaceOnCells(slot, distinct).done) << "the slot is empty now";
}

TEST(Game, TurningSpendsOnePowerAndAFullTurnGivesItBack)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    setup.rotatePowers = 1;
    Game game(rules, setup);
    // Deal the four-state L into slot 0 on a fresh tray.
    game.QueuedTemplates().assign({15, 0, 0});
    // Deal reads the queue slot by slot, so it has to be filled first. Template 0 is the one-cell
    // block.
    game.Deal();
    EXPECT_EQ(game.Turn(1), TurnResult::CannotTurn); // one cell
    // The first turn pays the only power. The next two are free, and the fourth brings the state
    // from 3 back to 0 and returns the power.
    EXPECT_EQ(game.Turn(0), TurnResult::Turned);
    EXPECT_EQ(game.RotatePowers(), 0);
    EXPECT_TRUE(game.Tray()[0].isRotating);
    EXPECT_EQ(game.Turn(0), TurnResult::Turned) << "a block already turned keeps turning";
    EXPECT_EQ(game.Turn(0), TurnResult::Turned);
    EXPECT_EQ(game.Turn(0), TurnResult::TurnedBack);
    EXPECT_EQ(game.Tray()[0].rotationState, 0);
    EXPECT_EQ(game.RotatePowers(), 1);

    GameSetup none;
    Game poor(rules, none);
    poor.QueuedTemplates().assign({15, 0, 0});
    poor.Deal();
    EXPECT_EQ(poor.Turn(0), TurnResult::NeedsPowerShop);
    EXPECT_EQ(poor.Tray()[0].rotationState, 0);
}

TEST(Game, FullBoardEndsTheGameAndContinuesAreCounted)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    Game game(rules, setup);
    for (int round = 1; round <= 3; ++round) {
        test::FillAll(game.MutableBoard(), 1);
        // The board was filled behind the game's back, so the check is called by hand. The rescue
        // count below goes up by one each time it finds no move.
        game.CheckForNextMove();
        ASSERT_TRUE(game.IsOutOfMoves());
        EXPECT_EQ(game.RescueCounts(), round);
        if (round == 3) {
            EXPECT_FALSE(game.CanContinue()) << "two continues at the defaults";
            break;
        }
        ASSERT_TRUE(game.Continue());
        const int scoreBefore = game.Score().totalScore();
        const MoveResult bomb = game.Bomb(CellAt(game.Board(), 4, 4)); // the continue's free bomb
        EXPECT_TRUE(bomb.done);
        EXPECT_EQ(game.BombPowers(), 0);
        // The bomb covers 3 by 3 full cells around its target, and each is worth one point.
        EXPECT_EQ(bomb.bomb.OrdinaryCount(), 9);
        EXPECT_EQ(game.Score().totalScore(), scoreBefore + 9);
        EXPECT_FALSE(game.Bomb(CellAt(game.Board(), 0, 0)).done) << "no bomb left";
    }
}

TEST(Game, RefilledGiftCellSurvivesTheLateCollection)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    Game game(rules, setup);
    BoardState& board = game.MutableBoard();
    // Two reds and three gifts: the placed red starts the group, the gifts blast alone.
    board.SetColour(CellAt(board, 0, 0), 4);
    board.SetColour(CellAt(board, 0, 2), kGiftColour);
    board.SetColour(CellAt(board, 0, 3), kGiftColour);
    board.SetColour(CellAt(board, 0, 4), kGiftColour);
    game.QueuedTemplates().assign({0, 0, 0});
    game.Deal();
    const int colour = game.Tray()[0].colours[0];
    // The deal picks the block's colour, so the cell beside the target is recoloured to match. The
    // placed cell then makes a pair, too few to blast, and touches the first of the three gifts.
    board.SetColour(CellAt(board, 0, 0), colour);
    const MoveResult r = game.Place(0, CellAt(board, 0, 1));
    ASSERT_TRUE(r.done);
    ASSERT_EQ(r.clear.blastCount, 1);
    EXPECT_EQ(r.clear.blasts[0].GiftCount(), 3);
    EXPECT_EQ(game.Board().Colour(CellAt(board, 0, 1)), colour) << "the two ordinary cells stay";
    EXPECT_TRUE(game.Board().IsBeingCollected(CellAt(board, 0, 3)));

    // A block lands on a gift cell still in flight; the flight's end leaves it be.
    ASSERT_TRUE(game.Place(1, CellAt(board, 0, 3)).done);
    // False because the cell has been refilled and is no longer in collection; the untouched one
    // at 0,4 still finishes.
    EXPECT_FALSE(game.FinishGiftCollection(CellAt(board, 0, 3)));
    EXPECT_NE(game.Board().Colour(CellAt(board, 0, 3)), kEmptyColour);
    EXPECT_TRUE(game.FinishGiftCollection(CellAt(board, 0, 4)));
    EXPECT_TRUE(game.Board().IsConsistent());
}

TEST(Game, ComboBonusAndMultipliedPoints)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    Game game(rules, setup);
    BoardState& board = game.MutableBoard();
    game.QueuedTemplates().assign({0, 0, 0});
    game.Deal();
    // Three one-cell blocks, each completing a group of three.
    const int rows[3] = {0, 3, 6};
    int points[3];
    // The rows lie three apart so that no group can touch another, even if two blocks share a
    // colour.
    for (int i = 0; i < 3; ++i) {
        const int colour = game.Tray()[i].colours[0];
        board.SetColour(CellAt(board, rows[i], 0), colour);
        board.SetColour(CellAt(board, rows[i], 1), colour);
        points[i] = game.Place(i, CellAt(board, rows[i], 2)).pointsCounted;
    }
    EXPECT_EQ(points[0], 3);           // stage 1: armed, nothing more
    EXPECT_EQ(points[1], 1 * 2 + 3 * 2); // stage 2: bonus 1 and each cell, all doubled
    // Stage 3: the bonus of 2 and the three cells all count threefold, 6 + 9 = 15.
    EXPECT_EQ(points[2], 2 * 3 + 3 * 3);
    EXPECT_EQ(game.Combo().multiplierBlocksStage(), 3);
}

TEST(Game, TokensAfterAReachedGoalAreLostToTheLevelUp)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    Game game(rules, GameSetup {});
    BoardState& board = game.MutableBoard();
    game.QueuedTemplates().assign({0, 0, 0});
    game.Deal();
    // A board of one colour but the target cell: the one-cell block blasts all 64.
    auto blastAll = [&](int slot) {
        // Refills what the last blast emptied. The colour comes from the block about to be placed,
        // and the one gap lets it land: 63 + 1 = 64 cells.
        test::FillAll(board, game.Tray()[slot].colours[0]);
        board.SetColour(CellAt(board, 4, 4), kEmptyColour);
        return game.Place(slot, CellAt(board, 4, 4));
    };
    EXPECT_EQ(blastAll(0).pointsCounted, 64);
    // Stage 2: the bonus (1 x 2) lands first, then 27 doubled tokens reach 120;
    // the other 37 land during the level-up.
    const MoveResult crossing = blastAll(1);
    // The first blast left 64 points; 64 + 2 + 27 * 2 = 120 reaches the goal, so this move counts
    // 2 + 54 = 56.
    EXPECT_EQ(crossing.goalsReached, 1);
    EXPECT_EQ(crossing.pointsCounted, 56);
    EXPECT_EQ(game.Score().totalScore(), 120);
    EXPECT_EQ(game.Score().ScoreCounter(), 0);
    EXPECT_TRUE(game.LevelUpRunning());
    // The steps say which token reached the goal, for the screen to credit on landing.
    ASSERT_EQ(crossing.scoreStepCount, 1 + 64);
    EXPECT_TRUE(crossing.steps[0].bonus);
    EXPECT_EQ(crossing.steps[0].counted, 2);
    // Step 0 is the bonus, so token n is step n, and 28 is the first token after the goal.
    EXPECT_TRUE(crossing.steps[27].goalReached);
    int counted = 0;
    for (int i = 0; i < crossing.scoreStepCount; ++i)
        counted += crossing.steps[i].counted;
    EXPECT_EQ(counted, crossing.pointsCounted);
    EXPECT_EQ(crossing.steps[28].counted, 0);
    // While this flag is set, points are not counted, so it must be cleared before the next blast,
    // which then gives 6 + 192 = 198.
    game.SetLevelUpRunning(false);
    EXPECT_EQ(blastAll(2).pointsCounted, 2 * 3 + 64 * 3);
    EXPECT_EQ(game.Score().ScoreCounter(), 2 * 3 + 64 * 3);
}

TEST(Game, NewTrayIsDealtBeforeTheLastBlocksTokensLand)
{
    const Rulebook& rules = Rules(BoardKind::Hexa);
    GameSetup setup;
    setup.giftBlockHelp = 0;
    setup.settings.minimumScoreForGiftBlock = 2; // the gift help waits for a score above 2
    Game game(rules, setup);
    BoardState& board = game.MutableBoard();
    board.Clear();
    game.QueuedTemplates().assign({0, 0, 0});
    game.Deal();
    ASSERT_TRUE(game.Place(0, CellAt(board, 0, 0)).done);
    ASSERT_TRUE(game.Place(1, CellAt(board, 8, 8)).done);
    // The first two blocks went to opposite corners, away from this group, so they score nothing
    // and the three cells count once each.
    const int colour = game.Tray()[2].colours[0];
    board.SetColour(CellAt(board, 4, 4), colour);
    board.SetColour(CellAt(board, 4, 5), colour);
    const MoveResult last = game.Place(2, CellAt(board, 4, 6));
    // Place itself deals the next tray once the third slot is used up, before it adds the points.
    ASSERT_TRUE(last.newTray);
    EXPECT_EQ(game.Score().totalScore(), 3);
    EXPECT_EQ(game.GiftBlockHelp(), 0) << "the deal saw the score of 0 from before the tokens";
    game.Deal();
    EXPECT_EQ(game.GiftBlockHelp(), 2) << "a later deal sees the 3 points";
}

TEST(Game, ParkedBlockTurnsOnlyBackInATraySlot)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    setup.rotatePowers = 1;
    Game game(rules, setup);
    game.QueuedTemplates().assign({15, 0, 0});
    game.Deal();
    ASSERT_TRUE(game.Park(0));
    EXPECT_EQ(game.Turn(Game::kSpareSlot), TurnResult::CannotTurn);
    EXPECT_EQ(game.Spare().rotationState, 0);
    EXPECT_EQ(game.RotatePowers(), 1);
    ASSERT_TRUE(game.Unpark(0));
    EXPECT_EQ(game.Turn(0), TurnResult::Turned);
    EXPECT_EQ(game.Tray()[0].rotationState, 1);
}

TEST(Game, ParkedBlockThatFitsOnlyTurnedNeedsAnEmptySlot)
{
    const Rulebook& rules = Rules(BoardKind::Square);
    GameSetup setup;
    setup.rotatePowers = 1;
    Game game(rules, setup);
    game.QueuedTemplates().assign({1, 4, 4}); // a domino and two 2x2 squares
    game.Deal();
    ASSERT_TRUE(game.Park(0));
    ASSERT_EQ(game.Spare().rotationState, 0); // lying
    // Only a standing pair of cells is free: the squares fit nowhere, the domino only stood up.
    BoardState& board = game.MutableBoard();
    test::FillAll(board, 1);
    board.SetColour(CellAt(board, 2, 2), kEmptyColour);
    board.SetColour(CellAt(board, 3, 2), kEmptyColour);

    // The spare still counts as a way out: it fits when turned, one power is left to pay for that,
    // and slot 0 can receive it.
    EXPECT_TRUE(game.CheckForNextMove().playable) << "slot 0 is empty: the domino can come back and turn";
    EXPECT_TRUE(game.LastCheck().spareHint);
    EXPECT_FALSE(game.IsOutOfMoves());

    game.QueuedTemplates().assign({4, 4, 4});
    // The new squares fill slot 0, so the way back is closed although the board and the power are
    // unchanged.
    game.Deal();
    EXPECT_FALSE(game.CheckForNextMove().playable);
    EXPECT_FALSE(game.LastCheck().spareFits);
    EXPECT_TRUE(game.IsOutOfMoves()) << "three unfit squares and no slot for the domino to come back to";
}

struct SoakResult {
    std::vector<int> scores;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    int ended = 0;
};

// Plays seeded games until they end or the bot stops, and folds the final states into one hash.
// Game and bot both draw from seeds derived from i, so a second call must repeat the first
// exactly.
SoakResult Soak(BoardKind kind, int games)
{
    SoakResult out;
    const Rulebook& rules = Rules(kind);
    for (int i = 0; i < games; ++i) {
        GameSetup setup;
        setup.seed = 1000 + i;
        setup.rotatePowers = 2;
        setup.bombPowers = 1;
        setup.giftBlockHelp = i % 2 == 0 ? 0 : 3;
        Game game(rules, setup);
        AutoPlayer bot(setup.seed * 31);
        bot.PlayToEnd(game, 20000);
        out.ended += game.IsOutOfMoves();
        if (!game.IsOutOfMoves()) {
            // The bot stops early only where a turn would help but no rotate power
            // is left to pay for it (the player would visit the shop).
            const MoveCheckResult& check = game.LastCheck();
            // EXPECT, not ASSERT, since a fatal assertion needs a function that returns void.
            EXPECT_FALSE(check.fitsShown[0] || check.fitsShown[1] || check.fitsShown[2]);
            EXPECT_EQ(game.RotatePowers(), 0);
            const TrayBlock& spare = game.Spare();
            if (!spare.Empty()) {
                EXPECT_EQ(rules.Shapes().FittingAnchors(game.Board(), spare.templateIndex, spare.ShownTurn()), 0);
                const auto& tray = game.Tray();
                EXPECT_TRUE(tray[0].Empty() || tray[1].Empty() || tray[2].Empty())
                    << "a parked block that cannot come back to be turned has no move left";
            }
        }
        out.scores.push_back(game.Score().totalScore());
        // Xor and then multiply makes the order of the games matter; unsigned overflow wraps by
        // definition.
        out.hash = (out.hash ^ game.StateHash()) * 0x100000001b3ull;
    }
    return out;
}

TEST(Game, ThousandSeededGamesEndAndReplay)
{
    for (BoardKind kind : {BoardKind::Square, BoardKind::Hexa}) {
        const SoakResult first = Soak(kind, 1000);
        const SoakResult second = Soak(kind, 1000);
        EXPECT_EQ(first.scores, second.scores);
        EXPECT_EQ(first.hash, second.hash);
        // Up to 50 of the 1000 games may stop early, where the bot cannot pay for a turn.
        EXPECT_GE(first.ended, 950);
    }
}

// Any change in the rules, the templates or the draws changes these.
TEST(Game, GoldenSeededGames)
{
    // The 50 games share one hash, so a mismatch tells that something moved but not in which game.
    EXPECT_EQ(Soak(BoardKind::Square, 50).hash, 2470546680138875411ull);
    EXPECT_EQ(Soak(BoardKind::Hexa, 50).hash, 5990755116544234135ull);
}

} // namespace
} // namespace tessivo
