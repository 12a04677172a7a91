// Level building costs: a map scene of 60 units (40 rings and 20 pads of the game's templates,
// placed by matrix spawners) loaded additively and spawned in its first frame; and 50 sector
// meshes rebuilt in a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ColorBlock.h"
#include "game/gameplay/ColorCourseItems.h"
#include "game/level/Sector.h"

using namespace rf;
using namespace ringfall;

namespace {

EngineConfig Config() {
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 5;
    c.assetDir = RINGFALL_ASSET_DIR;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-level-bench").string();
    return c;
}

// Four sections of ten rings with a pad under every other ring.
const char* const kSixtyUnitMap = R"({"objects": [
  {"name": "Map", "components": [{"type": "MapConfig"}]},
  {"name": "Rings", "position": [0, -9, 0], "components": [
    {"type": "MatrixUnitSpawner", "unitPrefab": {"template": "templates/Ring"},
     "unitRowIntervel": [0, -4, 0], "unitColumnIntervel": [0, -44, 0], "spawnOnStart": true},
    {"type": "MatrixUnitSpawnerIntStack", "intStack": "10,10,10,10"},
    {"type": "CoursePaint", "segmentPatterns": ["0,-1,1,0,2,1"]}]},
  {"name": "Pads", "position": [0, -11, 0], "components": [
    {"type": "MatrixUnitSpawner", "unitPrefab": {"template": "templates/AddBallPad"},
     "unitRowIntervel": [0, -8, 0], "unitColumnIntervel": [0, -44, 0], "spawnOnStart": true},
    {"type": "MatrixUnitSpawnerIntStack", "intStack": "5,5,5,5"}]}]})";

void BM_LoadMapAndSpawnSixtyUnits(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Config());
    std::size_t units = 0;
    for (auto _ : state) {
        SceneManager::LoadSceneFromText("BenchMap", kSixtyUnitMap, LoadSceneMode::Additive);
        engine.Step();  // the spawners' first frame
        state.PauseTiming();
        units =
            FindObjectsOfType<ColorBlockGroup>().size() + FindObjectsOfType<ColorAddBalls>().size();
        SceneManager::UnloadScene("BenchMap");
        engine.Step();
        engine.Step();
        state.ResumeTiming();
    }
    state.counters["units"] = double(units);
    if (units != 60) state.SkipWithError("the course was not spawned");
}
BENCHMARK(BM_LoadMapAndSpawnSixtyUnits)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rebuild every sector does in its frame, for 50 sectors of the default 60 segments.
void BM_FiftySectorsRebuilt(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Config());
    std::vector<Sector*> sectors;
    for (int i = 0; i < 50; ++i) {
        GameObject& o = GameObject::Create("Sector");
        o.AddComponent<MeshFilter>();
        o.AddComponent<MeshRenderer>();
        auto& s = o.AddComponent<Sector>();
        s.angleDegree = 90.f + float(i);
        sectors.push_back(&s);
    }
    engine.Step();  // looks up the mesh holders
    for (auto _ : state)
        for (Sector* s : sectors) s->Update();
    state.counters["vertices_per_frame"] = 50.0 * 122.0;
}
BENCHMARK(BM_FiftySectorsRebuilt)->Unit(benchmark::kMicrosecond);

// A whole headless frame holding the 50 sectors and nothing else, for scale.
void BM_FrameWithFiftySectors(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Config());
    for (int i = 0; i < 50; ++i) {
        GameObject& o = GameObject::Create("Sector");
        o.AddComponent<MeshFilter>();
        o.AddComponent<MeshRenderer>();
        o.AddComponent<Sector>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithFiftySectors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
