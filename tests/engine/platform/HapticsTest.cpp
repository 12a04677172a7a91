/*
 * Checks that haptic requests become rumble patterns of the right relative strength and that the
 * desktop implementation follows controllers as they come and go. DesktopHaptics learns of devices
 * through the SDL events given to OnEvent, and requests without a controller do nothing. The
 * connected case needs SDL's controller subsystem running and uses a virtual pad that notes the
 * strengths it receives. A separate recording double keeps requests as text.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <memory>

namespace rf {
namespace {

TEST(Haptics, StrongerImpactsAndGraverNotificationsRumbleHarderAndLonger) {
    RumblePattern light = RumbleFor(HapticImpact::Light), medium = RumbleFor(HapticImpact::Medium),
                  heavy = RumbleFor(HapticImpact::Heavy);
    // Only the order of the patterns is tested, so their values can be tuned as long as it holds.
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
    // No controller is held at this point, so a removal event must pass without effect.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    haptics.OnEvent(removed);
    EXPECT_FALSE(haptics.IsSupported());
}

// A virtual game controller of SDL's own, whose rumble motor records the strengths it is given.
struct VirtualPad {
    // Static because the rumble callback below captures nothing and ignores its user pointer. The
    // list is shared between pads, so the constructor clears it.
    static inline std::vector<std::pair<Uint16, Uint16>> rumbles;
    int index = -1;

    VirtualPad() {
        rumbles.clear();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            rumbles.emplace_back(low, high);
            // Zero tells SDL that the rumble succeeded.
            return 0;
        };
        // Gives a device index, or a negative value on failure; the destructor detaches only a pad
        // that was attached.
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

TEST(Haptics, DesktopRumblesAConnectedControllerAndLetsGoOfARemovedOne) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The inner scope destroys haptics before the subsystem is shut down, so a controller it
        // still holds is not released after SDL has quit.
        DesktopHaptics haptics;
        EXPECT_FALSE(haptics.IsSupported());
        auto pad = std::make_unique<VirtualPad>();
        ASSERT_GE(pad->index, 0) << SDL_GetError();
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        // In an added event this field is a device index, whereas in a removed event it is the
        // instance id.
        added.cdevice.which = pad->index;
        haptics.OnEvent(added);
        ASSERT_TRUE(haptics.IsSupported());

        haptics.Impact(HapticImpact::Heavy);
        haptics.Selection();
        RumblePattern heavy = RumbleFor(HapticImpact::Heavy), tick = SelectionRumble();
        // Guards the two indexed reads below, which would run past the end if a rumble had not
        // arrived.
        ASSERT_GE(VirtualPad::rumbles.size(), 2u);
        EXPECT_EQ(VirtualPad::rumbles[0], std::make_pair(heavy.low, heavy.high));
        EXPECT_EQ(VirtualPad::rumbles[1], std::make_pair(tick.low, tick.high));

        SDL_Event removed{};
        removed.type = SDL_CONTROLLERDEVICEREMOVED;
        // Read before the pad is detached, because the device index no longer identifies it
        // afterwards.
        removed.cdevice.which = SDL_JoystickGetDeviceInstanceID(pad->index);
        pad.reset();
        haptics.OnEvent(removed);
        EXPECT_FALSE(haptics.IsSupported());
        haptics.Vibrate();  // nothing to rumble, nothing happens
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
