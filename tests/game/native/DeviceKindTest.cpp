// Pad or phone by the screen diagonal, from pixel sizes and densities and through the engine.

#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/native/util/DeviceKindUtility.h"
#include "support/TestEngine.h"

namespace ringfall {
namespace {

TEST(DeviceKind, DiagonalOfSevenInchesOrMoreIsAPad) {
    const struct {
        int w, h;
        float dpi;
        DeviceKind kind;
    } cases[] = {
        {1080, 1920, 440, DeviceKind::AndroidPhone},  // about 5 inches
        {1536, 2048, 264, DeviceKind::AndroidPad},    // about 9.7 inches
        {2048, 1536, 264, DeviceKind::AndroidPad},    // orientation does not matter
        {700, 0, 100, DeviceKind::AndroidPad},        // exactly 7 inches
        {699, 0, 100, DeviceKind::AndroidPhone},
        {720, 1280, 0, DeviceKind::AndroidPad},  // unknown density: infinite diagonal
        {0, 0, 0, DeviceKind::AndroidPhone},     // 0 / 0 is no number
        // Squares past 32 bits (a wall screen): summed in 64 bits, still a pad.
        {50000, 50000, 100, DeviceKind::AndroidPad},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceKindUtility::KindOf(c.w, c.h, c.dpi), c.kind)
            << c.w << "x" << c.h << " @" << c.dpi;
}

TEST(DeviceKind, FollowsTheEngineScreenAndTheDeviceDensity) {
    rf::test::TestEngine test;
    rf::FakeDevice& device = rf::PlatformSystem::Get().UseRecorders().device;
    test.engine().SetScreenSize(1080, 1920);
    device.dpi = 440;
    EXPECT_EQ(DeviceKindUtility::GetDeviceKind(), DeviceKind::AndroidPhone);
    EXPECT_TRUE(DeviceKindUtility::IsPhone());
    EXPECT_FALSE(DeviceKindUtility::IsPad());
    test.engine().SetScreenSize(1536, 2048);
    device.dpi = 264;
    EXPECT_EQ(DeviceKindUtility::GetDeviceKind(), DeviceKind::AndroidPad);
    EXPECT_TRUE(DeviceKindUtility::IsPad());
    EXPECT_FALSE(DeviceKindUtility::IsPhone());
}

}  // namespace
}  // namespace ringfall
