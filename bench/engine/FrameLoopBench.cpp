#include "engine/Scene.h"

#include <benchmark/benchmark.h>

namespace tessivo {
namespace {

// A component that keeps a repeating delayed call and a looping tween going,
// like the spinning and pulsing decorations of a busy screen.
class Busy : public Component {
public:
    float value = 0;
    int ticks = 0;

protected:
    void Start() override
    {
        InvokeRepeating("Tick", 0.1, 0.25, [this] { ++ticks; });
        GetScene()
            .Tweens()
            .To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.8f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(Owner().Id());
    }
};

void FrameLoopWithTimersAndTweens(benchmark::State& state)
{
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    GameObject* root = scene.CreateObject("Root");
    for (int i = 0; i < count; ++i)
        scene.CreateObject("Busy", root)->AddComponent<Busy>();
    scene.Frame(1.0 / 60); // starts
    for (auto _ : state)
        scene.Frame(1.0 / 60);
    state.counters["objects"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameLoopWithTimersAndTweens)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessivo
