#pragma once

#include "core/Random.h"
#include "gameplay/rules/BoardState.h"
#include "gameplay/rules/ClearingPass.h"
#include "gameplay/rules/GiftBars.h"
#include "gameplay/rules/MoveCheck.h"
#include "gameplay/rules/Multiplier.h"
#include "gameplay/rules/RuleSettings.h"
#include "gameplay/rules/Rulebook.h"
#include "gameplay/rules/ScoreKeeper.h"
#include "gameplay/rules/SquareTutorial.h"
#include "gameplay/rules/TrayBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>

namespace tessivo {

struct GameSetup {
    std::uint64_t seed = 1;
    RuleSettings settings;
    int rotatePowers = 0;
    int bombPowers = 0;
    int giftBlockHelp = 3;       // stored "GiftBlockHelp"; 3 once the gift help is behind the player
    bool firstGameOfRun = false; // the first game after the app starts uses palette 0
    int lifetimeScore = 0;       // stored "TotalScore"
    bool hexaUnlocked = false;   // stored "HexaModeUnlocked"
};

enum class TurnResult { CannotTurn, NeedsPowerShop, Turned, TurnedBack };

// One score update of a move, in the order the rules applied it: the bonus of
// every blast first, then one per ordinary cell, blast after blast, cells in
// board bit order. The screen credits them as its tokens land.
struct ScoreStep {
    std::int16_t counted = 0; // points that reached the total
    bool bonus = false;
    bool goalReached = false;
};

// What one move did, for the screen to animate.
struct MoveResult {
    static constexpr int kMaxScoreSteps = 6 + 64; // a bonus per blast, a token per cell

    bool done = false;
    ClearOutcome clear;    // the blasts of a placement
    Blast bomb;            // the cells a bomb took
    int pointsCounted = 0; // points that reached the total
    std::array<ScoreStep, kMaxScoreSteps> steps {};
    int scoreStepCount = 0;
    // Gift landings in the order the rules drew them (blast after blast, bit
    // order): bit k set when the k-th gift fed the rotate bar, and when it filled its bar.
    std::uint64_t giftToRotate = 0;
    std::uint64_t giftGranted = 0;
    int giftCount = 0;
    int powersGranted = 0; // rotate and bomb powers from full bars
    int goalsReached = 0;
    // What the reached goal paid into the bars, and which of them it filled.
    GoalReward reward;
    bool rewardRotateGranted = false;
    bool rewardBombGranted = false;
    bool newTray = false;
    bool hexaUnlocked = false; // the lifetime score just unlocked the hexagonal board
};

// One endless game as plain rules: board, tray, spare slot, score, goals,
// multiplier, gift bars and powers. Every game draw comes from one seeded
// stream, so a seed and the same moves replay the same game.
class Game {
public:
    static constexpr int kSpareSlot = 3;

    Game(const Rulebook& rules, const GameSetup& setup);

    // A new game on the same board; keeps powers and the lifetime score.
    void NewGame();

    // Places the block of a tray slot (or kSpareSlot) in its shown turn with its anchor on a cell.
    MoveResult Place(int slot, int anchorCell);
    // Places on the board cells under each block cell (from ContactSnap::Match).
    MoveResult PlaceOnCells(int slot, std::span<const int> cells);
    // Parks a tray block in the empty spare slot, or brings the parked one back to an empty slot.
    bool Park(int slot);
    bool Unpark(int slot);
    // Turns the block of a tray slot; the spare slot has no turn.
    TurnResult Turn(int slot);
    MoveResult Bomb(int targetCell);
    // The flight of a blasted gift ended; frees the cell unless it has been refilled.
    bool FinishGiftCollection(int cell) { return m_board.FinishCollection(cell); }

    // After game over: continue with a free bomb while continues remain.
    bool CanContinue() const { return m_outOfMoves && m_rescueCounts <= m_setup.settings.classicRescueCount; }
    bool Continue();
    // Continues the player may still take in this game, the one a game over offers included.
    int ContinuesLeft() const
    {
        return std::max(0, m_setup.settings.classicRescueCount - m_rescueCounts + (m_outOfMoves ? 1 : 0));
    }

    // Reaching a goal starts the level-up sequence; points arriving until it ends
    // are lost. The screen ends it when its animation does (a bot, before its next move).
    void SetLevelUpRunning(bool running) { m_score.SetLevelUpRunning(running); }
    bool LevelUpRunning() const { return m_score.LevelUpRunning(); }
    // For cosmetic draws only (token drift, sound bags, shuffles), so that the
    // game's own stream replays the same game whatever the screen does.
    Random& CosmeticRandom() { return m_cosmetic; }

    const Rulebook& Rules() const { return *m_rules; }
    const BoardState& Board() const { return m_board; }
    BoardState& MutableBoard() { return m_board; } // pre-filled boards of tutorials
    const std::array<TrayBlock, 3>& Tray() const { return m_tray; }
    const TrayBlock& Spare() const { return m_spare; }
    const TrayBlock& BlockAt(int slot) const { return slot == kSpareSlot ? m_spare : m_tray[slot]; }
    const ScoreKeeper& Score() const { return m_score; }
    ScoreKeeper& MutableScore() { return m_score; } // tests start from a given score
    const Multiplier& Combo() const { return m_multiplier; }
    Multiplier& MutableCombo() { return m_multiplier; } // the screen ends it when the bar drains
    const GiftBars& Bars() const { return m_bars; }
    GiftBars& MutableBars() { return m_bars; } // tests and tutorials start from a given bar
    const MoveCheckResult& LastCheck() const { return m_check; }
    bool IsOutOfMoves() const { return m_outOfMoves; }
    // Powers granted or spent outside the game (shop, combo, rewards) come in here.
    void SetPowers(int rotate, int bomb)
    {
        m_rotatePowers = rotate;
        m_bombPowers = bomb;
    }
    int RotatePowers() const { return m_rotatePowers; }
    int BombPowers() const { return m_bombPowers; }
    bool ComplimentaryBomb() const { return m_complimentaryBomb; }
    int RescueCounts() const { return m_rescueCounts; }
    int StepCount() const { return m_stepCount; }
    int Palette() const { return m_palette; }
    int GiftBlockHelp() const { return m_giftBlockHelp; }
    int LifetimeScore() const { return m_lifetimeScore; }
    bool HexaUnlocked() const { return m_hexaUnlocked; }
    std::deque<int>& QueuedTemplates() { return m_queuedTemplates; }

    // Deals a new tray now (the tutorials deal their own).
    void Deal();

    // A tutorial step holds its prepared tray: a placement deals no new tray,
    // runs no move check and leaves the combo alone.
    void SetTutorial(bool on) { m_tutorial = on; }
    bool Tutorial() const { return m_tutorial; }
    // Colours prepared cells; a cell already filled keeps what it has.
    void Prefill(std::span<const PreparedCell> cells);
    // Replaces the tray and the spare slot with a prepared tray.
    void DealPrepared(const PreparedTray& tray);
    // The last deal began the gift cell's tutorial: the block of slot 1 carries its gift.
    bool GiftHelpDealt() const { return m_giftHelpDealt; }
    // The cells the block of a slot covers in its shown turn at the first place, in board order, where it fits.
    std::vector<int> FirstFit(int slot) const;
    // The move check; one that follows a turn may not end the game.
    const MoveCheckResult& CheckForNextMove(bool fromRotateClick = false);

    std::uint64_t StateHash() const;

private:
    TrayBlock& Slot(int slot) { return slot == kSpareSlot ? m_spare : m_tray[slot]; }
    MoveResult Fill(int slot, std::span<const int> cells);
    void ScoreBonus(MoveResult& result);
    void ScoreCells(const Blast& blast, MoveResult& result);
    void AddPoints(int points, bool bonus, MoveResult& result);

    const Rulebook* m_rules;
    GameSetup m_setup;
    Random m_random;
    Random m_cosmetic;
    BoardState m_board;
    std::array<TrayBlock, 3> m_tray {};
    TrayBlock m_spare {};
    ScoreKeeper m_score;
    Multiplier m_multiplier;
    GiftBars m_bars;
    GoalReward m_lastReward;
    MoveCheckResult m_check;
    std::deque<int> m_queuedTemplates;
    bool m_outOfMoves = false;
    bool m_tutorial = false;
    bool m_giftHelpDealt = false;
    bool m_complimentaryBomb = false;
    bool m_firstGame = true;
    int m_rotatePowers = 0;
    int m_bombPowers = 0;
    int m_rescueCounts = 0;
    int m_stepCount = 0;
    int m_palette = 0;
    int m_giftBlockHelp = 3;
    int m_lifetimeScore = 0;
    bool m_hexaUnlocked = false;
};

} // namespace tessivo
