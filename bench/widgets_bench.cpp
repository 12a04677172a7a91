// Costs of the interface widgets: a frame of game and interface work while a collect burst of
// 200 images is in flight, and one gradient pass over the mesh of a 1,000-vertex text.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/core/scene/Scene.h"
#include "engine/ui/UiMesh.h"
#include "game/audiofx/EffectManager.h"
#include "game/motion/UIGradient.h"

namespace {

rf::EngineConfig Headless() {
    rf::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-bench-widgets").string();
    return c;
}

constexpr const char* kScene = R"({"objects": [
  {"name": "Effects", "components": [{"type": "EffectManager", "uiParticlesContainer": "fx"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Counter", "components": [{"type": "RectTransform", "anchoredPosition": [250, 500]},
                                       {"type": "UiImage"}]},
    {"name": "Fx", "id": "fx", "components": [{"type": "RectTransform"}], "children": [
      {"name": "CoinImage", "components": [
          {"type": "RectTransform", "anchoredPosition": [250, 500], "sizeDelta": [40, 40]},
          {"type": "UiImage", "color": [1, 0.85, 0.1, 1]}]}]}]}]})";

// One frame (hooks, tweens, layout and the interface's draw list on the null device) with every
// image of a 200-image burst on its way: the start lies so far off that none arrives while the
// benchmark runs, and the frames before the last image leaves are not timed.
void BM_FrameWith200CollectImagesInFlight(benchmark::State& state) {
    rf::Log::SetStderrLevel(rf::LogLevel::Error);
    rf::Engine engine(Headless());
    rf::SceneManager::LoadSceneFromText("Bench", kScene, rf::LoadSceneMode::Additive);
    engine.Step();
    ringfall::EffectManager* manager = ringfall::EffectManager::Shared();
    rf::GameObject* coin = nullptr;
    manager->FindUIEffectPrefab(ringfall::EffectManager::kCoinImage, coin);
    const glm::vec3 target = coin->GetTransform().Position();
    const float duration = manager->PlayCollectUIImageAnim(ringfall::EffectManager::kCoinImage,
                                                           target * -1000.0f, 200);
    for (int i = 0; i < 1230; ++i) engine.Step();  // 20.5 s: the last image has left
    for (auto _ : state) engine.Step();
    state.counters["burst_seconds"] = duration;
}
BENCHMARK(BM_FrameWith200CollectImagesInFlight)->Unit(benchmark::kMicrosecond);

// The gradient over a text of 250 glyph quads (1,000 vertices) on 10 lines.
void BM_GradientOn1000VertexText(benchmark::State& state) {
    rf::Engine engine(Headless());
    auto& gradient = rf::GameObject::Create("Label").AddComponent<ringfall::UIGradient>();
    gradient.topColor = {255, 220, 0, 255};
    gradient.bottomColor = {200, 40, 0, 255};
    rf::UiMesh mesh;
    for (int glyph = 0; glyph < 250; ++glyph) {
        const float x = static_cast<float>(glyph % 25) * 12.0f;
        const float y = static_cast<float>(glyph / 25) * -20.0f;
        mesh.AddRect({x, y, 10.0f, 16.0f}, {0, 0, 1, 1}, {255, 255, 255, 255});
    }
    for (auto _ : state) {
        gradient.ModifyMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BM_GradientOn1000VertexText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
