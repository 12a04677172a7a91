// Costs of the calls gameplay makes on every tap and contact: a haptic impact under the stored
// vibration switch, a sound effect on the pooled sources, a particle burst cloned from the
// game's effect templates and a floating score text.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/AnalyticsCenter.h"
#include "game/audiofx/AudioManager.h"
#include "game/audiofx/EffectManager.h"

namespace {

using ringfall::AudioManager;

rf::EngineConfig Headless() {
    rf::EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.dataDir = (std::filesystem::temp_directory_path() / "ringfall-bench-audiofx").string();
    return c;
}

// One impact per iteration; the switch comes from the cache after the first read.
void BM_TapticImpact(benchmark::State& state) {
    rf::Log::SetStderrLevel(rf::LogLevel::Error);
    rf::Engine engine(Headless());
    rf::RecordingHaptics& haptics = rf::PlatformSystem::Get().UseRecorders().haptics;
    AudioManager::ForgetCachedSwitches();
    AudioManager::SetVibrationOn(true);
    int n = 0;
    for (auto _ : state) {
        AudioManager::PlayTapticImpact(ringfall::HapticImpactStyle::Light, false);
        if (++n == 4096) {
            state.PauseTiming();
            haptics.Clear();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TapticImpact);

// A frame in which `range(0)` one-shots start; the pool settles at the most busy at once.
void BM_EffectsPerFrame(benchmark::State& state) {
    rf::Log::SetStderrLevel(rf::LogLevel::Error);
    rf::Engine engine(Headless());
    AudioManager::ForgetCachedSwitches();
    AudioManager::Init();
    AudioManager::SetSoundVolume(1.0f);
    const rf::ClipPtr tap = rf::Assets::Load<rf::AudioClip>("sounds/tap");
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) AudioManager::PlayEffect(tap);
        engine.Step();
    }
    state.counters["pool"] = static_cast<double>(AudioManager::Instance()->EffectSources().size());
}
BENCHMARK(BM_EffectsPerFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// A tap burst spawned every frame; each clone removes itself once its particles are done.
void BM_TapBurstPerFrame(benchmark::State& state) {
    rf::Log::SetStderrLevel(rf::LogLevel::Error);
    rf::Engine engine(Headless());
    rf::SceneManager::LoadSceneFromText(
        "Effects", R"({"objects": [{"template": "templates/effects/EffectManager"}]})");
    ringfall::EffectManager& effects = *ringfall::EffectManager::Shared();
    for (auto _ : state) {
        effects.PlaySceneParticle("TapSpark0", {0, 1, 0});
        engine.Step();
    }
    state.counters["live_effects"] = static_cast<double>(
        effects.SceneParticleTemplates()[0]->GetTransform().Parent()->ChildCount() - 6);
}
BENCHMARK(BM_TapBurstPerFrame)->Unit(benchmark::kMicrosecond);

// The score text of a good landing: clone, punch, rise; one per frame.
void BM_ScoreTextPerFrame(benchmark::State& state) {
    rf::Log::SetStderrLevel(rf::LogLevel::Error);
    rf::Engine engine(Headless());
    rf::SceneManager::LoadSceneFromText(
        "Effects", R"({"objects": [{"template": "templates/effects/EffectManager"}]})");
    rf::GameObject* flyTips = nullptr;
    ringfall::EffectManager::Shared()->FindUIEffectPrefab("FlyTips", flyTips);
    rf::UiText* text = flyTips->GetComponent<rf::UiText>();
    for (auto _ : state) {
        ringfall::EffectManager::PlayPunchThenFlyText(text, "+3", 1.05f, 0.4f, 1, 100, 1);
        engine.Step();
    }
}
BENCHMARK(BM_ScoreTextPerFrame)->Unit(benchmark::kMicrosecond);

// One named event through the default registration.
void BM_AnalyticsEvent(benchmark::State& state) {
    for (auto _ : state) ringfall::AnalyticsCenter::LogEvent("FirstLaunch");
}
BENCHMARK(BM_AnalyticsEvent);

}  // namespace

BENCHMARK_MAIN();
