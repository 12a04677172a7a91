#pragma once
// Whether the screen may dim and sleep while the game runs.

#include <vector>

namespace rf {

/// When the screen may dim and sleep.
enum class ScreenSleep { SystemSetting, Never };

/// The screen sleep service.
class ScreenSleepControl {
public:
    virtual ~ScreenSleepControl() = default;
    /// Sets whether the screen follows the system's sleep setting or never sleeps.
    virtual void Set(ScreenSleep mode) = 0;
    /// The mode set last (the system's setting until something is set).
    virtual ScreenSleep Get() const = 0;
};

/// Desktop screen sleep through SDL's screen saver switch.
class DesktopScreenSleep : public ScreenSleepControl {
public:
    void Set(ScreenSleep mode) override;
    ScreenSleep Get() const override { return mode_; }

private:
    ScreenSleep mode_ = ScreenSleep::SystemSetting;
};

/// Recording screen sleep for tests: keeps every mode set.
class RecordingScreenSleep : public ScreenSleepControl {
public:
    /// Every mode set, in order.
    const std::vector<ScreenSleep>& Sets() const { return sets_; }

    void Set(ScreenSleep mode) override {
        sets_.push_back(mode);
        mode_ = mode;
    }
    ScreenSleep Get() const override { return mode_; }

private:
    ScreenSleep mode_ = ScreenSleep::SystemSetting;
    std::vector<ScreenSleep> sets_;
};

}  // namespace rf
