// The screenshot share at 720x1280 offscreen (SDL_VIDEODRIVER=offscreen): the main thread's part
// of the frame that takes the screenshot (the request, then the end-of-frame capture and the
// hand-off to the worker), the PNG encoding and write that run on the worker, and the share's
// part of each later frame up to its completion message.
//
// The share's own steps are timed exactly: probe routines started just before and just after the
// share's routine resume right before and right after it in the same pass, so the gap between
// their stamps is the share's work in that pass.
//
// Run: SDL_VIDEODRIVER=offscreen ./build/release/bench/share_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/AtomicFile.h"
#include "game/share/RateShareHelper.h"
#include "game/share/SocialSharing.h"
#include "game/share/TextureHelper.h"

namespace {

using namespace rf;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

EngineConfig OffscreenConfig() {
    EngineConfig c;
    c.headless = false;
    c.width = 720;
    c.height = 1280;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 7;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-share-bench").string();
    return c;
}

constexpr const char* kScene = R"({ "objects": [
  { "name": "Environment", "components": [
      { "type": "SkyboxSetter", "skybox": "materials/Sky" },
      { "type": "SkyboxRotator", "RotationPerSecond": 2, "rotateEnabled": true },
      { "type": "FogSetter", "fog": true, "fogMode": "Linear", "fogColor": [0.99, 0.84, 0.72, 1.0],
        "fogStartDistance": 14, "fogEndDistance": 48, "fogDensity": 0.03 } ] },
  { "template": "templates/GameCamera" },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Title", "components": [
      { "type": "RectTransform", "sizeDelta": [600, 200] },
      { "type": "UiText", "text": "Level Pass\n12", "fontSize": 64, "alignment": "MiddleCenter" }
    ] } ] }
] })";

// Stamps the end of the frame it starts in, then every routine pass of later frames. With
// `finish` it first waits for the frame's drawing to be done, so what follows it is the share's
// own work (read-back, row flip, hand-off) apart from the wait for the GPU.
struct Probe {
    bool finish = false;
    Clock::time_point endOfFrame;
    Clock::time_point drawn;
    std::vector<Clock::time_point> frames;
    bool stop = false;
};

class ShareBenchProbe : public Component {
public:
    static Routine Run(Probe* probe) {
        co_await EndOfFrame{};
        probe->endOfFrame = Clock::now();
        if (probe->finish) RenderSystem::Current()->Device().Finish();
        probe->drawn = Clock::now();
        while (!probe->stop) {
            co_await NextFrame{};
            probe->frames.push_back(Clock::now());
        }
    }
};
RF_COMPONENT(ShareBenchProbe) {}

bool StartEngine(benchmark::State& state, Engine& engine) {
    RenderSystem* render = RenderSystem::Current();
    if (!render || render->Device().IsNull()) {
        state.SkipWithError("no offscreen GL context");
        return false;
    }
    SceneManager::LoadSceneFromText("ShareBench", kScene, LoadSceneMode::Single);
    PlatformSystem::Get().Use<AndroidBridge>(std::make_unique<RecordingAndroidBridge>());
    ringfall::RateShareHelper::Init("bench");
    for (int i = 0; i < 30; ++i) engine.Step();
    render->Device().Finish();
    return true;
}

// One share per iteration, from the request to the completion message. The iteration time is
// the main thread's part of the screenshot frame: the request and the end-of-frame step.
void BM_ShareScreenshotFrame(benchmark::State& state) {
    Engine engine(OffscreenConfig());
    if (!StartEngine(state, engine)) return;
    auto* sharing = GameObject::Find("RateShareHelper")->GetComponent<ringfall::SocialSharing>();
    auto& probes = GameObject::Create("Probes").AddComponent<ShareBenchProbe>();
    std::vector<double> requestMs, captureMs, ownMs, laterMaxMs, laterMeanMs, savedMs, frameMs;
    std::vector<double> plainMs;
    int iteration = 0;
    for (auto _ : state) {
        // A plain frame at the same cadence, for comparison.
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        const Clock::time_point p0 = Clock::now();
        engine.Step();
        plainMs.push_back(Ms(Clock::now() - p0));
        std::this_thread::sleep_for(std::chrono::milliseconds(12));

        Probe before, after;
        before.finish = (iteration++ % 2) == 1;
        probes.StartRoutine(ShareBenchProbe::Run(&before));
        const Clock::time_point t0 = Clock::now();
        ringfall::RateShareHelper::ShareScreenshot("bench");
        const Clock::time_point t1 = Clock::now();
        probes.StartRoutine(ShareBenchProbe::Run(&after));
        engine.Step();
        const Clock::time_point t2 = Clock::now();
        const double capture = Ms(after.endOfFrame - before.endOfFrame);
        state.SetIterationTime((Ms(t1 - t0) + capture) / 1000.0);
        requestMs.push_back(Ms(t1 - t0));
        if (before.finish)
            ownMs.push_back(Ms(after.endOfFrame - before.drawn));
        else
            captureMs.push_back(capture);
        frameMs.push_back(Ms(t2 - t0));
        // Later frames at about 60 per second until the completion message went out.
        const std::size_t calls =
            static_cast<RecordingAndroidBridge&>(PlatformSystem::Get().Android()).Calls().size();
        Clock::time_point handOff = t2;
        bool saved = false;
        while (sharing->Busy()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
            engine.Step();
            if (!saved && static_cast<RecordingAndroidBridge&>(PlatformSystem::Get().Android())
                                  .Calls()
                                  .size() > calls) {
                saved = true;
                savedMs.push_back(Ms(Clock::now() - handOff));
            }
        }
        before.stop = after.stop = true;
        engine.Step();
        double worst = 0, sum = 0;
        const std::size_t n = std::min(before.frames.size(), after.frames.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double d = Ms(after.frames[i] - before.frames[i]);
            worst = std::max(worst, d);
            sum += d;
        }
        laterMaxMs.push_back(worst);
        laterMeanMs.push_back(n ? sum / double(n) : 0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["requestMs"] = median(requestMs);
    state.counters["captureAndHandOffMs"] = median(captureMs);
    state.counters["afterDrawnMs"] = median(ownMs);
    state.counters["plainFrameMs"] = median(plainMs);
    state.counters["wholeFrameMs"] = median(frameMs);
    state.counters["handOffToSharedMs"] = median(savedMs);
    state.counters["laterFrameMaxMs"] = *std::max_element(laterMaxMs.begin(), laterMaxMs.end());
    state.counters["laterFrameMeanMs"] = median(laterMeanMs);
}
BENCHMARK(BM_ShareScreenshotFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The worker's job for one 720x1280 screenshot: PNG encoding and the write through a temporary
// file and a rename.
void BM_ShareEncodeOnWorker(benchmark::State& state) {
    Engine engine(OffscreenConfig());
    if (!StartEngine(state, engine)) return;
    CapturedFrame frame;
    engine.Step();
    if (!ringfall::TextureHelper::CaptureFrame(frame)) {
        state.SkipWithError("no frame");
        return;
    }
    const std::string path = ringfall::SocialSharing::SharePath();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = EncodePng(frame.width, frame.height, 3, frame.rgb);
        bytes = png.size();
        benchmark::DoNotOptimize(WriteFileAtomic(
            path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
    }
    state.counters["pngKiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_ShareEncodeOnWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
