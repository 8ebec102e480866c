#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace tessivo {
namespace {

const std::string kArt = std::string(TESSIVO_DATA_SOURCE_DIR) + "/art";

// A game-sized screen: a background, panels and buttons (nine-sliced), a board of
// cells, a radial timer and labels: 200 widgets in all, half of them texts.
std::vector<RenderItem> GameScreen(int frame)
{
    std::vector<RenderItem> items;
    items.push_back(RenderItem::Box({ 0, 0, 720, 1280 }, Color::White(), "background"));
    for (int i = 0; i < 10; ++i) {
        RenderItem panel = RenderItem::Box({ 20.f + (i % 2) * 350, 40.f + (i / 2) * 110, 330, 96 }, Color::White(), i % 2 ? "button_green" : "panel");
        panel.type = RenderItem::ImageType::Sliced;
        items.push_back(panel);
    }
    for (int i = 0; i < 88; ++i) {
        const int row = i / 8, col = i % 8;
        items.push_back(RenderItem::Box({ 72.f + col * 72, 600.f + row * 60, 68, 56 }, Color::White(),
            (row % 2 ? "cell_hexa_" : "cell_square_") + std::to_string((row + col) % 9)));
    }
    RenderItem timer = RenderItem::Box({ 620, 1180, 80, 80 }, Color(1, 0.8f, 0.2f), "circle");
    timer.type = RenderItem::ImageType::Filled;
    timer.fillMethod = RenderItem::FillMethod::Radial360;
    timer.fillOrigin = RenderItem::FillOrigin::Top;
    timer.fillAmount = (frame % 60) / 60.f;
    items.push_back(timer);
    for (int i = 0; i < 100; ++i) {
        // Most labels stay the same; a few (the score, the timer) change every frame.
        const std::string text = i < 3 ? "Score " + std::to_string(frame * 7 + i) : "Label " + std::to_string(i);
        items.push_back(RenderItem::Label({ 20.f + (i % 4) * 170, 1100.f + (i / 4) * 7, 160, 40 }, text, 22 + i % 3 * 4, Color::White()));
    }
    return items;
}

void BM_RenderGameScreen(benchmark::State& state)
{
    FontLibrary fonts;
    TextRasterizer text(fonts);
    ArtLibrary art;
    art.LoadFolder(kArt);
    Renderer renderer(720, 1280, art, text);
    int frame = 0;
    renderer.Render(GameScreen(frame), Color::Black()); // warm the caches, as a running game has
    for (auto _ : state) {
        renderer.Render(GameScreen(++frame), Color::Black());
        benchmark::DoNotOptimize(renderer.Frame());
    }
    state.counters["widgets"] = static_cast<double>(GameScreen(0).size());
}
BENCHMARK(BM_RenderGameScreen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessivo
