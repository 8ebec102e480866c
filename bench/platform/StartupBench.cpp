// What start-up spends its time on, each the way it is done beside the way it was
// done before (arguments 0: before, 1: now). The whole process is timed by
// bench/startup.py.
#include "platform/audio/SdlAudioDevice.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer.h"
#include "BuildPaths.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace tessivo {
namespace {

const std::string kData = TESSIVO_DATA_SOURCE_DIR;

// Before, every picture was decoded at its natural size when the art loaded; now
// only the list and the sources are read.
void BM_LoadArt(benchmark::State& state)
{
    const bool lazy = state.range(0) == 1;
    for (auto _ : state) {
        ArtLibrary art;
        art.LoadFolder(kData + "/art");
        if (!lazy)
            for (const ArtLibrary::Sprite* s : art.All())
                benchmark::DoNotOptimize(art.Natural(s->name));
    }
}
BENCHMARK(BM_LoadArt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pictures of a first frame (a backdrop and a board of cells at the sizes
// drawn): rasterised (before, and on a first run), or read from the picture cache.
void BM_FirstFramePictures(benchmark::State& state)
{
    const bool cached = state.range(0) == 1;
    const auto folder = std::filesystem::temp_directory_path() / ("tessivo-bench-pictures-" + std::to_string(::getpid()));
    std::vector<std::pair<std::string, int>> wanted { { "background", 0 } };
    for (int i = 0; i < 9; ++i)
        wanted.emplace_back("cell_square_" + std::to_string(i), 0), wanted.emplace_back("cell_hexa_" + std::to_string(i), 1);
    auto draw = [&](ArtLibrary& art) {
        for (const auto& [name, kind] : wanted)
            benchmark::DoNotOptimize(kind == 0 ? art.Picture(name, 720, 1280) : art.Picture(name, 80, 80 - 10 * kind));
    };
    if (cached) {
        ArtLibrary art;
        art.SetCacheFolder(folder.string());
        art.LoadFolder(kData + "/art");
        draw(art);
        art.Cache()->Flush();
    }
    for (auto _ : state) {
        ArtLibrary art;
        if (cached)
            art.SetCacheFolder(folder.string());
        art.LoadFolder(kData + "/art");
        draw(art);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstFramePictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Before, start-up opened the sound device and waited until every sound was
// decoded; now both happen on the device's own thread. The time is the starting
// thread's, up to where it goes on.
void BM_LoadSounds(benchmark::State& state)
{
    const bool background = state.range(0) == 1;
    for (auto _ : state) {
        auto audio = std::make_unique<SdlAudioDevice>();
        if (!background)
            audio->IsOpen();
        audio->LoadFolder(kData + "/sounds");
        if (!background)
            audio->WaitUntilLoaded();
        state.PauseTiming(); // closing is the same either way
        audio->WaitUntilLoaded();
        audio.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tessivo
