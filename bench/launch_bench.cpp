// Launch of the game: from a new engine to the first frame of the main game scene, with the
// delegate's services started, on a fresh data folder and on a second launch; and a frame of
// the running main game (the delegate adds no work per frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "game/app/NoxaGameDelegate.h"

using namespace rf;

namespace {

const std::filesystem::path& DataDir() {
    static const auto dir = std::filesystem::temp_directory_path() / "ringfall-bench-launch";
    return dir;
}

EngineConfig HeadlessConfig() {
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.dataDir = DataDir().string();
    return c;
}

// Steps until the main game has started, then once more: its first frame. Answers the frames.
long long RunToFirstMainGameFrame(Engine& engine) {
    long long n = 0;
    auto started = [] {
        auto* d = ringfall::NoxaGameDelegate::Instance();
        return d != nullptr && d->MainGameStarted();
    };
    while (!started() && n < 600) {
        engine.Step();
        ++n;
    }
    engine.Step();
    return n + 1;
}

void Launch(benchmark::State& state, bool fresh) {
    Log::SetStderrEnabled(false);
    long long frames = 0;
    std::filesystem::remove_all(DataDir());
    if (!fresh) {  // one launch first, so every measured launch is a later one
        Engine engine(HeadlessConfig());
        engine.Boot();
        RunToFirstMainGameFrame(engine);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh) std::filesystem::remove_all(DataDir());
        state.ResumeTiming();
        Engine engine(HeadlessConfig());
        if (!engine.Boot()) state.SkipWithError("the entry scene did not start");
        frames = RunToFirstMainGameFrame(engine);
        if (frames > 600) state.SkipWithError("the main game did not start");
    }
    state.counters["frames"] = double(frames);
    std::filesystem::remove_all(DataDir());
}

void BM_FirstLaunchToMainGameFrame(benchmark::State& state) {
    Launch(state, true);
}
BENCHMARK(BM_FirstLaunchToMainGameFrame)->Unit(benchmark::kMillisecond);

void BM_LaterLaunchToMainGameFrame(benchmark::State& state) {
    Launch(state, false);
}
BENCHMARK(BM_LaterLaunchToMainGameFrame)->Unit(benchmark::kMillisecond);

// One frame of the main game a second after start-up, the first launch's sound switched on.
void BM_MainGameFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::filesystem::remove_all(DataDir());
    {
        Engine engine(HeadlessConfig());
        engine.Boot();
        RunToFirstMainGameFrame(engine);
        for (int i = 0; i < 60; ++i) engine.Step();
        for (auto _ : state) engine.Step();
    }
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_MainGameFrame)->Unit(benchmark::kMicrosecond);

// Quitting a second after a preference changed: the engine's shutdown from the quit to its end
// (scenes, systems, the preferences store closing and keeping its copy), the wait a player
// sees between the window going and the process ending.
void BM_QuitAfterAChange(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::filesystem::remove_all(DataDir());
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(HeadlessConfig());
        engine->Boot();
        RunToFirstMainGameFrame(*engine);
        Prefs::SetInt("BenchQuit", int(state.iterations()));
        for (int i = 0; i < 60; ++i) engine->Step();
        // The frames run faster than the game's own: the second passes in real time too.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.ResumeTiming();
        engine->Quit(0);
        engine.reset();
    }
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_QuitAfterAChange)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
