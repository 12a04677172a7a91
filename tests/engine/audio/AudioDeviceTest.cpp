#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTestHelpers.h"
#include "engine/core/Log.h"

namespace rf {
namespace {

using test::EnvOverride;

TEST(AudioDeviceTest, NullDeviceKeepsTimeFromElapsedSeconds) {
    Mixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.DriverName(), "null");
    for (int i = 0; i < 60; ++i) device.Advance(1.0 / 60.0);
    EXPECT_EQ(mixer.FramesMixed(), kMixerRate) << "fractions of a frame carry over";
    for (int i = 0; i < 50; ++i) device.Advance(0.02);
    EXPECT_EQ(mixer.FramesMixed(), 2 * kMixerRate);
    device.Advance(-1.0);
    device.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(mixer.FramesMixed(), 2 * kMixerRate);

    const SourceId source = mixer.CreateSource();
    mixer.PlayOneShot(source, test::ConstantClip(0.5f, 4800), 1.0f);
    device.Advance(0.09);
    EXPECT_TRUE(mixer.IsPlaying(source));
    device.Advance(0.01);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST(AudioDeviceTest, DiskDriverWritesTheMix) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("ringfall-mix-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    {
        EnvOverride env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", file.string());
        env.Set("SDL_DISKAUDIODELAY", "1");
        Mixer mixer;
        AudioDevice device(mixer);
        ASSERT_TRUE(device.Open());
        EXPECT_EQ(device.DriverName(), "disk");

        const SourceId source = mixer.CreateSource();
        mixer.SetVolume(source, 0.5f);
        mixer.PlayOneShot(source, test::ConstantClip(0.75f, 2400), 1.0f);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mixer.IsPlaying(source) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(mixer.IsPlaying(source));
        device.Close();
        EXPECT_FALSE(device.IsOpen());
    }

    const std::vector<float> samples = test::ReadFloats(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(samples.size() % 2, 0u);
    int sounding = 0;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        ASSERT_EQ(samples[i], samples[i + 1]);
        if (samples[i] != 0.0f) {
            ASSERT_EQ(samples[i], 0.375f);
            ++sounding;
        }
    }
    EXPECT_EQ(sounding, 2400) << "the file holds the clip once, at the source volume";
}

TEST(AudioDeviceTest, MissingDriverFallsBackToTheNullDevice) {
    EnvOverride env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Mixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.DriverName(), "null");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    device.Advance(0.5);
    EXPECT_EQ(mixer.FramesMixed(), kMixerRate / 2);
}

}  // namespace
}  // namespace rf
