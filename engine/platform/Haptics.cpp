/*
 * Turns haptic requests into controller rumble on the desktop, or into text entries for tests. A
 * desktop request picks a fixed pattern of motor strengths and duration and hands it to Play,
 * which does nothing while no controller is held. One controller at most stays open, in
 * controller_; the constructor and OnEvent both fill it through FindController. SDL device events
 * have to be passed to OnEvent, or a controller plugged in after construction goes unnoticed.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace rf {

const char* HapticImpactName(HapticImpact style) {
    switch (style) {
        case HapticImpact::Light:
            return "Light";
        case HapticImpact::Medium:
            return "Medium";
        case HapticImpact::Heavy:
            return "Heavy";
    }
    return "Unknown";
}

const char* HapticNotificationName(HapticNotification kind) {
    switch (kind) {
        case HapticNotification::Success:
            return "Success";
        case HapticNotification::Warning:
            return "Warning";
        case HapticNotification::Error:
            return "Error";
    }
    return "Unknown";
}

RumblePattern RumbleFor(HapticImpact style) {
    switch (style) {
        case HapticImpact::Light:
            return {0x2000, 0x4000, 25};
        case HapticImpact::Medium:
            return {0x5000, 0x8000, 40};
        case HapticImpact::Heavy:
            return {0xA000, 0xFFFF, 60};
    }
    // A value outside the enumerators, such as a bad number cast to the enum, ends here as an
    // all-zero pattern: no strength and no duration.
    return {};
}

RumblePattern RumbleFor(HapticNotification kind) {
    switch (kind) {
        case HapticNotification::Success:
            return {0x3000, 0x9000, 90};
        case HapticNotification::Warning:
            return {0x7000, 0x7000, 140};
        case HapticNotification::Error:
            return {0xC000, 0xC000, 220};
    }
    return {};
}

RumblePattern SelectionRumble() {
    return {0x0000, 0x3000, 15};
}

RumblePattern VibrationRumble() {
    return {0xFFFF, 0xFFFF, 400};
}

DesktopHaptics::DesktopHaptics() {
    FindController();
}

DesktopHaptics::~DesktopHaptics() {
    // Shutting down SDL's controller subsystem closes the controllers it still has open, so after
    // that the pointer is stale and must not be closed again.
    if (controller_ != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_GameControllerClose(controller_);
}

void DesktopHaptics::FindController() {
    if (controller_ != nullptr || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c == nullptr) continue;
        // Controllers without rumble are closed again below, which balances the open, and the
        // search goes on with the next index.
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE) {
            controller_ = c;
            Log::Info("Haptics: rumble on controller \"{0}\"",
                      SDL_GameControllerName(c) != nullptr ? SDL_GameControllerName(c) : "unnamed");
            return;
        }
        SDL_GameControllerClose(c);
    }
}

void DesktopHaptics::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        FindController();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr) {
        // A removed event carries the joystick's instance id, not a device index, so the held
        // controller is compared by instance id. Removal of some other controller changes nothing.
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
        if (joystick != nullptr && SDL_JoystickInstanceID(joystick) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            // The pointer must be null before the new search, because FindController returns at
            // once while a controller is held. Another connected controller can then take over.
            controller_ = nullptr;
            FindController();
        }
    }
}

bool DesktopHaptics::IsSupported() const {
    return controller_ != nullptr;
}

void DesktopHaptics::Play(const RumblePattern& pattern) {
    if (controller_ == nullptr) return;
    SDL_GameControllerRumble(controller_, pattern.low, pattern.high, pattern.milliseconds);
}

void DesktopHaptics::Impact(HapticImpact style) {
    Play(RumbleFor(style));
}
void DesktopHaptics::Selection() {
    Play(SelectionRumble());
}
void DesktopHaptics::Notification(HapticNotification kind) {
    Play(RumbleFor(kind));
}
void DesktopHaptics::Vibrate() {
    Play(VibrationRumble());
}

void RecordingHaptics::Impact(HapticImpact style) {
    calls_.push_back(std::string("Impact:") + HapticImpactName(style));
}

void RecordingHaptics::Notification(HapticNotification kind) {
    calls_.push_back(std::string("Notification:") + HapticNotificationName(kind));
}

}  // namespace rf
