// Render benchmarks at 720x1280 offscreen (SDL_VIDEODRIVER=offscreen): a frame of a 30-ring
// tower; the tower in play (spinning rings, bouncing balls, 50 Hz physics) frame by frame; start
// to the first presented frame with a cold and a warm shader cache; and resident memory across
// scene reloads.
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

#include "bench/FrameTimes.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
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

// Bounces its ball up on every contact, as the ball stack does.
class TowerBouncer : public Component {
public:
    void OnCollisionEnter(const Collision&) override {
        if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity({0, 6, 0});
    }
};
RF_COMPONENT(TowerBouncer) {}

// 30 rings of 6 slab segments with a "+N" label each, a pole, a stack of 20 balls, 4 bursts.
// With `wholeTower` the camera stands back so that every ring is in view (nothing is culled).
// With `balls` of 0 or more the segments are solid and the stack gives way to that many bouncing
// balls, ten to a ring from the top.
std::string TowerScene(bool wholeTower = false, int balls = -1) {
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
                  {{ "type": "MeshRenderer", "materials": ["materials/{}"] }}{} ] }})",
                s ? "," : "", s, s * 60, colors[(r + s) % 6],
                balls < 0 ? "" : R"(, { "type": "BoxCollider", "center": [1.31, 0, 0.73],
                                   "size": [1.6, 0.35, 1.4] })");
        }
        objects += fmt::format(
            R"(, {{ "name": "Ring{}", "position": [0, {}, 0], "rotation": [0, {}, 0], "children": [ {},
              {{ "name": "Label", "position": [0, 0.6, -2.6], "components": [ {{ "type": "TextMesh",
                 "text": "+{}", "fontSize": 48, "characterSize": 0.6, "outlineWidth": 3 }} ] }} ] }})",
            r, -r * 3.0, r * 17, segments, 5 + r % 6);
    }
    for (int b = 0; b < balls; ++b) {
        const float angle = glm::radians(36.0f * float(b % 10));
        objects += fmt::format(
            R"(, {{ "name": "Ball{}", "position": [{}, {}, {}], "scale": [{}, {}, {}],
            "components": [ {{ "type": "MeshFilter", "mesh": "sphere" }},
              {{ "type": "MeshRenderer", "materials": ["materials/TestBall"] }},
              {{ "type": "SphereCollider", "radius": 0.5 }},
              {{ "type": "Rigidbody", "constraints": "FreezeRotation" }},
              {{ "type": "TowerBouncer" }} ] }})",
            b, 1.5f * std::cos(angle), 1.5 - 3.0 * (b / 10), 1.5f * std::sin(angle),
            balls > 1 ? 0.7 : 1.0, balls > 1 ? 0.7 : 1.0, balls > 1 ? 0.7 : 1.0);
    }
    for (int b = 0; balls < 0 && b < 20; ++b) {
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

// The tower in play, frame by frame as the game loop runs them (no wait for the rasteriser
// between frames): the rings spin (90 to 150 degrees a second, alternate ways), physics steps at
// 50 Hz and 1 or 100 balls bounce on the segments. Reports the median and 99th-percentile frame.
void BM_PlayedTowerFrame(benchmark::State& state) {
    EngineConfig config = OffscreenConfig();
    config.fixedFrameTime = 1.0 / 60.0;
    Engine engine(config);
    RenderSystem* render = RenderSystem::Current();
    if (!render || render->Device().IsNull()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Time::SetFixedDelta(0.02f);
    SceneManager::LoadSceneFromText("Tower", TowerScene(false, int(state.range(0))),
                                    LoadSceneMode::Single);
    std::vector<Transform*> rings;
    for (int r = 0; r < 30; ++r)
        if (GameObject* ring = GameObject::Find("Ring" + std::to_string(r)))
            rings.push_back(&ring->GetTransform());
    auto step = [&] {
        for (std::size_t r = 0; r < rings.size(); ++r)
            rings[r]->Rotate({0, (r % 2 ? -1.0f : 1.0f) * (90.0f + 2.0f * float(r)) / 60.0f, 0});
        engine.Step();
    };
    for (int i = 0; i < 60; ++i) step();  // warm up: uploads, text, bouncing under way
    render->Device().Finish();
    rfbench::FrameTimes frames;
    for (auto _ : state) frames.Time(step);
    frames.Report(state);
    state.counters["bodies"] = double(state.range(0));
}
BENCHMARK(BM_PlayedTowerFrame)
    ->ArgName("balls")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Points the driver's shader cache at `dir` for as long as it lives.
class ShaderCacheDir {
public:
    explicit ShaderCacheDir(const std::filesystem::path& dir) {
        if (const char* old = std::getenv(kVariable)) old_ = old;
        std::filesystem::create_directories(dir);
        setenv(kVariable, dir.c_str(), 1);
    }
    ~ShaderCacheDir() {
        if (old_.empty())
            unsetenv(kVariable);
        else
            setenv(kVariable, old_.c_str(), 1);
    }

private:
    static constexpr const char* kVariable = "MESA_SHADER_CACHE_DIR";
    std::string old_;
};

// Engine start (window, context, shaders), scene load and the first presented frame. Argument
// 0: every start on an empty shader cache (a first launch after install); 1: on a cache the
// same start has filled.
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const std::string scene = TowerScene();
    const auto caches = std::filesystem::temp_directory_path() / "ringfall-render-bench-shaders";
    std::filesystem::remove_all(caches);
    auto launch = [&] {
        Engine engine(OffscreenConfig());
        SceneManager::LoadSceneFromText("Tower", scene, LoadSceneMode::Single);
        engine.Step();
        RenderSystem::Current()->Device().Finish();
    };
    int fresh = 0;
    if (warm) {
        ShaderCacheDir cache(caches / "warm");
        launch();
    }
    // The machine is shared: the median launch is the figure, the mean is at the mercy of one.
    rfbench::FrameTimes launches;
    for (auto _ : state) {
        ShaderCacheDir cache(caches / (warm ? std::string("warm") : std::to_string(++fresh)));
        const auto start = std::chrono::steady_clock::now();
        {
            Engine engine(OffscreenConfig());
            SceneManager::LoadSceneFromText("Tower", scene, LoadSceneMode::Single);
            engine.Step();
            RenderSystem::Current()->Device().Finish();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            launches.Add(seconds * 1e3);
        }
    }
    launches.Report(state);
    std::filesystem::remove_all(caches);
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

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
