/*
 * Runs a game's rules move by move: a placement or bomb changes the board, the cleared cells
 * become points and gifts, and a move check decides whether play goes on. Place and PlaceOnCells
 * both end in Fill; Fill and Bomb share ScoreBonus and ScoreCells, which send points through
 * AddPoints. Once m_outOfMoves is set, placing, parking, turning and bombing are refused until
 * Continue or NewGame clears it. Deals and gift landings draw from m_random, so their order is
 * part of the replay.
 */
#include "gameplay/rules/Game.h"

#include "gameplay/rules/TrayGenerator.h"

namespace tessivo {

Game::Game(const Rulebook& rules, const GameSetup& setup)
    : m_rules(&rules)
    , m_setup(setup)
    , m_random(setup.seed)
    , m_cosmetic(setup.seed ^ 0x5eed'c05'3e71cull)
    , m_board(rules.Geometry())
    , m_score(rules.Kind())
    , m_bars(setup.settings.rotateGiftBarCount, setup.settings.bombGiftBarCount)
    , m_rotatePowers(setup.rotatePowers)
    , m_bombPowers(setup.bombPowers)
    , m_giftBlockHelp(setup.giftBlockHelp)
    , m_lifetimeScore(setup.lifetimeScore)
    , m_hexaUnlocked(setup.hexaUnlocked)
{
    NewGame();
}

void Game::NewGame()
{
    m_board.Clear();
    m_tray = {};
    m_spare = {};
    m_score.Reset();
    m_bars.Reset();
    m_queuedTemplates.clear();
    m_tutorial = false;
    m_outOfMoves = false;
    m_complimentaryBomb = false;
    m_rescueCounts = 0;
    // The combo stage outlives a new game; only its bar is cleared.
    m_palette = TrayGenerator::PickPalette(m_firstGame && m_setup.firstGameOfRun,
                                           static_cast<int>(m_rules->Library().Palettes().size()), m_random);
    // Cleared after the pick, so a later NewGame cannot count as the first game of the run.
    m_firstGame = false;
    Deal();
    CheckForNextMove();
}

// Replaces the three tray slots but not the spare, and runs no move check; a caller outside a
// tutorial needs one afterwards.
void Game::Deal()
{
    TrayContext context;
    context.totalScore = m_score.totalScore();
    context.giftBlockHelp = m_giftBlockHelp;
    context.queuedTemplates = &m_queuedTemplates;
    const TrayDeal deal = TrayGenerator::Generate(m_rules->Shapes(), m_board, m_rules->Library().Palettes()[m_palette],
                                                  m_setup.settings, context, m_random);
    m_tray = deal.blocks;
    m_giftHelpDealt = deal.giftHelpStarted;
    // The help's first step shows right after the deal.
    m_giftBlockHelp = context.giftBlockHelp == 1 ? 2 : context.giftBlockHelp;
}

void Game::Prefill(std::span<const PreparedCell> cells)
{
    for (const PreparedCell& c : cells) {
        const int cell = c.pieceId - 1;
        if (cell >= 0 && cell < m_board.CellCount() && m_board.IsFree(cell))
            m_board.SetColour(cell, c.colour);
    }
}

// Queues the prepared templates for one deal and empties the queue after it, so no leftover
// reaches a later tray.
void Game::DealPrepared(const PreparedTray& tray)
{
    m_spare = {};
    m_queuedTemplates.assign(tray.templates.begin(), tray.templates.end());
    Deal();
    m_queuedTemplates.clear();
    for (int slot = 0; slot < 3; ++slot) {
        TrayBlock& block = m_tray[slot];
        const std::vector<int>& colours = tray.colours[slot];
        for (int k = 0; k < block.cellCount && k < static_cast<int>(colours.size()); ++k)
            block.colours[k] = static_cast<std::int8_t>(colours[k]);
    }
    // Runs the check directly, because CheckForNextMove could end the game on a prepared tray that
    // does not fit.
    m_check = MoveCheck::Run(m_rules->Shapes(), m_board, m_tray, m_spare);
}

std::vector<int> Game::FirstFit(int slot) const
{
    const TrayBlock& block = BlockAt(slot);
    if (block.Empty())
        return {};
    const Mask128 anchors = m_rules->Shapes().FittingAnchors(m_board, block.templateIndex, block.ShownTurn());
    const BoardGeometry& g = m_board.Geometry();
    // Walks cells by index and looks up each one's bit, since the mask is in bit order and the
    // lowest index is wanted.
    for (int cell = 0; cell < g.CellCount(); ++cell)
        if (anchors & (Mask128(1) << g.Cell(cell).bit))
            return m_rules->Shapes().CellsAt(block.templateIndex, block.ShownTurn(), g.Cell(cell).bit);
    return {};
}

const MoveCheckResult& Game::CheckForNextMove(bool fromRotateClick)
{
    m_check = MoveCheck::Run(m_rules->Shapes(), m_board, m_tray, m_spare);
    // A turn that leaves no fit does not end the game, and a game already over is not counted
    // twice. With classicRescueCount at 1, the first game over makes m_rescueCounts 1 and can be
    // continued; the second makes it 2 and cannot.
    if (!m_check.playable && !fromRotateClick && !m_outOfMoves) {
        m_outOfMoves = true;
        m_score.SetBlocked(true);
        ++m_rescueCounts;
    }
    return m_check;
}

MoveResult Game::Place(int slot, int anchorCell)
{
    if (slot < 0 || slot > kSpareSlot || anchorCell < 0 || anchorCell >= m_board.CellCount())
        return {};
    const TrayBlock& block = Slot(slot);
    if (block.Empty())
        return {};
    const std::vector<int> cells = m_rules->Shapes().CellsAt(block.templateIndex, block.ShownTurn(),
                                                            m_board.Geometry().Cell(anchorCell).bit);
    if (cells.empty())
        return {};
    return Fill(slot, cells);
}

// The cells must be in block cell order and already form the shape: Fill tests their number,
// range, freedom and distinctness, then gives cell k the block's colour k.
MoveResult Game::PlaceOnCells(int slot, std::span<const int> cells)
{
    if (slot < 0 || slot > kSpareSlot)
        return {};
    return Fill(slot, cells);
}

// Refuses before the first write, so a rejected move leaves board, slot and step count as they
// were.
MoveResult Game::Fill(int slot, std::span<const int> cells)
{
    MoveResult result;
    TrayBlock& block = Slot(slot);
    if (m_outOfMoves || block.Empty() || static_cast<int>(cells.size()) != block.cellCount)
        return result;
    // Each block cell takes its own free board cell.
    Mask128 seen = 0;
    for (int cell : cells) {
        if (cell < 0 || cell >= m_board.CellCount() || !m_board.IsFree(cell))
            return result;
        const Mask128 bit = Mask128(1) << m_board.Geometry().Cell(cell).bit;
        if (seen & bit)
            return result;
        seen |= bit;
    }
    for (int k = 0; k < block.cellCount; ++k)
        m_board.SetColour(cells[k], block.colours[k]);
    block = TrayBlock {};
    ++m_stepCount;
    result.done = true;

    result.clear = ClearingPass::Run(m_board, cells);
    // The stage moves before the blasts score, so they already use it.
    if (!m_tutorial)
        m_multiplier.UpdateMultiplierBar(result.clear.blasted);
    // Points land in the order the screen delivers them: every blast's bonus at
    // once, the next tray a moment later, the cells' tokens last. So the new tray
    // is dealt on the score before the tokens, and a goal reached by one token
    // loses the tokens after it to the level-up.
    for (int i = 0; i < result.clear.blastCount; ++i)
        ScoreBonus(result);
    // The spare slot does not count, so a parked block never holds back the new tray. Dealing
    // after the clearing pass lets the generator see the opened board.
    if (!m_tutorial && m_tray[0].Empty() && m_tray[1].Empty() && m_tray[2].Empty()) {
        Deal();
        result.newTray = true;
    }
    for (int i = 0; i < result.clear.blastCount; ++i)
        ScoreCells(result.clear.blasts[i], result);
    // Comes after the deal, so the check judges the new tray and not three empty slots.
    if (!m_tutorial)
        CheckForNextMove();
    return result;
}

void Game::ScoreBonus(MoveResult& result)
{
    if (const int bonus = m_multiplier.BlastBonus(); bonus > 0)
        AddPoints(bonus, true, result);
}

// Adds ordinary cells one by one, each as its own score step, then lands the gifts in bit order,
// which decides the random draw each one gets.
void Game::ScoreCells(const Blast& blast, MoveResult& result)
{
    ForEachBit(blast.ordinary, [&](int) { AddPoints(m_score.blockScore(), false, result); });
    ForEachBit(blast.gifts, [&](int) {
        const GiftLanding landing = m_bars.AddGift(m_setup.settings.rotateGiftBarPercentage, m_random);
        // The masks hold 64 gifts; further ones still fill bars and grant powers but go
        // unrecorded. The third gift has index 2 and sets bit value 4.
        if (result.giftCount < 64) {
            const std::uint64_t bit = std::uint64_t(1) << result.giftCount;
            if (landing.rotate)
                result.giftToRotate |= bit;
            if (landing.granted)
                result.giftGranted |= bit;
            ++result.giftCount;
        }
        if (landing.granted) {
            (landing.rotate ? m_rotatePowers : m_bombPowers) += 1;
            ++result.powersGranted;
        }
    });
    if (blast.gifts && m_giftBlockHelp <= 2)
        m_giftBlockHelp = 3;
}

void Game::AddPoints(int points, bool bonus, MoveResult& result)
{
    const ScoreUpdate u = m_score.Add(points, m_multiplier.isMultiplierBarActive(), m_multiplier.multiplierBlocksStage());
    result.pointsCounted += u.counted;
    // A full step list drops only the record; the points are already in the score.
    if (result.scoreStepCount < MoveResult::kMaxScoreSteps)
        result.steps[result.scoreStepCount++] = ScoreStep { static_cast<std::int16_t>(u.counted), bonus, u.goalReached };
    if (!m_hexaUnlocked && u.lifetimePoints != 0) {
        m_lifetimeScore += u.lifetimePoints;
        if (m_lifetimeScore >= m_setup.settings.hexamodeUnlockScore) {
            m_hexaUnlocked = true;
            result.hexaUnlocked = true;
        }
    }
    if (!u.goalReached)
        return;
    ++result.goalsReached;
    // The previous reward is passed in because a goal without an entry of its own repeats it.
    m_lastReward = GiftBars::RewardFor(u.goalReachedValue, m_lastReward);
    result.reward = m_lastReward;
    if (m_lastReward.rewardFlag & 1)
        if (m_bars.AddReward(true, m_lastReward.rotateCount)) {
            ++m_rotatePowers;
            ++result.powersGranted;
            result.rewardRotateGranted = true;
        }
    if (m_lastReward.rewardFlag & 2)
        if (m_bars.AddReward(false, m_lastReward.bombCount)) {
            ++m_bombPowers;
            ++result.powersGranted;
            result.rewardBombGranted = true;
        }
}

// The block moves with its turn state, so a paid turn is not lost. Parking the last tray block
// deals a new tray, except in a tutorial.
bool Game::Park(int slot)
{
    if (m_outOfMoves || slot < 0 || slot > 2 || m_tray[slot].Empty() || !m_spare.Empty())
        return false;
    m_spare = m_tray[slot];
    m_tray[slot] = TrayBlock {};
    if (m_tutorial)
        return true;
    if (m_tray[0].Empty() && m_tray[1].Empty() && m_tray[2].Empty())
        Deal();
    CheckForNextMove();
    return true;
}

bool Game::Unpark(int slot)
{
    if (m_outOfMoves || slot < 0 || slot > 2 || !m_tray[slot].Empty() || m_spare.Empty())
        return false;
    m_tray[slot] = m_spare;
    m_spare = TrayBlock {};
    CheckForNextMove();
    return true;
}

TurnResult Game::Turn(int slot)
{
    // Only tray slots have turn buttons; a parked block turns once it is back in a slot.
    if (m_outOfMoves || slot < 0 || slot > 2)
        return TurnResult::CannotTurn;
    TrayBlock& block = m_tray[slot];
    if (block.Empty() || block.rotationState < 0)
        return TurnResult::CannotTurn;
    // A block already turned away from its start goes on without a power, since its first turn
    // paid.
    if (m_rotatePowers <= 0 && block.noOfRotations <= 0)
        return TurnResult::NeedsPowerShop;
    TurnResult result = TurnResult::Turned;
    if (block.noOfRotations == 0) {
        block.isRotating = true;
        if (m_rotatePowers > 0)
            --m_rotatePowers;
    }
    const int states = m_rules->Shapes().TurnCount(block.templateIndex);
    ++block.noOfRotations;
    // With 4 states, the first turn takes a power and the count goes 1, 2, 3; the fourth makes 4,
    // which is above 3, so the count returns to 0 and the power comes back.
    if (block.noOfRotations > states - 1) {
        // Back where it started: the power is given back.
        block.noOfRotations = 0;
        block.isRotating = false;
        ++m_rotatePowers;
        result = TurnResult::TurnedBack;
    }
    block.rotationState = (block.rotationState + 1) % states;
    CheckForNextMove(true);
    return result;
}

MoveResult Game::Bomb(int targetCell)
{
    MoveResult result;
    if (m_outOfMoves || targetCell < 0 || targetCell >= m_board.CellCount() || !m_board.IsVisible(targetCell))
        return result;
    if (!m_complimentaryBomb && m_bombPowers <= 0)
        return result;
    // The free bomb goes before a stored one. Either is spent even when the area holds no occupied
    // cell.
    if (m_complimentaryBomb)
        m_complimentaryBomb = false;
    else
        --m_bombPowers;
    result.done = true;
    result.bomb = ClearingPass::BombArea(m_board, targetCell);
    ClearingPass::Apply(m_board, result.bomb);
    // A bomb does not move the combo, but earns the bonus when one runs.
    ScoreBonus(result);
    ScoreCells(result.bomb, result);
    CheckForNextMove();
    return result;
}

// No move check runs here: the board has not changed, and a check could end the game again before
// the bomb is used.
bool Game::Continue()
{
    if (!CanContinue())
        return false;
    m_outOfMoves = false;
    m_score.SetBlocked(false);
    m_complimentaryBomb = true;
    return true;
}

// Folds the rule state into one FNV-1a value, so two replays can be compared; field order matters,
// and m_cosmetic stays out.
std::uint64_t Game::StateHash() const
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 0x100000001b3ull;
        }
    };
    // Times 4 leaves the two low bits for the flags: colour 3, visible and not being collected,
    // gives 14.
    for (int i = 0; i < m_board.CellCount(); ++i)
        mix(m_board.Colour(i) * 4 + (m_board.IsBeingCollected(i) ? 1 : 0) + (m_board.IsVisible(i) ? 2 : 0));
    auto block = [&mix](const TrayBlock& b) {
        mix(b.templateIndex);
        mix(b.rotationState);
        mix(b.noOfRotations);
        mix(b.isRotating);
        for (int k = 0; k < b.cellCount; ++k)
            mix(b.colours[k]);
    };
    for (const TrayBlock& b : m_tray)
        block(b);
    block(m_spare);
    mix(m_score.totalScore());
    mix(m_score.ScoreCounter());
    mix(m_score.ScoreToAchive());
    mix(m_multiplier.multiplierBlocksStage());
    mix(m_bars.rotategift_progress());
    mix(m_bars.bombgift_progress());
    mix(m_rotatePowers);
    mix(m_bombPowers);
    mix(m_rescueCounts);
    mix(m_outOfMoves);
    mix(m_stepCount);
    // The stream state tells apart games that look alike now but will draw differently.
    for (int i = 0; i < 4; ++i)
        mix(static_cast<std::int64_t>(m_random.State(i)));
    return h;
}

} // namespace tessivo
