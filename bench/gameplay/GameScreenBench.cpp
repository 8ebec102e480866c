#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/EconomyScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/boards/GridManager.h"
#include "gameplay/screen/Gameplay.h"
#include "platform/App.h"
#include "profile/UserProfile.h"
#include "shell/InputController.h"
#include "shell/ShellManagers.h"
#include "shell/StackManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace tessivo {

// Keeps a game mid-play for the benchmark: half the board filled, a block
// lifted and tokens in the air, whatever the frame count.
class GameplayTestAccess {
public:
    static void FillHalf(Gameplay& g)
    {
        BoardState& board = g.m_game->MutableBoard();
        // Stripes of two colours never make a group of three.
        for (int i = 0; i < board.CellCount() / 2; ++i)
            board.SetColour(i, (i / 2) % 2);
        g.m_game->CheckForNextMove();
        g.Board()->ShowBoard(board);
    }
    static void KeepTokensFlying(Gameplay& g)
    {
        GridManager* board = g.Board();
        if (board->TokensInFlight() > 12)
            return;
        // Tokens off filled cells that land with no points, so the rules' board stays as it is.
        BlastTimeline plan;
        for (int i = 0; i < 16; ++i) {
            TokenFlight t;
            t.cell = i * 2;
            t.colour = g.m_game->Board().Colour(t.cell);
            t.driftX = (i % 2 ? 1 : -1) * 110.0f;
            t.driftY = 110;
            t.driftSpeed = 60;
            t.mirrored = t.driftX < 0;
            t.flightStart = BlastTimeline::WaitBeforeFlights(board->Kind()) + 0.25 * i;
            plan.tokens.push_back(t);
        }
        plan.blastSounds = 1;
        board->BlastSimilarBlocks(plan, false);
    }
};

namespace {

// Mid-game at a screen size; the third argument: 1 only the parts that changed are
// drawn again (as the game does), 0 every frame drawn whole (as it was before), 2 the
// same frame again with nothing moving (nothing should be drawn at all), 3 as 1 but
// only the block is dragged, with no tokens in the air.
void BM_GameScreenFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int mode = static_cast<int>(state.range(2));
    const auto dir = std::filesystem::temp_directory_path() / ("tessivo-bench-" + std::to_string(::getpid()));
    {
        Locator::Scope fresh;
        fresh.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 11;
        options.seedGiven = true;
        options.width = width;
        options.height = height;
        App app(options);
        // A player past the first games' tutorial, whose blocks go anywhere.
        Locator::Get<Settings>().Set(setting::ClassicSquareTutorialHelp, 1);
        Locator::Get<Settings>().Set(setting::SpareBlockHelpDone, 1);
        Locator::Get<Settings>().Set(setting::GiftBlockHelp, 3);
        UserProfile profile;
        Gameplay::Register();
        RegisterEconomyComponents();
        StackManager& stack = ShellManagers::Create(app.GetScene(), app.CanvasRoot());
        stack.SpawnUIScreen("Gameplay", false, true);
        app.StepFor(2.5);
        Gameplay& game = *Gameplay::Instance();
        GameplayTestAccess::FillHalf(game);
        app.StepFor(0.5);
        // A block lifted from the tray and moving over the board.
        const nlohmann::json tray = game.DumpState()["tray"];
        const Vec2 grab { tray[0]["grab"]["x"].get<float>(), tray[0]["grab"]["y"].get<float>() };
        app.PointerDown(grab);
        app.StepFor(0.3);
        int frame = 0;
        double redrawn = 0;
        if (mode == 2) {
            app.PointerUp(grab);
            app.StepFor(3); // the block goes back, blasts and tokens end
        }
        const std::uint64_t drawnBefore = app.FramesDrawn();
        for (auto _ : state) {
            if (mode != 2) {
                if (mode != 3)
                    GameplayTestAccess::KeepTokensFlying(game);
                // The finger keeps moving, so every frame has something new to draw.
                const float t = static_cast<float>(frame++ % 120) / 120.0f;
                app.PointerMove({ grab.x + (t - 0.5f) * width * 0.4f, grab.y - height * 0.35f });
            }
            if (mode == 0)
                app.GetRenderer().Invalidate();
            const std::uint64_t drawn = app.FramesDrawn();
            app.Step();
            // Headless, a frame is drawn only when something asks for it; ask every frame, as a window does.
            const Renderer& renderer = app.GetRenderer();
            if (app.FramesDrawn() != drawn)
                redrawn += static_cast<double>(renderer.PixelsRedrawn());
        }
        state.counters["drawn"] = static_cast<double>(app.FramesDrawn() - drawnBefore) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
        state.counters["redrawn"] = redrawn / static_cast<double>(width * height) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
        state.counters["tokens"] = game.Board()->TokensInFlight();
        state.counters["dragging"] = game.IsDragging();
        if (mode == 1) // the busiest frame: a drag with tokens in the air, beside the time it should stay under
            state.counters["goal_ms"] = width * height <= 720 * 1280 ? 1 : 2;
        app.PointerUp(grab);
    }
    std::filesystem::remove_all(dir);
}
// The frame's drawing is shared with other threads: its time is the wall clock's.
BENCHMARK(BM_GameScreenFrame)
    ->Args({ 720, 1280, 1 })
    ->Args({ 1080, 1920, 1 })
    ->Args({ 720, 1280, 0 })
    ->Args({ 1080, 1920, 0 })
    ->Args({ 720, 1280, 2 })
    ->Args({ 720, 1280, 3 })
    ->Args({ 1080, 1920, 3 })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// The busiest frame a fixed number of times, for counting instructions under a profiler
// (valgrind --tool=callgrind), which a loaded machine does not change as it does times.
BENCHMARK(BM_GameScreenFrame)
    ->Name("BM_GameScreenFrameCounted")
    ->Args({ 720, 1280, 1 })
    ->Args({ 1080, 1920, 1 })
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessivo
