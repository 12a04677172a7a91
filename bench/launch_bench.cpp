// Launch of the game: from a new engine to the first frame of the main game scene, with the
// delegate's services started, on a fresh data folder and on a second launch; a frame of the
// running main game (the delegate adds no work per frame); and the game's launch in a window,
// its first frame and the longest of its first 120, on an empty and on a filled shader cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/FrameTimes.h"
#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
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

// The variable that makes this program launch the game in a window once and print its figures
// (see MeasureWindowedLaunch) in place of running the benchmarks.
constexpr const char* kLaunchChild = "RINGFALL_BENCH_LAUNCH";
// With it set, the child also writes each frame's time to this file, one line a frame.
constexpr const char* kFrameLog = "RINGFALL_BENCH_FRAME_LOG";
constexpr int kLaunchFrames = 120;

// The game launched in a window (720x1280) on a fresh data folder, each launch a process of its
// own with the driver's shader cache in a folder of its own: argument 0, an empty cache every
// launch (the first launch after install); 1, a cache one launch has filled. Reports the medians
// of the time from start to the first frame drawn (first_ms) and of the longest of the first 120
// frames (longest_ms), and the worst launch's longest frame (worst_longest_ms) with its frame
// number (worst_frame).
void BM_WindowedLaunchFrames(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const auto caches = std::filesystem::temp_directory_path() / "ringfall-bench-launch-shaders";
    std::filesystem::remove_all(caches);
    int launch = 0;
    auto run = [&](const std::filesystem::path& cache) {
        std::filesystem::create_directories(cache);
        return rfbench::FiguresOfSelf(kLaunchChild, "1",
                                      fmt::format("MESA_SHADER_CACHE_DIR='{}'", cache.string()));
    };
    if (warm) run(caches / "warm");
    rfbench::FrameTimes first, longest;
    double worst = -1, worstFrame = 0;
    for (auto _ : state) {
        const auto cache = caches / (warm ? std::string("warm") : std::to_string(++launch));
        const std::vector<double> figures = run(cache);
        if (figures.size() < 3) {
            state.SkipWithError("a launch failed");
            break;
        }
        first.Add(figures[0]);
        longest.Add(figures[1]);
        if (figures[1] > worst) {
            worst = figures[1];
            worstFrame = figures[2];
        }
        state.SetIterationTime(figures[0] / 1e3);
    }
    state.counters["first_ms"] = first.Percentile(0.5);
    state.counters["longest_ms"] = longest.Percentile(0.5);
    state.counters["worst_longest_ms"] = worst;
    state.counters["worst_frame"] = worstFrame;
    std::filesystem::remove_all(caches);
}
BENCHMARK(BM_WindowedLaunchFrames)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// In a launch run (kLaunchChild set): the game from a new engine in a window to its 120th frame,
// each frame as the game loop runs it; prints the time from start to the first frame drawn, the
// longest frame after it and that frame's number (1 is the first).
int MeasureWindowedLaunch() {
    Log::SetStderrLevel(LogLevel::Error);
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("ringfall-bench-launch-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    const auto start = std::chrono::steady_clock::now();
    std::vector<double> frames;
    {
        EngineConfig c;
        c.headless = false;
        c.width = 720;
        c.height = 1280;
        c.sizeGiven = true;
        c.fixedFrameTime = 1.0 / 60.0;
        c.dataDir = dataDir.string();
        Engine engine(c);
        if (!engine.Boot()) return 1;
        RenderSystem* render = RenderSystem::Current();
        if (!render || render->Device().IsNull()) return 1;
        auto last = start;
        for (int i = 0; i < kLaunchFrames; ++i) {
            engine.Step();
            if (i == 0) render->Device().Finish();
            const auto now = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
    }
    std::filesystem::remove_all(dataDir);
    if (const char* log = std::getenv(kFrameLog)) {
        std::ofstream out(log);
        for (double ms : frames) out << ms << "\n";
    }
    const auto worst = std::max_element(frames.begin() + 1, frames.end());
    std::printf("%f %f %d\n", frames[0], *worst, int(worst - frames.begin()) + 1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(kLaunchChild)) return MeasureWindowedLaunch();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
