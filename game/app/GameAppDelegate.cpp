/*
 * Starts the game's services when the app awakes, and adds the extra work of a first launch and of
 * the main scene's arrival. The service steps run one after another through a guard, while the
 * first-launch audio is put off by a delay and the login component is added only once the main
 * scene is loaded.
 */
#include "game/app/GameAppDelegate.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/app/BuildInfo.h"
#include "game/audiofx/AnalyticsCenter.h"
#include "game/audiofx/AudioManager.h"
#include "game/common/DelayInvoke.h"
#include "game/gameplay/PlayerAssetsCenter.h"
#include "game/native/messages/IOSStoreKit.h"
#include "game/native/messages/UNotificationCenter.h"
#include "game/native/sdk/NoxaBaseSDK.h"
#include "game/native/sdk/NoxaBaseSDKAutoQuickLogin.h"
#include "game/share/RateShareHelper.h"
#include "game/social/SocialPlatformCenter.h"

namespace ringfall {

RF_COMPONENT(GameAppDelegate) {
    t.Base<NoxaGameDelegate>();
    t.Field("enableNoxaBaseSDK", &GameAppDelegate::enableNoxaBaseSDK);
}

void GameAppDelegate::OnAppAwake() {
    // Each step is guarded: a service that fails to start is logged and the rest still start,
    // in this order.
    const auto step = [](const char* name, const std::function<void()>& fn) {
        rf::RunGuarded(name, fn);
    };
    step("Screen",
         [] { rf::Log::Info(kScreenLogText, rf::Screen::Width(), rf::Screen::Height()); });
    step("AudioManager.Init", [] { AudioManager::Init(); });
    step("UNotificationCenter.Init", [] { UNotificationCenter::Init(); });
    step("UNotificationCenter.AddUMessageReceiver",
         [] { UNotificationCenter::AddUMessageReceiver<IOSStoreKitUMessageReceiver>(); });
    // The app id is fetched inside the step, so a failure while reading the build information is
    // caught by the same guard.
    step("RateShareHelper.Init", [] { RateShareHelper::Init(AppInfo::GetAppId()); });
    step("PlayerAssetsCenter.Init", [] { PlayerAssetsCenter::Init(); });
    step("SocialPlatformCenter.Init", [] { SocialPlatformCenter::Init(); });
    // Comes after Init, but is attempted even if that step failed, since each guard covers its own
    // step alone.
    step("SocialPlatformCenter.SignIn", [] { SocialPlatformCenter::SignIn(); });
    // With the flag off, neither the SDK start nor the quick login is attempted here.
    if (enableNoxaBaseSDK) {
        step("NoxaBaseSDK.StartSDK", [] { NoxaBaseSDK::Instance().StartSDK(); });
        step("TryQuickLoginNoxaBaseSDK",
             [] { NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK(); });
    }
}

// Only the audio waits for the delay; the analytics event and the log line below do not. The
// delayed function captures nothing, so it uses no state of the delegate.
void GameAppDelegate::OnFirstLaunch() {
    // Hosted by the persistent delegate, so the main game scene's load does not cancel it.
    DelayInvoke::Run(rf::Ref<rf::Component>(this), kFirstLaunchAudioDelay, [] {
        AudioManager::EnableAllAudioEffects();
        rf::Log::Info(kAudioOnLogText);
    });
    AnalyticsCenter::LogEvent(kFirstLaunchEvent);
    rf::Log::Info(kFirstLaunchLogText);
}

void GameAppDelegate::OnMainGameSceneLoaded() {
    auto& login = GetGameObject().AddComponent<NoxaBaseSDKAutoQuickLogin>();
    // Set after the component is made, so code that runs inside AddComponent still sees the
    // default value.
    login.quickLoginEnabled = true;
}

}  // namespace ringfall
