/*
 * Drives a mixer through a device with no output open, so the clock moves by the seconds passed to
 * Advance, and checks the frame count and when a one-shot ends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTestHelpers.h"

namespace rf {
namespace {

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
    // 4800 frames last 0.1 s at 48 kHz: after 0.09 s, 480 are still to come.
    mixer.PlayOneShot(source, test::ConstantClip(0.5f, 4800), 1.0f);
    device.Advance(0.09);
    EXPECT_TRUE(mixer.IsPlaying(source));
    device.Advance(0.01);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

}  // namespace
}  // namespace rf
