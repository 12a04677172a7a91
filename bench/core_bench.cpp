// Engine core costs: frame overhead, idle components, template copies, scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/core/scene/SceneLoader.h"

using namespace rf;

namespace {

// Counting one integer is nearly no work, so the time of a frame full of these is close to the
// engine's own cost of calling Update.
class Ticker : public Component {
public:
    int n = 0;
    void Update() override { ++n; }
};
RF_COMPONENT(Ticker) {
    t.Field("n", &Ticker::n);
}

// Has no Update, so frames with many of these show what components cost by merely existing. The
// fields give loading and cloning two plain values and one object reference to carry.
class Quiet : public Component {
public:
    float a = 1, b = 2;
    Ref<GameObject> other;
};
// The names registered here are the keys the JSON texts below use, so a renamed field has to
// change there too.
RF_COMPONENT(Quiet) {
    t.Field("a", &Quiet::a);
    t.Field("b", &Quiet::b);
    t.Field("other", &Quiet::other);
}

EngineConfig Headless() {
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-bench").string();
    return c;
}

// The first argument is the number of Tickers and the second the number of Quiets, each on an
// object of its own; {0, 0} gives the cost of an empty frame.
void BM_FrameWithTickers(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Headless());
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("T").AddComponent<Ticker>();
    for (int i = 0; i < state.range(1); ++i) GameObject::Create("Q").AddComponent<Quiet>();
    // One frame runs untimed, so that any work done once for new objects stays out of the figure.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetLabel(std::to_string(state.range(0)) + " ticking, " + std::to_string(state.range(1)) +
                   " idle");
}
BENCHMARK(BM_FrameWithTickers)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 10000})
    ->Unit(benchmark::kMicrosecond);

// Builds a root with `objects` - 1 children: 20 gives o0 and its children o1 to o19. The second
// Quiet of each object refers to o0, so a copy has references between objects to resolve as well.
std::string TemplateJson(int objects) {
    std::ostringstream s;
    s << R"({"objects":[{"name":"Root","id":"o0","components":[{"type":"Quiet"},{"type":"Quiet","other":"o0"},{"type":"Ticker"}],"children":[)";
    for (int i = 1; i < objects; ++i) {
        if (i > 1) s << ',';
        s << R"({"name":"C)" << i << R"(","id":"o)" << i
          << R"(","position":[1,2,3],"components":[{"type":"Quiet","a":3},{"type":"Quiet","other":"o0"},{"type":"Ticker"}]})";
    }
    s << "]}]}";
    return s.str();
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Headless());
    Scene& scene = SceneManager::LoadSceneFromText("T", TemplateJson(20), LoadSceneMode::Single);
    GameObject& source = *scene.Roots().front();
    source.SetActive(false);
    auto proto = SceneLoader::Clone(source, true);
    std::vector<GameObject*> made;
    for (auto _ : state) {
        GameObject& copy = Instantiate(*proto);
        // The copy is destroyed with the clock stopped: only Instantiate is measured, and copies
        // don't pile up from one iteration to the next.
        state.PauseTiming();
        engine.DestroyNow(copy);
        state.ResumeTiming();
    }
    state.SetLabel("20 objects x 3 components");
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadScene1000(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Engine engine(Headless());
    std::ostringstream s;
    s << R"({"objects":[)";
    for (int i = 0; i < 1000; ++i) {
        if (i) s << ',';
        s << R"({"name":"O)" << i << R"(","id":"o)" << i
          << R"(","position":[1,2,3],"rotation":[0,90,0],"components":[{"type":"Quiet","a":)" << i
          << R"(,"other":"o0"}]})";
    }
    s << "]}";
    // The text is built once, before the loop, so each iteration pays for parsing and loading but
    // not for writing the JSON.
    std::string text = s.str();
    for (auto _ : state) SceneManager::LoadSceneFromText("Big", text, LoadSceneMode::Single);
    state.SetLabel("1000 objects, parse included");
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
