// Render benchmarks at 720x1280 offscreen (SDL_VIDEODRIVER=offscreen): a frame of a 30-ring
// tower, start to the first presented frame, and resident memory across scene reloads.
//
// Run: SDL_VIDEODRIVER=offscreen ./build/release/render_bench
// RINGFALL_BENCH_SHOT=file.png also writes the tower frame as a PNG.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace rf;

std::string BenchAssets() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() /
            "tests/data/render/assets")
        .string();
}

EngineConfig OffscreenConfig() {
    EngineConfig c;
    c.headless = false;
    c.width = 720;
    c.height = 1280;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 7;
    c.assetDir = BenchAssets();
    c.dataDir = std::filesystem::temp_directory_path() / "ringfall-render-bench";
    return c;
}

// 30 rings of 6 slab segments with a "+N" label each, a pole, a stack of 20 balls, 4 bursts.
// With `wholeTower` the camera stands back so that every ring is in view (nothing is culled).
std::string TowerScene(bool wholeTower = false) {
    const char* colors[] = {"TestRed",    "TestGreen", "TestBlue",
                            "TestYellow", "TestBall",  "TestGrey"};
    std::string objects;
    objects += wholeTower
                   ? R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, -38, -95],
        "rotation": [4, 0, 0], "components": [ { "type": "Camera", "farClipPlane": 250 } ] },)"
                   : R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -15],
        "rotation": [22, 0, 0], "components": [ { "type": "Camera", "farClipPlane": 150 } ] },)";
    objects += R"(
      { "name": "Sun", "rotation": [50, -30, 0], "components": [ { "type": "Light" } ] },
      { "name": "Pole", "position": [0, -44, 0], "scale": [1.2, 46, 1.2], "components": [
        { "type": "MeshFilter", "mesh": "cylinder" },
        { "type": "MeshRenderer", "materials": ["materials/TestGrey"] } ] })";
    for (int r = 0; r < 30; ++r) {
        std::string segments;
        for (int s = 0; s < 6; ++s) {
            segments += fmt::format(
                R"({}{{ "name": "Segment{}", "rotation": [0, {}, 0], "components": [
                  {{ "type": "MeshFilter", "mesh": {{ "shape": "ringSector", "innerRadius": 0.6,
                     "outerRadius": 2.4, "angle": 58, "thickness": 0.35 }} }},
                  {{ "type": "MeshRenderer", "materials": ["materials/{}"] }} ] }})",
                s ? "," : "", s, s * 60, colors[(r + s) % 6]);
        }
        objects += fmt::format(
            R"(, {{ "name": "Ring{}", "position": [0, {}, 0], "rotation": [0, {}, 0], "children": [ {},
              {{ "name": "Label", "position": [0, 0.6, -2.6], "components": [ {{ "type": "TextMesh",
                 "text": "+{}", "fontSize": 48, "characterSize": 0.6, "outlineWidth": 3 }} ] }} ] }})",
            r, -r * 3.0, r * 17, segments, 5 + r % 6);
    }
    for (int b = 0; b < 20; ++b) {
        objects += fmt::format(
            R"(, {{ "name": "Ball{}", "position": [0, {}, -1.5], "scale": [0.5, 0.5, 0.5],
            "components": [ {{ "type": "MeshFilter", "mesh": "sphere" }},
              {{ "type": "MeshRenderer", "materials": ["materials/TestBall"] }} ] }})",
            b, 1.0 + b * 0.5);
    }
    for (int p = 0; p < 4; ++p) {
        objects += fmt::format(R"(, {{ "name": "Burst{}", "position": [{}, {}, -2], "components": [
            {{ "type": "ParticleSystem", "rateOverTime": 60, "startLifetime": 1, "startSpeed": [1, 3],
               "startSize": [0.1, 0.3], "shape": "Sphere", "shapeRadius": 0.3,
               "startColor": {{ "min": [1, 0.8, 0.2, 1], "max": [1, 0.3, 0.6, 1] }},
               "colorOverLifetime": [ {{ "time": 0, "color": [1, 1, 1, 1] }}, {{ "time": 1, "color": [1, 1, 1, 0] }} ] }} ] }})",
                               p, p * 1.5 - 2.25, -p * 4.0);
    }
    return fmt::format(R"({{ "settings": {{ "render": {{ "sky": "materials/TestSky", "fog": true,
        "fogColor": [0.95, 0.82, 0.88, 1], "fogStartDistance": {}, "fogEndDistance": {},
        "ambientLight": [0.45, 0.45, 0.45, 1] }} }}, "objects": [ {} ] }})",
                       wholeTower ? 90 : 12, wholeTower ? 200 : 70, objects);
}

// A camera and the sky: what every frame costs before anything is drawn.
std::string EmptyScene() {
    return R"({ "settings": { "render": { "sky": "materials/TestSky", "fog": true } },
        "objects": [ { "name": "Main Camera", "tag": "MainCamera",
                       "components": [ { "type": "Camera" } ] } ] })";
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_TowerFrame(benchmark::State& state) {
    EngineConfig config = OffscreenConfig();
    if (const char* shot = std::getenv("RINGFALL_BENCH_SHOT")) {
        config.screenshot = shot;
        config.frames = 3;
    }
    Engine engine(config);
    RenderSystem* render = RenderSystem::Current();
    if (!render || render->Device().IsNull()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::string scene = state.range(0) == 2 ? EmptyScene() : TowerScene(state.range(0) == 1);
    SceneManager::LoadSceneFromText("Tower", scene, LoadSceneMode::Single);
    for (int i = 0; i < 30; ++i) engine.Step();  // warm up: uploads, text, particles alive
    render->Device().Finish();
    for (auto _ : state) {
        engine.Step();
        render->Device().Finish();
    }
    const FrameStats& stats = render->LastFrameStats();

    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = double(stats.triangles);
}
// Argument 0: the game's view (a few rings near the stack); 1: the whole tower in view;
// 2: an empty frame (clear and sky only), the floor of the machine at the time of the run.
BENCHMARK(BM_TowerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Engine start (window, context, shaders), scene load and the first presented frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string scene = TowerScene();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            Engine engine(OffscreenConfig());
            SceneManager::LoadSceneFromText("Tower", scene, LoadSceneMode::Single);
            engine.Step();
            RenderSystem::Current()->Device().Finish();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident memory after each of 10 single loads of the tower scene.
void BM_SceneReloadMemory(benchmark::State& state) {
    Engine engine(OffscreenConfig());
    const std::string scene = TowerScene();
    long first = 0, last = 0, peak = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            SceneManager::LoadSceneFromText("Tower", scene, LoadSceneMode::Single);
            for (int f = 0; f < 5; ++f) engine.Step();
            const long rss = ResidentKiB();
            if (i == 0) first = rss;
            last = rss;
            peak = std::max(peak, rss);
        }
    }
    state.counters["rssFirstMiB"] = double(first) / 1024.0;
    state.counters["rssLastMiB"] = double(last) / 1024.0;
    state.counters["rssPeakMiB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_SceneReloadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
