/*
 * Ties the device and OS services to the engine's life. The constructor fills each service with
 * its desktop version; OnStartup reads the settings and then makes the id store and the device
 * anew, so a replacement for either has to be put in after it. Each frame OnFrameBegin lets the
 * alerts go first, then polls the feed into the message queue, then hands the queue's messages to
 * objects by name, so a feed line is delivered in the frame that reads it.
 */
#include "engine/platform/PlatformSystem.h"

#include "engine/core/Ascii.h"
#include "engine/core/FileChecks.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/Assets.h"
#include "engine/storage/StorageSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rf {

RF_ENGINE_SYSTEM(PlatformSystem);

// The alerts get a function that looks up the window when called, so no window has to exist yet.
PlatformSystem::PlatformSystem()
    : idStore_(std::make_unique<MemoryDeviceIdStore>()),
      alerts_(std::make_unique<DesktopAlerts>([] { return SDL_GL_GetCurrentWindow(); })),
      urls_(std::make_unique<DesktopUrlLauncher>()),
      clipboard_(std::make_unique<DesktopClipboard>()),
      screenSleep_(std::make_unique<DesktopScreenSleep>()),
      android_(std::make_unique<DesktopAndroidBridge>()),
      ios_(std::make_unique<DesktopIosBridge>()),
      page_(std::make_unique<DesktopHostPage>()),
      analytics_(std::make_unique<DesktopPublisherAnalytics>()) {
    auto haptics = std::make_unique<DesktopHaptics>();
    // haptics_ owns the object; this second pointer keeps the desktop type, which OnEvent needs.
    desktopHaptics_ = haptics.get();
    haptics_ = std::move(haptics);
    // Needs idStore_, which the initialiser list has made; both settings are still empty at this
    // point.
    MakeDesktopDevice();
}

PlatformSystem::~PlatformSystem() = default;

PlatformSystem& PlatformSystem::Get() {
    PlatformSystem* system = TryGet();
    if (system == nullptr) throw std::runtime_error("no engine with a platform system is running");
    return *system;
}

PlatformSystem* PlatformSystem::TryGet() {
    Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->GetSystem<PlatformSystem>() : nullptr;
}

// An option in the engine's configuration wins even when its value is empty, which hides the
// environment variable. An unset variable reads as an empty string.
std::string PlatformSystem::Setting(const char* key, const std::string& environment) const {
    if (config_ != nullptr) {
        auto it = config_->options.find(key);
        if (it != config_->options.end()) return it->second;
    }
    const char* value = std::getenv(environment.c_str());
    return value != nullptr ? std::string(value) : std::string();
}

void PlatformSystem::MakeDesktopDevice() {
    // The device is built from these three, so this has to run again when the id store or a
    // setting changes.
    device_ = std::make_unique<DesktopDevice>(*idStore_, languageSetting_, appIdentifier_);
}

namespace {
// "Unknown" is a language of its own, which a test may ask for.
bool NamesUnknownLanguage(std::string_view value) {
    return AsciiEqualsNoCase(value, LanguageName(SystemLanguage::Unknown));
}
}  // namespace

std::string PlatformSystem::CheckSetting(const std::string& key, const std::string& value) const {
    if (value.empty()) return {};  // as if not given: the default
    // Unknown is the answer both for a value that names no language and for the name "Unknown"
    // itself; the second test lets the latter through.
    if (key == kLanguageSetting && LanguageFromSetting(value) == SystemLanguage::Unknown &&
        !NamesUnknownLanguage(value))
        return "no known language (a name such as French, or a locale such as fr_FR)";
    if (key == kFeedSetting) {
        if (std::string why = WhyNotReadableFile(value); !why.empty())
            return "the feed file cannot be followed: " + why;
    }
    if (key == kAppIdentifierSetting && !IsPackageName(value))
        return "not a package name (such as com.example.game)";
    if (key == kAlertAnswersSetting && !DesktopAlerts::ParseScriptedAnswers(value))
        return "not a list of button indexes (such as 1,0)";
    return {};
}

void PlatformSystem::OnStartup(Engine& engine) {
    // Has to come before the first call of Setting, which otherwise sees only the environment. The
    // pointer is kept, so the configuration must outlive its use here.
    config_ = &engine.Config();
    languageSetting_ = Setting(kLanguageSetting, Game().environmentPrefix + "_LANGUAGE");
    appIdentifier_ = Setting(kAppIdentifierSetting, Game().environmentPrefix + "_APP_IDENTIFIER");
    // It ends up inside store links, so only a package name is taken.
    if (!appIdentifier_.empty() && !IsPackageName(appIdentifier_)) {
        Log::Warning("Setting {0} is not a package name; {1} is used", kAppIdentifierSetting,
                     Game().appIdentifier);
        appIdentifier_.clear();
    }
    // The device from the constructor was built on the store replaced here, so a new device has to
    // follow at once.
    idStore_ = std::make_unique<PrefsDeviceIdStore>();
    MakeDesktopDevice();
    // A controller opened before the engine started counts from the first frame.
    if (desktopHaptics_ != nullptr) {
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        desktopHaptics_->OnEvent(added);
    }

    localization_.LoadFolder(std::filesystem::path(Assets::Root()) / Localization::kFolder);
    // Asks the device made above, so the language setting is already taken into account.
    localization_.ChooseLanguage(device_->Language());

    std::string answers =
        Setting(kAlertAnswersSetting, Game().environmentPrefix + "_ALERT_ANSWERS");
    if (!answers.empty()) {
        // Only the desktop alerts can take scripted answers; with another service in place the
        // setting is ignored with the same warning as a malformed list.
        auto* desktop = dynamic_cast<DesktopAlerts*>(alerts_.get());
        if (desktop == nullptr || !desktop->SetScriptedAnswers(answers))
            Log::Warning("Setting {0} is not a list of button indexes; it is ignored",
                         kAlertAnswersSetting);
    }

    std::string feed = Setting(kFeedSetting, Game().environmentPrefix + "_NATIVE_MESSAGES");
    if (!feed.empty()) {
        feed_.emplace(feed);
        Log::Info("Native messages: following {0}", feed);
    }
}

void PlatformSystem::OnShutdown() {
    feed_.reset();
    social_.Activate(nullptr);
}

void PlatformSystem::OnEvent(const SDL_Event& event) {
    // Null while haptics of another kind are installed; events are then not passed on.
    if (desktopHaptics_ != nullptr) desktopHaptics_->OnEvent(event);
}

void PlatformSystem::OnFrameBegin() {
    alerts_->BeginFrame();
    if (!savingChecked_) {
        // Set before the check, so the player is told at most once, even when the alert cannot be
        // shown.
        savingChecked_ = true;
        ShowSavingOff();
    }
    if (feed_ && Time::UnscaledNow() >= nextFeedPoll_) {
        // Counted from now and not from the time that was due, so a long frame causes no catch-up:
        // after a poll at 10.0, a frame at 11.0 polls once and sets 11.25.
        nextFeedPoll_ = Time::UnscaledNow() + kFeedPollSeconds;
        feed_->Poll(messages_);
    }
    // Runs on every frame, not just after a poll, because messages are also posted from elsewhere.
    DeliverMessages();
}

void PlatformSystem::ShowSavingOff() {
    Engine* engine = Engine::TryGet();
    StorageSystem* storage = engine != nullptr ? engine->GetSystem<StorageSystem>() : nullptr;
    if (storage == nullptr) return;
    const std::string& reason = storage->Store().SavingOffReason();
    // An empty reason means there is nothing to tell the player.
    if (reason.empty()) return;
    NativeCall shown = alerts_->Show(
        {Log::Format(kSavingOffTitle, Game().name), reason, {kSavingOffButton}}, nullptr);
    if (!shown.Ok()) Log::Warning("The alert that saving is off cannot be shown: {0}", shown.error);
}

void PlatformSystem::OnFatalError(const std::string& message) {
    alerts_->Show({Log::Format(kFatalTitle, Game().name), message, {kFatalButton}}, nullptr);
}

int PlatformSystem::DeliverMessages() {
    int delivered = 0;
    // The whole batch leaves the queue first, so a message posted by an operation during this loop
    // waits for the next delivery and cannot prolong this one.
    for (NativeMessage& message : messages_.TakeAll()) {
        // Looked up for each message in turn, so an earlier message may create or remove the
        // target of a later one.
        GameObject* target = GameObject::Find(message.object);
        if (target == nullptr) {
            Log::Warning("Native message for '{0}' dropped: no such active object", message.object);
            continue;
        }
        // Only the text is moved away; the object and method names are still needed for the
        // warning. 0 means that no operation took the message.
        if (target->SendMessage(message.method, Value(std::move(message.text))) == 0) {
            Log::Warning("Native message for '{0}' dropped: no operation {1}", message.object,
                         message.method);
            continue;
        }
        ++delivered;
    }
    return delivered;
}

void PlatformSystem::Install(std::unique_ptr<Haptics> s) {
    // The cast must come before the move, which leaves s empty. It gives null for haptics that are
    // not the desktop ones.
    desktopHaptics_ = dynamic_cast<DesktopHaptics*>(s.get());
    haptics_ = std::move(s);
}

void PlatformSystem::SetDeviceIdStore(std::unique_ptr<DeviceIdStore> store) {
    // Only a desktop device is rebuilt on the new store; one of another kind, such as a
    // FakeDevice, stays in place.
    bool desktop = dynamic_cast<DesktopDevice*>(device_.get()) != nullptr;
    idStore_ = std::move(store);
    if (desktop) MakeDesktopDevice();
}

PlatformRecorders PlatformSystem::UseRecorders() {
    // The iOS and page recorders get the queue that DeliverMessages empties. Each reference in the
    // answer is valid only until its service is replaced again.
    return PlatformRecorders{
        Use(std::make_unique<RecordingAlerts>()),
        Use(std::make_unique<RecordingHaptics>()),
        Use(std::make_unique<RecordingUrlLauncher>()),
        Use(std::make_unique<RecordingClipboard>()),
        Use(std::make_unique<RecordingScreenSleep>()),
        Use(std::make_unique<RecordingAndroidBridge>()),
        Use(std::make_unique<RecordingIosBridge>(messages_)),
        Use(std::make_unique<RecordingHostPage>(messages_)),
        Use(std::make_unique<RecordingPublisherAnalytics>()),
        Use(std::make_unique<FakeDevice>()),
    };
}

}  // namespace rf
