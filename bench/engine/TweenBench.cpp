#include "engine/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tessivo {

// A frame of a busy screen: every tween is running and writes its value.
static void BM_StepRunningTweens(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager tweens;
    tweens.SetCapacity(count, 10);
    std::vector<Vec3> scales(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vec3* s = &scales[i];
        tweens.To([s] { return *s; }, [s](Vec3 v) { *s = v; }, Vec3 { 1.2f, 1.2f, 1 }, 0.5f + 0.001f * (i % 100))
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Step(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(scales.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_StepRunningTweens)->Arg(500)->Arg(10000);

// Starting and finishing short tweens: what a burst of effects costs.
static void BM_StartAndFinishTweens(benchmark::State& state)
{
    TweenManager tweens;
    tweens.SetCapacity(500, 10);
    float value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tweens.FromTo(0.f, 1.f, 0.01f, [&value](float v) { value = v; });
        tweens.Step(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartAndFinishTweens);

} // namespace tessivo
