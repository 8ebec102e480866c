#include "platform/render/Blend.h"
#include "platform/render/Renderer.h"
#include "BuildPaths.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <random>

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

// A screen-wide row of a sprite's pixels (clear around, solid inside, blended
// edges) over the frame: one pixel at a time as before (0) and as now (1); 2 and 3
// the same, tinted and faded as labels are.
void BM_BlendRow(benchmark::State& state)
{
    const bool vector = state.range(0) % 2 == 1, tinted = state.range(0) >= 2;
    std::mt19937 random(3);
    std::vector<std::uint32_t> row(1080), frame(1080, 0xFF203040u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::uint32_t edge = i % 90;
        const std::uint32_t alpha = edge < 20 ? 0 : edge < 24 || edge > 85 ? random() & 0xFF : 255;
        row[i] = alpha << 24 | (static_cast<std::uint32_t>(random()) & 0xFFFFFF);
    }
    const blend::Tint tint { 250, 220, 90, 200 };
    for (auto _ : state) {
        if (tinted)
            (vector ? blend::TintedOver : blend::reference::TintedOver)(frame.data(), row.data(), static_cast<int>(row.size()), tint);
        else
            (vector ? blend::Over : blend::reference::Over)(frame.data(), row.data(), static_cast<int>(row.size()));
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * row.size()));
}
BENCHMARK(BM_BlendRow)->DenseRange(0, 3);

// The full-screen backdrop at 720x1280: before, its picture was rasterised at its
// own aspect (640x1280) and stretched pixel by pixel (0); now it is rasterised at
// the size drawn and copied by rows (1).
void BM_Backdrop(benchmark::State& state)
{
    FontLibrary fonts;
    TextRasterizer text(fonts);
    ArtLibrary art;
    art.LoadFolder(kArt);
    if (state.range(0) == 0)
        art.Add("fitted", art.Picture("background", 640, 1280)); // a bitmap: drawn stretched
    Renderer renderer(720, 1280, art, text);
    const std::vector<RenderItem> items { RenderItem::Box({ 0, 0, 720, 1280 }, Color::White(), state.range(0) == 0 ? "fitted" : "background") };
    for (auto _ : state) {
        renderer.Invalidate(); // the same frame again would draw nothing
        renderer.Render(items, Color::Black());
        benchmark::DoNotOptimize(renderer.Frame());
    }
}
BENCHMARK(BM_Backdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivo
