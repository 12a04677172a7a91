#pragma once
// The platform module inside the engine: owns the device and OS services in use (the desktop
// ones by default; tests put recording ones in), delivers native messages to objects by name and
// alert completions at the start of each frame, and holds the localisation tables and the active
// social platform.

#include "engine/core/Engine.h"
#include "engine/platform/Alerts.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/PublisherAnalytics.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/Social.h"
#include "engine/platform/Url.h"

#include <memory>
#include <optional>
#include <string>

namespace rf {

/// Recording services put in by PlatformSystem::UseRecorders, for tests.
struct PlatformRecorders {
    RecordingAlerts& alerts;
    RecordingHaptics& haptics;
    RecordingUrlLauncher& urls;
    RecordingClipboard& clipboard;
    RecordingScreenSleep& screenSleep;
    RecordingAndroidBridge& android;
    RecordingIosBridge& ios;
    RecordingHostPage& page;
    RecordingPublisherAnalytics& analytics;
    FakeDevice& device;
};

/// The platform system. Settings (--set KEY=VALUE, or the environment variable named, where
/// PREFIX is the game's GameIdentity::environmentPrefix):
///   platform.language        a language name or locale for the device language (PREFIX_LANGUAGE)
///   platform.nativeMessages  a feed file of native messages to follow (PREFIX_NATIVE_MESSAGES)
///   platform.appIdentifier   the app identifier store links use on the desktop
///                            (PREFIX_APP_IDENTIFIER; a package name, else the default)
///   platform.alertAnswers    button indexes answering the alerts of a run without a display,
///                            in order, e.g. "1,2" (PREFIX_ALERT_ANSWERS)
class PlatformSystem : public EngineSystem {
public:
    /// The setting that chooses the language.
    static constexpr const char* kLanguageSetting = "platform.language";
    /// The setting that names a native message feed file.
    static constexpr const char* kFeedSetting = "platform.nativeMessages";
    /// The setting that gives the desktop's app identifier.
    static constexpr const char* kAppIdentifierSetting = "platform.appIdentifier";
    /// The setting that scripts the answers of alerts shown without a display.
    static constexpr const char* kAlertAnswersSetting = "platform.alertAnswers";
    /// How often the feed file is read, in unscaled seconds.
    static constexpr double kFeedPollSeconds = 0.25;
    /// The title and the button of the alert that shows why a run cannot go on.
    static constexpr const char* kFatalTitle = "{0} cannot go on";  // {0}: the game's name
    static constexpr const char* kFatalButton = "Quit";
    /// The title and the button of the alert that tells the player, on the first frame, that
    /// this run cannot save progress (the message says why).
    static constexpr const char* kSavingOffTitle = "{0} cannot save your progress";
    static constexpr const char* kSavingOffButton = "OK";

    /// Makes the desktop services; OnStartup reads the settings.
    PlatformSystem();
    ~PlatformSystem() override;

    /// The running engine's platform system (throws when no engine runs).
    static PlatformSystem& Get();
    /// The running engine's platform system, or nullptr.
    static PlatformSystem* TryGet();

    /// Early in each hook, so messages and completions land before the frame's other work.
    int Order() const override { return -50; }
    void OnStartup(Engine& engine) override;
    /// The settings named above.
    std::vector<std::string> SettingKeys() const override {
        return {kLanguageSetting, kFeedSetting, kAppIdentifierSetting, kAlertAnswersSetting};
    }
    /// Refuses a language it does not know, a feed that is no readable file, an identifier that
    /// is no package name and answers that are no list of button indexes.
    std::string CheckSetting(const std::string& key, const std::string& value) const override;
    void OnShutdown() override;
    void OnEvent(const SDL_Event& event) override;
    /// Delivers alert completions and native messages; on the first frame, tells the player
    /// when the preferences are not saved.
    void OnFrameBegin() override;
    /// Shows the message in an alert (a windowed run shows a dialog; others log it).
    void OnFatalError(const std::string& message) override;

    /// The native alerts in use.
    AlertService& Alerts() { return *alerts_; }
    /// The haptics in use.
    Haptics& GetHaptics() { return *haptics_; }
    /// The URL opener in use.
    UrlLauncher& Urls() { return *urls_; }
    /// The clipboard in use.
    Clipboard& GetClipboard() { return *clipboard_; }
    /// The screen sleep control in use.
    ScreenSleepControl& GetScreenSleep() { return *screenSleep_; }
    /// The Android side in use.
    AndroidBridge& Android() { return *android_; }
    /// The iOS side in use.
    IosBridge& Ios() { return *ios_; }
    /// The hosting page in use.
    HostPage& Page() { return *page_; }
    /// The publisher analytics in use.
    PublisherAnalytics& Analytics() { return *analytics_; }
    /// The device facts in use.
    DeviceInfo& Device() { return *device_; }
    /// The localisation tables and the current language.
    Localization& GetLocalization() { return localization_; }
    /// The queue of native messages waiting for the next frame.
    NativeMessages& Messages() { return messages_; }
    /// The active social platform.
    SocialSlot& Social() { return social_; }

    /// Puts a service in place of the one in use; answers the new one.
    template <class T>
    T& Use(std::unique_ptr<T> service) {
        T& ref = *service;
        Install(std::move(service));
        return ref;
    }
    /// Puts recording services in place of every device and OS service; answers them.
    PlatformRecorders UseRecorders();
    /// Sets where the device id is kept (the desktop device reads it on first use).
    void SetDeviceIdStore(std::unique_ptr<DeviceIdStore> store);

    /// Delivers every waiting native message now; answers how many reached an operation.
    int DeliverMessages();

private:
    void Install(std::unique_ptr<AlertService> s) { alerts_ = std::move(s); }
    void Install(std::unique_ptr<Haptics> s);
    void Install(std::unique_ptr<UrlLauncher> s) { urls_ = std::move(s); }
    void Install(std::unique_ptr<Clipboard> s) { clipboard_ = std::move(s); }
    void Install(std::unique_ptr<ScreenSleepControl> s) { screenSleep_ = std::move(s); }
    void Install(std::unique_ptr<AndroidBridge> s) { android_ = std::move(s); }
    void Install(std::unique_ptr<IosBridge> s) { ios_ = std::move(s); }
    void Install(std::unique_ptr<HostPage> s) { page_ = std::move(s); }
    void Install(std::unique_ptr<PublisherAnalytics> s) { analytics_ = std::move(s); }
    void Install(std::unique_ptr<DeviceInfo> s) { device_ = std::move(s); }

    std::string Setting(const char* key, const std::string& environment) const;
    void MakeDesktopDevice();
    void ShowSavingOff();

    NativeMessages messages_;
    Localization localization_;
    SocialSlot social_;
    std::unique_ptr<DeviceIdStore> idStore_;
    std::unique_ptr<AlertService> alerts_;
    std::unique_ptr<Haptics> haptics_;
    DesktopHaptics* desktopHaptics_ = nullptr;
    std::unique_ptr<UrlLauncher> urls_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<ScreenSleepControl> screenSleep_;
    std::unique_ptr<AndroidBridge> android_;
    std::unique_ptr<IosBridge> ios_;
    std::unique_ptr<HostPage> page_;
    std::unique_ptr<PublisherAnalytics> analytics_;
    std::unique_ptr<DeviceInfo> device_;
    std::optional<NativeMessageFeed> feed_;
    double nextFeedPoll_ = 0;
    bool savingChecked_ = false;
    const EngineConfig* config_ = nullptr;
    std::string languageSetting_;
    std::string appIdentifier_;
};

}  // namespace rf
