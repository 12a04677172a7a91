// Start-up costs: from a new engine to the main game scene, and a weighted pick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <numeric>

#include "engine/core/Core.h"
#include "game/common/CollectionHelpers.h"

using namespace rf;

namespace {

// A first launch from the entry scene of the game's own assets, headless, until "MainGame" runs.
void BM_StartupToMainGame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "ringfall-bench-app";
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        EngineConfig c;
        c.headless = true;
        c.fixedFrameTime = 1.0 / 60.0;
        c.dataDir = dataDir.string();
        state.ResumeTiming();
        Engine engine(c);
        if (!engine.Boot()) state.SkipWithError("the entry scene did not start");
        long long n = 0;
        while (!SceneManager::GetSceneByName("MainGame") && n < 600) {
            engine.Step();
            ++n;
        }
        frames = n;
    }
    state.counters["frames"] = double(frames);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartupToMainGame)->Unit(benchmark::kMillisecond);

void BM_WeightedPick(benchmark::State& state) {
    std::vector<int> weights(std::size_t(state.range(0)));
    std::iota(weights.begin(), weights.end(), 0);
    ringfall::WeightedPicker<int> picker(weights, [](const int& w) { return w % 7; });
    for (auto _ : state) benchmark::DoNotOptimize(picker.Pick());
}
BENCHMARK(BM_WeightedPick)->Arg(8)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
