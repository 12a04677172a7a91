#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioTestHelpers.h"
#include "engine/audio/Mixer.h"

namespace rf {
namespace {

using test::ConstantClip;
using test::RampClip;

// Mixes frames in buffers of the given size and returns the left channel.
std::vector<float> Render(Mixer& mixer, int frames, int buffer = 512) {
    std::vector<float> left;
    std::vector<float> out(static_cast<std::size_t>(buffer * Mixer::kChannels));
    while (frames > 0) {
        const int n = std::min(frames, buffer);
        mixer.Mix(out.data(), n);
        for (int i = 0; i < n; ++i) {
            left.push_back(out[static_cast<std::size_t>(2 * i)]);
            EXPECT_EQ(out[static_cast<std::size_t>(2 * i)],
                      out[static_cast<std::size_t>(2 * i + 1)]);
        }
        frames -= n;
    }
    return left;
}

float Level(Mixer& mixer, int frames = 64) {
    return Render(mixer, frames).back();
}

TEST(MixerTest, ScheduledStopEndsOnItsFrameWhateverTheBufferSize) {
    const ClipPtr ramp = RampClip(kMixerRate);
    // Plays a range of the clip: from 0.25 s in, for 0.125 s (6000 frames) of the clock.
    auto playRange = [&](Mixer& mixer) {
        mixer.Pump(777);  // the clock need not sit on a buffer boundary
        const SourceId source = mixer.CreateSource();
        mixer.SetClip(source, ramp);
        mixer.SetTime(source, 0.25);
        mixer.Play(source);
        mixer.SetScheduledEndTime(source, mixer.DspTime() + 0.125);
        return source;
    };
    for (int buffer : {1, 333, 1024, 4801, 8000}) {
        SCOPED_TRACE(buffer);
        Mixer mixer;
        const SourceId source = playRange(mixer);
        const std::vector<float> out = Render(mixer, 8000, buffer);
        for (int i = 0; i < 6000; ++i) {
            ASSERT_EQ(out[static_cast<std::size_t>(i)], ramp->Data()[12000 + i]) << "frame " << i;
        }
        for (int i = 6000; i < 8000; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f) << i;
        EXPECT_FALSE(mixer.IsPlaying(source));
        EXPECT_EQ(mixer.Time(source), 0.0);
    }

    Mixer mixer;
    const SourceId source = playRange(mixer);
    const std::int64_t start = mixer.FramesMixed();
    Render(mixer, 5999);
    EXPECT_TRUE(mixer.IsPlaying(source));
    Render(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(source)) << "busy until the clock reaches the stop, no longer";
    EXPECT_EQ(mixer.FramesMixed(), start + 6000);
    mixer.Reap();
    EXPECT_EQ(mixer.LiveVoices(), 0);
}

TEST(MixerTest, IsPlayingCoversAScheduledRangeAndLiveOneShots) {
    Mixer mixer;
    const SourceId source = mixer.CreateSource();
    mixer.SetClip(source, ConstantClip(0.5f, kMixerRate));
    mixer.PlayScheduled(source, 0.1);
    mixer.SetScheduledStartTime(source, 0.2);  // moved before it began
    mixer.SetScheduledEndTime(source, 0.25);
    EXPECT_TRUE(mixer.IsPlaying(source)) << "a scheduled clip counts as playing";

    const std::vector<float> wait = Render(mixer, 9600, 700);
    for (float s : wait) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(source));
    mixer.SetScheduledStartTime(source, 0.5);  // it has begun: no effect
    const std::vector<float> range = Render(mixer, 2400, 700);
    for (float s : range) ASSERT_EQ(s, 0.5f);
    EXPECT_FALSE(mixer.IsPlaying(source));

    // A start time already past plays at once; a one-shot keeps the source playing beyond the
    // range.
    mixer.PlayScheduled(source, 0.0);
    mixer.SetScheduledEndTime(source, mixer.DspTime() + 0.01);
    mixer.PlayOneShot(source, ConstantClip(0.25f, 960), 1.0f);
    EXPECT_EQ(Render(mixer, 1)[0], 0.75f);
    Render(mixer, 479);
    EXPECT_TRUE(mixer.IsPlaying(source));
    EXPECT_EQ(Level(mixer, 480), 0.25f);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST(MixerTest, OneShotsOverlapAndFollowTheSourceVolumeAndMute) {
    Mixer mixer;
    const SourceId source = mixer.CreateSource();
    const ClipPtr shot = ConstantClip(0.25f, 4800);
    mixer.PlayOneShot(source, shot, 1.0f);
    EXPECT_EQ(Level(mixer, 1200), 0.25f);
    mixer.PlayOneShot(source, shot, 0.5f);
    EXPECT_EQ(Level(mixer, 1200), 0.375f);
    EXPECT_EQ(mixer.LiveVoices(), 2);

    mixer.SetVolume(source, 0.5f);
    EXPECT_EQ(Level(mixer), 0.1875f) << "a volume change reaches voices already playing";
    mixer.SetMute(source, true);
    EXPECT_EQ(Level(mixer), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(source)) << "muted voices keep playing";
    mixer.SetMute(source, false);
    EXPECT_EQ(Level(mixer), 0.1875f);

    Render(mixer, 4800 - 2400 - 3 * 64);  // the first one-shot ends here
    EXPECT_EQ(mixer.LiveVoices(), 1);
    EXPECT_EQ(Level(mixer), 0.0625f);
    Render(mixer, 2400);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(mixer.LiveVoices(), 0);
}

TEST(MixerTest, MasterVolumeScalesAll) {
    Mixer mixer;
    const SourceId a = mixer.CreateSource();
    const SourceId b = mixer.CreateSource();
    const ClipPtr shot = ConstantClip(0.125f, 4800);
    for (int i = 0; i < 2; ++i) mixer.PlayOneShot(a, shot, 1.0f);
    for (int i = 0; i < 2; ++i) mixer.PlayOneShot(b, shot, 1.0f);
    EXPECT_EQ(Level(mixer), 0.5f);
    mixer.SetMasterVolume(0.25f);
    EXPECT_EQ(Level(mixer), 0.125f);
    mixer.SetMasterVolume(7.0f);
    EXPECT_EQ(mixer.MasterVolume(), 1.0f);
}

TEST(MixerLimiterTest, ALoudSumIsHeldAtTheCeilingAndTheGainComesBackSmoothly) {
    Mixer mixer;
    const SourceId bed = mixer.CreateSource();
    const SourceId burst = mixer.CreateSource();
    mixer.PlayOneShot(bed, ConstantClip(0.25f, 6 * kMixerRate), 1.0f);
    for (float s : Render(mixer, 480)) ASSERT_EQ(s, 0.25f) << "a quiet mix is left as it is";

    // Eight more voices of 0.25 for 0.1 s: a sum of 2.25, held at the ceiling all along.
    for (int i = 0; i < 8; ++i) mixer.PlayOneShot(burst, ConstantClip(0.25f, 4800), 1.0f);
    for (float s : Render(mixer, 4800)) ASSERT_NEAR(s, Mixer::kCeiling, 1e-6f);

    // Then the bed alone, turned down as far as the burst needed, comes back to 0.25: rising
    // steadily without a step (no click), taking a good part of a second to get halfway (a
    // slow release that cannot pump with a beat), and in the end exactly as it was.
    const std::vector<float> after = Render(mixer, 5 * kMixerRate);
    const float low = 0.25f * Mixer::kCeiling / 2.25f;
    EXPECT_NEAR(after.front(), low, 1e-6f);
    int halfway = -1;
    for (std::size_t i = 1; i < after.size(); ++i) {
        ASSERT_GE(after[i], after[i - 1]) << i;
        ASSERT_LT(after[i] - after[i - 1], 1e-5f) << i;
        if (halfway < 0 && after[i] >= (low + 0.25f) / 2) halfway = static_cast<int>(i);
    }
    EXPECT_GT(halfway, kMixerRate / 5) << "frames to get halfway back";
    EXPECT_EQ(after.back(), 0.25f);
    EXPECT_EQ(mixer.LimiterGain(), 1.0f);
}

TEST(MixerLimiterTest, ASteadyLoudToneIsNotModulated) {
    // Two sources play the same 110 Hz tone at 0.6: peaks of 1.2, twice a cycle.
    constexpr int kPeriod = kMixerRate / 110;
    std::vector<float> tone(static_cast<std::size_t>(kMixerRate));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.6f * std::sin(6.283185307f * static_cast<float>(i) / kPeriod);
    const ClipPtr clip = AudioClip::FromSamples("tone", tone, 1, kMixerRate).Value();
    Mixer mixer;
    for (int i = 0; i < 2; ++i) mixer.PlayOneShot(mixer.CreateSource(), clip, 1.0f);
    const std::vector<float> out = Render(mixer, kMixerRate - kPeriod);
    // From the second cycle on, every cycle peaks at the ceiling, none above: one steady gain.
    for (int start = kPeriod; start + kPeriod <= static_cast<int>(out.size()); start += kPeriod) {
        float peak = 0.0f;
        for (int i = start; i < start + kPeriod; ++i)
            peak = std::max(peak, std::abs(out[static_cast<std::size_t>(i)]));
        ASSERT_NEAR(peak, Mixer::kCeiling, 1e-4f) << "cycle at frame " << start;
    }
}

TEST(MixerLimiterTest, SilenceOnANullDeviceLetsTheGainRecover) {
    Mixer mixer;
    const SourceId source = mixer.CreateSource();
    for (int i = 0; i < 8; ++i) mixer.PlayOneShot(source, ConstantClip(0.25f, 480), 1.0f);
    mixer.Pump(480);
    EXPECT_LT(mixer.LimiterGain(), 0.5f);
    mixer.Pump(5 * kMixerRate);  // nothing plays: the clock only moves
    EXPECT_EQ(mixer.LimiterGain(), 1.0f);
    mixer.PlayOneShot(source, ConstantClip(0.25f, 480), 1.0f);
    EXPECT_EQ(Level(mixer), 0.25f);
}

TEST(MixerTest, StopEndsTheClipAndEveryOneShot) {
    Mixer mixer;
    const SourceId source = mixer.CreateSource();
    const ClipPtr ramp = RampClip(4800);
    mixer.SetClip(source, ramp);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    mixer.PlayOneShot(source, ConstantClip(0.125f, 48000), 1.0f);
    mixer.PlayOneShot(source, ConstantClip(0.125f, 48000), 1.0f);
    Render(mixer, 1000);
    EXPECT_NEAR(mixer.Time(source), 1000.0 / kMixerRate, 1e-12);

    mixer.Stop(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(mixer.Time(source), 0.0);
    for (float s : Render(mixer, 1000)) ASSERT_EQ(s, 0.0f);

    mixer.Play(source);  // from the start again
    EXPECT_EQ(Render(mixer, 3)[2], ramp->Data()[2]);
}

TEST(MixerTest, ClipEndsOrLoops) {
    const ClipPtr ramp = RampClip(1000);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        Mixer mixer;
        const SourceId source = mixer.CreateSource();
        mixer.SetClip(source, ramp);
        mixer.SetLoop(source, loop);
        mixer.SetVolume(source, 0.5f);  // the ramp nears full scale, where the limiter works
        mixer.Play(source);
        const std::vector<float> out = Render(mixer, 2500, 300);
        EXPECT_EQ(mixer.IsPlaying(source), loop);
        EXPECT_EQ(out[999], 0.5f * ramp->Data()[999]);
        EXPECT_EQ(out[2100], loop ? 0.5f * ramp->Data()[100] : 0.0f);
        EXPECT_NEAR(mixer.Time(source), loop ? 500.0 / kMixerRate : 0.0, 1e-12);
        if (loop) {
            mixer.SetLoop(source, false);  // a playing loop finishes its turn and ends
            Render(mixer, 499);
            EXPECT_TRUE(mixer.IsPlaying(source));
            Render(mixer, 1);
            EXPECT_FALSE(mixer.IsPlaying(source));
        }
    }
}

TEST(MixerTest, ClipChangesAndStaleSourcesAreHandled) {
    Mixer mixer;
    const SourceId source = mixer.CreateSource();
    mixer.SetClip(source, ConstantClip(0.5f, 4800));
    mixer.Play(source);
    mixer.PlayOneShot(source, ConstantClip(0.25f, 4800), 1.0f);
    mixer.SetClip(source, ConstantClip(0.125f, 4800));
    EXPECT_EQ(Level(mixer), 0.25f) << "a new clip stops the old one; the one-shot goes on";
    mixer.Play(source);
    EXPECT_EQ(Level(mixer), 0.375f);

    // Nothing plays before a clip is set, and a position past the end is held inside the clip.
    const SourceId empty = mixer.CreateSource();
    mixer.Play(empty);
    EXPECT_FALSE(mixer.IsPlaying(empty));
    mixer.SetClip(empty, ConstantClip(0.5f, 100));
    mixer.SetTime(empty, 10.0);
    EXPECT_NEAR(mixer.Time(empty), 99.0 / kMixerRate, 1e-12);
    mixer.SetTime(empty, -3.0);
    EXPECT_EQ(mixer.Time(empty), 0.0) << "a position before the start is held at the start";

    mixer.DestroySource(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(Level(mixer), 0.0f) << "a destroyed source is silent";
    const SourceId reused = mixer.CreateSource();
    EXPECT_EQ(reused.index, source.index);
    EXPECT_FALSE(reused == source);
    mixer.PlayOneShot(source, ConstantClip(0.5f, 4800), 1.0f);  // stale: ignored
    mixer.SetVolume(source, 0.0f);
    EXPECT_EQ(mixer.Volume(reused), 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(reused));
}

// Stands in for a device's audio thread: mixes paced buffers until told to stop, adds up the
// left channel exactly (every test sample is a small power-of-two fraction) and keeps the peak
// of the latest buffer.
class AudioThread {
public:
    explicit AudioThread(Mixer& mixer)
        : thread_([this, &mixer] {
              std::vector<float> out(256 * Mixer::kChannels);
              while (!stop_) {
                  mixer.Mix(out.data(), 256);
                  double sum = 0.0;
                  float peak = 0.0f;
                  for (int i = 0; i < 256; ++i) {
                      const float l = out[static_cast<std::size_t>(2 * i)];
                      if (l != out[static_cast<std::size_t>(2 * i + 1)]) unequal_ = true;
                      sum += l;
                      peak = std::max(peak, std::abs(l));
                  }
                  sum_ = sum_ + sum;  // only this thread writes it
                  peak_ = peak;
                  ++buffers_;
                  std::this_thread::sleep_for(std::chrono::microseconds(50));  // a device paces
              }
          }) {}
    ~AudioThread() { Join(); }

    /// Stops mixing and waits for the thread.
    void Join() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    /// Waits until n more buffers were mixed (or ten seconds passed).
    void WaitBuffers(int n) {
        const int until = buffers_ + n;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (buffers_ < until && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    double Sum() const { return sum_; }
    float Peak() const { return peak_; }
    bool Unequal() const { return unequal_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<int> buffers_ = 0;
    std::atomic<double> sum_ = 0.0;
    std::atomic<float> peak_ = 0.0f;
    std::atomic<bool> unequal_ = false;
    std::thread thread_;
};

TEST(MixerTest, MainThreadCallsWhileTheAudioThreadMixes) {
    Mixer mixer;
    AudioThread audio(mixer);
    std::vector<SourceId> sources;
    for (int i = 0; i < 8; ++i) sources.push_back(mixer.CreateSource());
    for (int round = 0; round < 2000; ++round) {
        const SourceId s = sources[static_cast<std::size_t>(round % 8)];
        // Each clip is dropped here at once; only the voices keep it alive.
        mixer.PlayOneShot(s, ConstantClip(0.01f, 64 + round % 300), 0.5f);
        if (round % 3 == 0) mixer.SetClip(s, ConstantClip(0.01f, 200));
        if (round % 5 == 0) mixer.Play(s);
        if (round % 7 == 0) mixer.Stop(s);
        if (round % 11 == 0) {
            mixer.DestroySource(s);
            sources[static_cast<std::size_t>(round % 8)] = mixer.CreateSource();
        }
        mixer.Reap();
    }
    for (const SourceId s : sources) mixer.Stop(s);
    audio.WaitBuffers(2);
    EXPECT_EQ(mixer.LiveVoices(), 0);
    EXPECT_EQ(audio.Peak(), 0.0f) << "once every source stopped the audio thread mixes silence";
    audio.Join();
    EXPECT_FALSE(audio.Unequal()) << "mono clips reach both channels alike";
    EXPECT_GT(mixer.FramesMixed(), 0);
}

TEST(MixerTest, TheAudioThreadMixesEveryFrameOfWhatTheMainThreadPlays) {
    Mixer mixer;
    mixer.SetMetering(true);
    AudioThread audio(mixer);
    std::vector<SourceId> sources;
    for (int i = 0; i < 8; ++i) sources.push_back(mixer.CreateSource());
    // Source i plays (i + 1) / 65536 at half scale: every sum of samples stays exact, far below
    // the point where the mix saturates.
    double expectedSum = 0.0;
    std::map<std::string, std::int64_t> expectedHeard;
    for (int round = 0; round < 2000; ++round) {
        const int i = round % 8;
        const int frames = 64 + round % 300;
        const float value = static_cast<float>(i + 1) / 65536.0f;
        const std::string name = "source" + std::to_string(i);
        mixer.PlayOneShot(sources[static_cast<std::size_t>(i)], ConstantClip(value, frames, name),
                          0.5f);
        expectedSum += 0.5 * value * frames;
        expectedHeard[name] += frames;
        if (round % 16 == 0) mixer.Reap();
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixer.LiveVoices() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(mixer.LiveVoices(), 0);
    audio.Join();
    EXPECT_EQ(audio.Sum(), expectedSum) << "each one-shot mixed whole, once, at its volume";
    EXPECT_EQ(mixer.TakeHeard(), expectedHeard);
    EXPECT_FALSE(audio.Unequal());
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(MixerTest, MeterCountsFramesHeardPerClip) {
    Mixer mixer;
    const SourceId music = mixer.CreateSource();
    const SourceId effects = mixer.CreateSource();
    mixer.SetClip(music, test::ConstantClip(0.5f, kMixerRate, "music"));
    mixer.Play(music);
    mixer.PlayOneShot(effects, test::ConstantClip(0.5f, 100, "tap"), 1.0f);
    mixer.Pump(200);
    EXPECT_TRUE(mixer.TakeHeard().empty());  // not metering: nothing counted
    mixer.SetMetering(true);
    mixer.PlayOneShot(effects, test::ConstantClip(0.5f, 100, "tap"), 1.0f);
    mixer.PlayOneShot(effects, test::ConstantClip(0.5f, 100, "silent"), 0.0f);
    mixer.Pump(300);
    EXPECT_EQ(mixer.TakeHeard(),
              (std::map<std::string, std::int64_t>{{"music", 300}, {"tap", 100}}));
    mixer.SetVolume(music, 0.0f);  // a source at volume 0 is not heard
    mixer.Pump(300);
    EXPECT_TRUE(mixer.TakeHeard().empty());
}

}  // namespace
}  // namespace rf
