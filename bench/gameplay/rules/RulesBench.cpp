/*
 * Times two rule operations, the search for a possible move and the search for groups to clear, on
 * square and hexa boards, then whole games played by a bot. Positions and ClearCases prepare
 * inputs from fixed seeds before the timed loops begin, so building them is not measured. The Bits
 * and CellByCell functions of a pair draw on the same builder, which makes their times comparable.
 * WholeGame differs in setting up its game and bot inside the loop, so their cost is included.
 */
#include "gameplay/rules/AutoPlayer.h"
#include "gameplay/rules/Game.h"
#include "gameplay/rules/CellByCellRules.h"
#include "gameplay/rules/ClearingPass.h"
#include "gameplay/rules/MoveCheck.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace tessivo {
namespace {

// The first call loads both rulebooks, whichever kind is asked for, and later calls reuse them.
// The returned reference stays valid because the owners are static. A rulebook that did not load
// throws here instead of being dereferenced as null.
const Rulebook& Rules(BoardKind kind)
{
    static std::unique_ptr<Rulebook> square = Rulebook::LoadDefault(BoardKind::Square);
    static std::unique_ptr<Rulebook> hexa = Rulebook::LoadDefault(BoardKind::Hexa);
    const auto& r = kind == BoardKind::Square ? square : hexa;
    if (!r)
        throw std::runtime_error("block data missing");
    return *r;
}

// Positions taken from seeded bot games, late enough that the board is busy.
struct Position {
    BoardState board;
    std::array<TrayBlock, 3> tray;
    TrayBlock spare;
};

std::vector<Position> Positions(BoardKind kind)
{
    std::vector<Position> out;
    // The size is tested only between games, so the last game may push the list past 256. The
    // readers use just the first 256 entries.
    for (std::uint64_t seed = 1; out.size() < 256; ++seed) {
        GameSetup setup;
        setup.seed = seed;
        Game game(Rules(kind), setup);
        AutoPlayer bot(seed);
        for (int step = 0; bot.Step(game); ++step) {
            // Samples follow the 4th, 8th, 12th and so on successful bot step. The spare must be
            // present because MoveCheckCellByCell uses its template index without testing for an
            // empty block.
            if (step % 4 == 3 && !game.Spare().Empty())
                out.push_back({game.Board(), game.Tray(), game.Spare()});
        }
    }
    return out;
}

void MoveCheckBits(benchmark::State& state, BoardKind kind)
{
    const auto positions = Positions(kind);
    const ShapeTable& shapes = Rules(kind).Shapes();
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 255 wraps the index after 256 entries (256 & 255 is 0), so the list must
        // hold at least that many.
        const Position& p = positions[i++ & 255];
        benchmark::DoNotOptimize(MoveCheck::Run(shapes, p.board, p.tray, p.spare));
    }
}

void MoveCheckCellByCell(benchmark::State& state, BoardKind kind)
{
    const auto positions = Positions(kind);
    const auto& templates = Rules(kind).Library().Templates();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ & 255];
        bool playable = false;
        // A tray block counts only in the turn it is shown in, hence the single index into the
        // rotation results. The spare below counts if it fits in any rotation.
        for (const TrayBlock& b : p.tray)
            if (!b.Empty())
                playable |= CellByCellRules::CheckSpacesForAllRotationStates(p.board, templates[b.templateIndex])[b.ShownTurn()];
        for (bool fits : CellByCellRules::CheckSpacesForAllRotationStates(p.board, templates[p.spare.templateIndex]))
            playable |= fits;
        benchmark::DoNotOptimize(playable);
    }
}

// Busy boards of few colours with a four-cell placement, so that groups are large.
struct ClearCase {
    BoardState board;
    std::vector<int> placed;
};

std::vector<ClearCase> ClearCases(BoardKind kind)
{
    std::vector<ClearCase> out;
    Random random(42);
    const BoardGeometry& g = BoardGeometry::For(kind);
    while (out.size() < 256) {
        ClearCase c {BoardState(g), {}};
        for (int i = 0; i < g.CellCount(); ++i) {
            const int roll = random.Range(0, 100);
            // A roll of 12 leaves the cell empty, 32 makes it a gift, and 35 or more draws a
            // colour. That second draw happens only in the last case, so changing these limits
            // also shifts the random numbers used for later cells and boards.
            c.board.SetColour(i, roll < 30 ? kEmptyColour : roll < 35 ? kGiftColour : random.Range(0, 4));
        }
        for (int k = 0; k < 4; ++k)
            c.placed.push_back(random.Range(0, g.CellCount()));
        out.push_back(std::move(c));
    }
    return out;
}

void ClearBits(benchmark::State& state, BoardKind kind)
{
    const auto cases = ClearCases(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        const ClearCase& c = cases[i++ & 255];
        benchmark::DoNotOptimize(ClearingPass::Find(c.board, c.placed));
    }
}

void ClearCellByCell(benchmark::State& state, BoardKind kind)
{
    const auto cases = ClearCases(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        const ClearCase& c = cases[i++ & 255];
        benchmark::DoNotOptimize(CellByCellRules::CheckAdjacentsOfPlacedPieces(c.board, c.placed));
    }
}

void WholeGame(benchmark::State& state, BoardKind kind)
{
    const Rulebook& rules = Rules(kind);
    std::uint64_t seed = 1;
    std::int64_t steps = 0;
    for (auto _ : state) {
        GameSetup setup;
        setup.seed = seed;
        setup.rotatePowers = 2;
        setup.bombPowers = 1;
        Game game(rules, setup);
        // The seed moves on only after both the game and the bot have taken it, so successive
        // iterations play differently seeded games.
        AutoPlayer bot(seed++);
        steps += bot.PlayToEnd(game);
        benchmark::DoNotOptimize(game.Score().totalScore());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(MoveCheckBits, square, BoardKind::Square);
BENCHMARK_CAPTURE(MoveCheckCellByCell, square, BoardKind::Square);
BENCHMARK_CAPTURE(MoveCheckBits, hexa, BoardKind::Hexa);
BENCHMARK_CAPTURE(MoveCheckCellByCell, hexa, BoardKind::Hexa);
BENCHMARK_CAPTURE(ClearBits, square, BoardKind::Square);
BENCHMARK_CAPTURE(ClearCellByCell, square, BoardKind::Square);
BENCHMARK_CAPTURE(ClearBits, hexa, BoardKind::Hexa);
BENCHMARK_CAPTURE(ClearCellByCell, hexa, BoardKind::Hexa);
BENCHMARK_CAPTURE(WholeGame, square, BoardKind::Square);
BENCHMARK_CAPTURE(WholeGame, hexa, BoardKind::Hexa);

} // namespace
} // namespace tessivo
