#pragma once
// Haptic feedback: impacts, selection ticks, notifications and a plain vibration.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rf {

/// Strength of a haptic impact (the values scenes store).
enum class HapticImpact { Light = 0, Medium = 1, Heavy = 2 };
/// Kind of a haptic notification (the values scenes store).
enum class HapticNotification { Success = 0, Warning = 1, Error = 2 };

/// The haptics service.
class Haptics {
public:
    virtual ~Haptics() = default;
    /// True when impacts, selection ticks and notifications can be felt.
    virtual bool IsSupported() const = 0;
    /// A short impact of the given strength.
    virtual void Impact(HapticImpact style) = 0;
    /// A light tick for a changed selection.
    virtual void Selection() = 0;
    /// A notification of success, warning or error.
    virtual void Notification(HapticNotification kind) = 0;
    /// A plain vibration of the device, also where finer haptics are not supported.
    virtual void Vibrate() = 0;
};

/// One rumble: motor strengths from 0 to 0xFFFF and a duration.
struct RumblePattern {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    std::uint32_t milliseconds = 0;
};

/// The rumble that stands for an impact on a game controller.
RumblePattern RumbleFor(HapticImpact style);
/// The rumble that stands for a notification on a game controller.
RumblePattern RumbleFor(HapticNotification kind);
/// The rumble of a selection tick.
RumblePattern SelectionRumble();
/// The rumble of a plain vibration.
RumblePattern VibrationRumble();

/// Desktop haptics: the rumble of the first connected game controller that has one, else
/// nothing. Follows controllers as they come and go through OnEvent.
class DesktopHaptics : public Haptics {
public:
    /// Opens the first controller with rumble, if the controller subsystem is up.
    DesktopHaptics();
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    /// Opens or drops controllers on device added and removed events.
    void OnEvent(const SDL_Event& event);

    bool IsSupported() const override;
    void Impact(HapticImpact style) override;
    void Selection() override;
    void Notification(HapticNotification kind) override;
    void Vibrate() override;

private:
    void FindController();
    void Play(const RumblePattern& pattern);

    SDL_GameController* controller_ = nullptr;
};

/// Recording haptics for tests: keeps every request as a text ("Impact:Heavy", "Selection",
/// "Notification:Error", "Vibrate"); support is a switch.
class RecordingHaptics : public Haptics {
public:
    /// Sets the answer of IsSupported.
    void SetSupported(bool supported) { supported_ = supported; }
    /// Every request in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    /// Forgets the recorded requests.
    void Clear() { calls_.clear(); }

    bool IsSupported() const override { return supported_; }
    void Impact(HapticImpact style) override;
    void Selection() override { calls_.push_back("Selection"); }
    void Notification(HapticNotification kind) override;
    void Vibrate() override { calls_.push_back("Vibrate"); }

private:
    bool supported_ = true;
    std::vector<std::string> calls_;
};

/// Name of an impact strength ("Light", "Medium", "Heavy").
const char* HapticImpactName(HapticImpact style);
/// Name of a notification kind ("Success", "Warning", "Error").
const char* HapticNotificationName(HapticNotification kind);

}  // namespace rf
