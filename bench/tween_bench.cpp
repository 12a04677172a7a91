// Tween updates per frame: 1,000 running tweens (target: at most 0.1 ms per frame).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Both benchmarks run this many tweens, and each reports its live count as a counter, so their
// times can be compared directly.
constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Plain values behind getters and setters: the cost of the tween engine itself.
void BM_TweenUpdate_Values(benchmark::State& state) {
    rf::TweenManager tweens;
    // Sized once and never grown: the tweens keep raw pointers into this vector, which a
    // reallocation would leave dangling.
    std::vector<glm::vec3> values(kTweens, glm::vec3(0.0f));
    for (int i = 0; i < kTweens; ++i) {
        glm::vec3* v = &values[i];
        rf::TweenAccess<glm::vec3> access{
            [v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, {}};
        // Targets and durations differ, so turns are spread over frames: tween 0 goes to 1 in 0.5
        // s, tween 999 to 1000 in 1.499 s. Eases cycle through enum values 1 to 30. Endless loops
        // keep tweens from finishing and making later iterations cheaper.
        tweens.To(v, access, glm::vec3(1.0f + i), 0.5f + 0.001f * i)
            .WithEase(static_cast<rf::Ease>(1 + i % 30))
            .WithLoops(rf::kEndlessLoops, rf::LoopMode::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(rf::TweenPhase::Frame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TweenUpdate_Values)->Unit(benchmark::kMicrosecond);

// Transforms of live objects (local position, scale, rotation) through the engine's shortcuts.
void BM_TweenUpdate_Transforms(benchmark::State& state) {
    rf::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = kFrame;
    rf::Engine engine(config);
    for (int i = 0; i < kTweens; ++i) {
        rf::Transform& t = rf::GameObject::Create("Tweened").GetTransform();
        rf::TweenHandle h;
        // Splits the 1000 objects into 334 moves, 333 scalings and 333 rotations.
        switch (i % 3) {
            case 0:
                h = rf::Tweens::MoveLocal(t, {0, 1, 0}, 1.0f);
                break;
            case 1:
                h = rf::Tweens::Scale(t, glm::vec3(1.2f), 0.5f);
                break;
            default:
                h = rf::Tweens::RotateLocal(t, {0, 0, 15}, 0.8f);
                break;
        }
        h.WithLoops(rf::kEndlessLoops, rf::LoopMode::Yoyo);
    }
    rf::TweenManager& tweens = rf::Tweens::Manager();
    // Updates the engine's own manager directly instead of stepping the engine, so no other frame
    // work is timed.
    for (auto _ : state) tweens.Update(rf::TweenPhase::Frame, kFrame);
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TweenUpdate_Transforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
