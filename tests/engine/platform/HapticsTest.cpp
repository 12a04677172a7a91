#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(Haptics, StrongerImpactsAndGraverNotificationsRumbleHarderAndLonger) {
    RumblePattern light = RumbleFor(HapticImpact::Light), medium = RumbleFor(HapticImpact::Medium),
                  heavy = RumbleFor(HapticImpact::Heavy);
    EXPECT_LT(light.high, medium.high);
    EXPECT_LT(medium.high, heavy.high);
    EXPECT_LT(light.milliseconds, heavy.milliseconds);
    EXPECT_LT(RumbleFor(HapticNotification::Success).milliseconds,
              RumbleFor(HapticNotification::Error).milliseconds);
    EXPECT_LT(SelectionRumble().milliseconds, light.milliseconds);
    // A value a scene stored outside the set plays nothing rather than something undefined.
    RumblePattern none = RumbleFor(static_cast<HapticImpact>(7));
    EXPECT_EQ(none.milliseconds, 0u);
}

TEST(Haptics, DesktopWithoutControllerIsUnsupportedAndQuiet) {
    DesktopHaptics haptics;  // the controller subsystem is not up: no rumble device
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Impact(HapticImpact::Heavy);
    haptics.Notification(HapticNotification::Error);
    haptics.Selection();
    haptics.Vibrate();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    haptics.OnEvent(removed);
    EXPECT_FALSE(haptics.IsSupported());
}

TEST(Haptics, RecordingKeepsEveryRequestByName) {
    RecordingHaptics haptics;
    haptics.Impact(HapticImpact::Light);
    haptics.Selection();
    haptics.Notification(HapticNotification::Warning);
    haptics.Vibrate();
    EXPECT_EQ(haptics.Calls(), (std::vector<std::string>{"Impact:Light", "Selection",
                                                         "Notification:Warning", "Vibrate"}));
    haptics.SetSupported(false);
    EXPECT_FALSE(haptics.IsSupported());
}

}  // namespace
}  // namespace rf
