// Cost of the software mixer: 32 voices rendered at 48 kHz in device-sized buffers.
// "cpu_per_audio_s" is the CPU time spent per second of audio: 20 ms is 2 % of one core.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace {

rf::ClipPtr NoiseClip(int channels, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(channels * frames));
    unsigned state = 12345;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return rf::AudioClip::FromSamples("noise", samples, channels, rf::kMixerRate).Value();
}

// Arguments: voices, clip channels, 1 to play one-shots (re-fired as they end) instead of loops.
void BM_MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    const bool oneShots = state.range(2) != 0;
    rf::Mixer mixer;
    const rf::ClipPtr clip = NoiseClip(channels, rf::kMixerRate / 3);
    std::vector<rf::SourceId> sources;
    for (int i = 0; i < voices; ++i) {
        const rf::SourceId s = mixer.CreateSource();
        mixer.SetVolume(s, 0.03f);
        mixer.SetClip(s, clip);
        mixer.SetLoop(s, true);
        sources.push_back(s);
    }
    auto start = [&] {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (mixer.IsPlaying(sources[i])) continue;
            if (oneShots) {
                mixer.PlayOneShot(sources[i], clip, 1.0f);
            } else {
                mixer.Play(sources[i]);
                mixer.SetTime(sources[i], 0.001 * static_cast<double>(i));
            }
        }
    };
    start();
    std::vector<float> out(rf::AudioDevice::kBufferFrames * rf::Mixer::kChannels);
    for (auto _ : state) {
        for (int done = 0; done < rf::kMixerRate; done += rf::AudioDevice::kBufferFrames) {
            mixer.Mix(out.data(), rf::AudioDevice::kBufferFrames);
            if (oneShots) start();  // the main thread's share: refill once per buffer
        }
        benchmark::DoNotOptimize(out.data());
        mixer.Reap();
    }
    state.counters["live_voices"] = mixer.LiveVoices();
    state.counters["cpu_per_audio_s"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecond)
    ->ArgNames({"voices", "channels", "oneshots"})
    ->Args({32, 1, 0})
    ->Args({32, 2, 0})
    ->Args({32, 1, 1})
    ->Args({128, 1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
