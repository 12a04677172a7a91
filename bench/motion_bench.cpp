// Cost of the motion steps the ball runs every frame: a pointer sample (one interface ray cast
// over a canvas of N elements) and a chase-camera step.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "game/motion/ChaseCamera.h"
#include "game/motion/TouchSample.h"

namespace {

rf::EngineConfig Headless() {
    rf::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 1;
    return c;
}

// A canvas holding N small images in a row along the bottom of the screen.
std::string CanvasScene(int elements) {
    std::string objects;
    for (int i = 0; i < elements; ++i) {
        if (i) objects += ",";
        objects +=
            R"({ "name": "Item", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [30, 30], "anchoredPosition": [)" +
            std::to_string(i * 32) + R"(, 0] }, { "type": "UiImage" } ] })";
    }
    return R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ )" +
           objects + "] } ] }";
}

// Argument: interface elements on screen. A finger rests in the middle of the screen.
void BM_TouchSampleCapture(benchmark::State& state) {
    rf::Engine engine(Headless());
    rf::SceneManager::LoadSceneFromText("Bench", CanvasScene(static_cast<int>(state.range(0))),
                                        rf::LoadSceneMode::Additive);
    engine.GetSystem<rf::InputSystem>()->State().FingerDown(0, {360, 640});
    engine.Step();
    for (auto _ : state) {
        ringfall::TouchSample s = ringfall::TouchSample::Capture();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_TouchSampleCapture)->Arg(0)->Arg(20)->Arg(200);

void BM_ChaseCameraStep(benchmark::State& state) {
    rf::Engine engine(Headless());
    rf::SceneManager::LoadSceneFromText("Bench", R"({ "objects": [] })",
                                        rf::LoadSceneMode::Additive);
    auto& camera = rf::GameObject::Create("Camera").AddComponent<ringfall::ChaseCamera>();
    rf::GameObject& move = rf::GameObject::Create("Move");
    rf::GameObject& look = rf::GameObject::Create("Look");
    rf::GameObject& roll = rf::GameObject::Create("Roll");
    camera.moveTo = move.GetTransform();
    camera.lookAt = look.GetTransform();
    camera.rollTo = roll.GetTransform();
    engine.Step();
    float y = 0;
    for (auto _ : state) {
        y -= 0.01f;
        move.GetTransform().SetPosition({0, y + 5, -10});
        look.GetTransform().SetPosition({0, y, 0});
        camera.Chase();
    }
}
BENCHMARK(BM_ChaseCameraStep);

}  // namespace

BENCHMARK_MAIN();
