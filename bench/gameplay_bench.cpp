// Gameplay costs: a whole level of the game's "MainGame" with a tower of 30 rings, played
// headless at a fixed 1/60 s from the play button to the finish (every segment neutral, so the
// stack lands, shatters, collects and falls all the way without taps); the game in play in a
// 720x1280 window, a map played by scripted taps, frame by frame; the resident memory of the game
// in a window against an empty window with a GL context and a bare SDL window, and headless;
// resident memory over 20 reloads of "MainGame"; and the real game headless, frame by frame,
// against a fixed reference command.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/FrameTimes.h"
#include "bench/Smaps.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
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

using rfbench::ThreadCpuSeconds;

// The variable that makes this program measure its resident memory by mapping and print it, in
// place of running the benchmarks: each figure then comes from a process of its own, started
// afresh. With RINGFALL_BENCH_SMAPS set the child also lists its largest files on standard error.
constexpr const char* kMemoryChild = "RINGFALL_BENCH_MEMORY_OF";

// Resident MiB by mapping of a measuring run: the whole, the heap, anonymous mappings, the
// program, the GL driver, other libraries (all -1 when the run failed).
struct MemoryFigures {
    double total = -1, heap = -1, anon = -1, program = -1, driver = -1, libraries = -1;
};

MemoryFigures FromFigures(const std::vector<double>& v) {
    MemoryFigures m;
    if (v.size() < 6) return m;
    m = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return m;
}

// Runs this program again to measure `what`.
MemoryFigures ResidentMemoryOf(const std::string& what) {
    return FromFigures(rfbench::FiguresOfSelf(kMemoryChild, what));
}

// The bare window built beside this program.
MemoryFigures BareWindowMemory() {
    return FromFigures(
        rfbench::FiguresOf(fmt::format("'{}'", (rfbench::OwnFolder() / "bare_window").string())));
}

// Counters of `m` named with `prefix`.
void ReportMemory(benchmark::State& state, const std::string& prefix, const MemoryFigures& m) {
    state.counters[prefix + "_MB"] = m.total;
    state.counters[prefix + "_heap_MB"] = m.heap;
    state.counters[prefix + "_anon_MB"] = m.anon;
    state.counters[prefix + "_driver_MB"] = m.driver;
    state.counters[prefix + "_libs_MB"] = m.program + m.libraries;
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

EngineConfig WindowConfig() {
    EngineConfig c = Config(false);
    c.width = 720;
    c.height = 1280;
    c.sizeGiven = true;  // the size of the bare window it is measured against, on any display
    return c;
}

// Loads "MainGame" with the named map in place of the one it would choose.
void LoadMainGameWithMap(const char* map) {
    SceneManager::LoadSceneNow("MainGame", LoadSceneMode::Single);
    for (MapFlow* flow : FindObjectsOfType<MapFlow>()) flow->loadOnStart = false;
    SceneManager::LoadSceneNow(map, LoadSceneMode::Additive);
}

// The player's part: the play button at (360, 260) on the 720x1280 screen, then a tap below it
// every 40 frames (which bounces the stack in tap mode) with a sideways drag every other time.
std::vector<ScriptEvent> ScriptedPlay() {
    std::string text = "10 MouseDown Left 360 260\n11 MouseUp Left 360 260\n";
    for (int f = 60; f < 2000; f += 40) {
        text += fmt::format("{} TouchDown 0 360 900\n", f);
        if (f % 80 == 0) text += fmt::format("{} TouchMove 0 420 900\n", f + 3);
        text += fmt::format("{} TouchUp 0\n", f + 6);
    }
    return ParseInputScript(text, "bench").Value();
}

// The play button at (360, 260) on the 720x1280 screen, and nothing more.
std::vector<ScriptEvent> PlayButtonOnly() {
    return ParseInputScript("10 MouseDown Left 360 260\n11 MouseUp Left 360 260\n", "bench")
        .Value();
}

// The game in a window (the offscreen video driver gives a real GL context), a map in play under
// scripted input, frame by frame as the game loop runs them. Argument 0: the tutorial map; 9:
// "Map9". Reports the median and 99th-percentile frame.
void BM_WindowedGameFrame(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    std::filesystem::remove_all(Config(false).dataDir);
    Engine engine(WindowConfig());
    LoadMainGameWithMap(state.range(0) == 0 ? "MapTutorial" : "Map9");
    engine.GetSystem<InputSystem>()->Play(ScriptedPlay());
    for (int i = 0; i < 60; ++i) engine.Step();  // the play button, the first bounces
    if (!CharacterStateExtensions::IsPlaying(ColorBallPlayer::MainPlayer()->PlayerState()))
        state.SkipWithError("the scripted play did not start the level");
    rfbench::FrameTimes frames;
    for (auto _ : state) frames.Time([&] { engine.Step(); });
    frames.Report(state);
}
BENCHMARK(BM_WindowedGameFrame)
    ->ArgName("map")
    ->Arg(0)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The real game headless: "MainGame" with the tutorial map, 6,000 frames from a fresh start. The
// script presses the play button and nothing more: the stack falls through the neutral rings to
// the finish, wins, and its balls, let go, come down on the finish while the result shows. Each
// round is followed by one run of the reference command beside it.
// headless_ratio is the main thread's CPU ms a frame over the reference's CPU seconds (the
// median over the rounds): a figure that holds while the machine's speed changes.
void BM_HeadlessGameFrame(benchmark::State& state) {
    constexpr int kFrames = 6000;
    Log::SetStderrLevel(LogLevel::Error);
    std::vector<double> ratios;
    double cpu = 0, reference = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Config(true).dataDir);
        {
            Engine engine(Config(true));
            LoadMainGameWithMap("MapTutorial");
            engine.GetSystem<InputSystem>()->Play(PlayButtonOnly());
            state.ResumeTiming();
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < kFrames; ++i) engine.Step();
            const double msPerFrame = (ThreadCpuSeconds() - start) * 1e3 / kFrames;
            state.PauseTiming();
            const double yardstick = rfbench::ReferenceCpuSeconds();
            if (yardstick <= 0) state.SkipWithError("the reference command failed");
            cpu += msPerFrame;
            reference += yardstick;
            ratios.push_back(msPerFrame / std::max(yardstick, 1e-9));
        }
        state.ResumeTiming();
    }
    const double rounds = double(std::max<std::size_t>(ratios.size(), 1));
    std::sort(ratios.begin(), ratios.end());
    state.counters["cpu_ms_per_frame"] = cpu / rounds;
    state.counters["reference_cpu_s"] = reference / rounds;
    state.counters["headless_ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_HeadlessGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident memory of the game in a window after two seconds of the level in play, against the
// engine's window drawing an empty scene and against a bare SDL window with a GL context (the
// floor: what any program with such a window holds); each in a process of its own. Each figure
// comes with its parts by mapping (heap, anonymous, driver, the program and other libraries).
void BM_WindowedResidentMemory(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    MemoryFigures game, empty, bare;
    for (auto _ : state) {
        bare = BareWindowMemory();
        empty = ResidentMemoryOf("empty");
        game = ResidentMemoryOf("game");
    }
    if (bare.total < 0 || empty.total < 0 || game.total < 0)
        state.SkipWithError("a measuring run failed");
    ReportMemory(state, "game", game);
    ReportMemory(state, "bare", bare);
    state.counters["empty_window_MB"] = empty.total;
    state.counters["over_empty_MB"] = game.total - empty.total;
    state.counters["over_bare_MB"] = game.total - bare.total;
}
BENCHMARK(BM_WindowedResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory of the headless game (null render and audio devices) after two seconds of the
// level in play, in a process of its own.
void BM_HeadlessResidentMemory(benchmark::State& state) {
    MemoryFigures game;
    for (auto _ : state) game = ResidentMemoryOf("headless");
    if (game.total < 0) state.SkipWithError("the measuring run failed");
    ReportMemory(state, "headless", game);
}
BENCHMARK(BM_HeadlessResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// In a measuring run (kMemoryChild set): an empty window with a GL context drawing an empty
// scene ("empty"), or the game with its level in play for two seconds in a window ("game") or
// headless ("headless").
int MeasureResidentMemory(const std::string& what) {
    Log::SetStderrLevel(LogLevel::Error);
    std::filesystem::remove_all(Config(false).dataDir);
    Engine engine(what == "headless" ? Config(true) : WindowConfig());
    if (what == "game" || what == "headless") {
        SceneManager::LoadSceneNow("MainGame", LoadSceneMode::Single);
        engine.Step();
        ColorBallPlayer::MainPlayer()->OnClickPlay();
    } else {
        SceneManager::LoadSceneFromText("Empty", R"({ "objects": [] })", LoadSceneMode::Single);
    }
    for (int i = 0; i < 120; ++i) engine.Step();
    const rfbench::ResidentByMapping r = rfbench::ReadResidentByMapping();
    if (std::getenv("RINGFALL_BENCH_SMAPS")) rfbench::PrintResidentByMapping(r, stderr);
    std::printf("%f %f %f %f %f %f\n", r.MiB(r.totalKiB), r.MiB(r.heapKiB), r.MiB(r.anonKiB),
                r.MiB(r.programKiB), r.MiB(r.driverKiB), r.MiB(r.libraryKiB));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* what = std::getenv(kMemoryChild)) return MeasureResidentMemory(what);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
