// Gameplay costs: a whole level of the game's "MainGame" with a tower of 30 rings, played
// headless at a fixed 1/60 s from the play button to the finish (every segment neutral, so the
// stack lands, shatters, collects and falls all the way without taps); the resident memory of the
// game in a 720x1280 window; and resident memory over 20 reloads of "MainGame".

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/gameplay/ColorBallRandomMap.h"
#include "game/gameplay/ColorBlock.h"
#include "game/level/MapFlow.h"

using namespace rf;
using namespace ringfall;

namespace {

constexpr double kFrame = 1.0 / 60.0;

EngineConfig Config(bool headless) {
    EngineConfig c;
    c.headless = headless;
    c.fixedFrameTime = kFrame;
    c.seed = 11;
    c.assetDir = RINGFALL_ASSET_DIR;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-gameplay-bench").string();
    return c;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Loads "MainGame" with the random-tower map "Map5" in place of the map it would choose, turns
// the tower into 3 sections of 10 rings before it is built, and makes every segment neutral once
// it stands.
void LoadThirtyRingLevel() {
    SceneManager::LoadSceneNow("MainGame", LoadSceneMode::Single);
    for (MapFlow* flow : FindObjectsOfType<MapFlow>()) flow->loadOnStart = false;
    SceneManager::LoadSceneNow("Map5", LoadSceneMode::Additive);
    auto* map = FindObjectOfType<ColorBallRandomMap>();
    map->sectionsRange = {3.f, 3.f};
    map->blockPerSectionRange = {10.f, 10.f};
    Engine::Get().Step();
    for (ColorBlockGround* s : FindObjectsOfType<ColorBlockGround>()) s->skinId = -1;
}

// Argument 1 switches the cameras and the interface off, so that the frame holds the game logic
// and physics (and the engine's own frame work) alone; argument 0 keeps the null device's drawing.
void BM_WholeLevelOfThirtyRings(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    const bool logicOnly = state.range(0) == 1;
    Engine engine(Config(true));
    long long frames = 0;
    double cpu = 0;
    int rings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadThirtyRingLevel();
        rings = int(FindObjectsOfType<ColorBlockGroup>().size());
        ColorBallPlayer* player = ColorBallPlayer::MainPlayer();
        if (logicOnly) {
            for (Camera* cam : Camera::AllCameras()) cam->SetEnabled(false);
            for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->SetEnabled(false);
        }
        engine.Step();
        player->OnClickPlay();
        state.ResumeTiming();
        const double start = ThreadCpuSeconds();
        long long n = 0;
        while (!CharacterStateExtensions::IsWin(player->PlayerState()) && n < 60 * 600) {
            engine.Step();
            ++n;
        }
        cpu += ThreadCpuSeconds() - start;
        frames += n;
        if (!CharacterStateExtensions::IsWin(player->PlayerState()))
            state.SkipWithError("the level was not won");
    }
    state.counters["rings"] = rings;
    state.counters["frames_per_level"] = double(frames) / double(state.iterations());
    state.counters["cpu_ms_per_frame"] = frames ? cpu * 1e3 / double(frames) : 0;
    state.counters["frames_per_s"] = cpu > 0 ? double(frames) / cpu : 0;
}
BENCHMARK(BM_WholeLevelOfThirtyRings)
    ->ArgName("logicOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The game in a window (the offscreen video driver gives a real GL context): resident memory
// after two seconds of the level in play.
void BM_WindowedResidentMemory(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    double rss = 0;
    for (auto _ : state) {
        EngineConfig c = Config(false);
        c.width = 720;
        c.height = 1280;
        Engine engine(c);
        SceneManager::LoadSceneNow("MainGame", LoadSceneMode::Single);
        engine.Step();
        ColorBallPlayer::MainPlayer()->OnClickPlay();
        for (int i = 0; i < 120; ++i) engine.Step();
        rss = ResidentMegabytes();
    }
    state.counters["resident_MB"] = rss;
}
BENCHMARK(BM_WindowedResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twenty reloads of "MainGame", each played for a second; the growth of resident memory from the
// end of the fifth reload (caches warm) to the end of the twentieth.
void BM_TwentyReloads(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Config(true));
    double warm = 0, last = 0;
    for (auto _ : state) {
        for (int reload = 1; reload <= 20; ++reload) {
            SceneManager::LoadSceneNow("MainGame", LoadSceneMode::Single);
            engine.Step();
            ColorBallPlayer::MainPlayer()->OnClickPlay();
            for (int i = 0; i < 60; ++i) engine.Step();
            if (reload == 5) warm = ResidentMegabytes();
        }
        last = ResidentMegabytes();
    }
    state.counters["resident_MB"] = last;
    state.counters["growth_MB_5_to_20"] = last - warm;
}
BENCHMARK(BM_TwentyReloads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
