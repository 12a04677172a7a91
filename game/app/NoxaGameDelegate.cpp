/*
 * Runs start-up for one delegate that outlives scene loads and guards each hook, so a throwing
 * hook is logged instead of stopping the launch. Awake claims the slot and counts the launch;
 * Start depends on that count to recognise the first launch, then updates the statistics. The
 * main-game hook is reached through a message by name, which Start sends itself when the run did
 * not begin in the entry scene.
 */
#include "game/app/NoxaGameDelegate.h"

#include "game/app/AppEntry.h"
#include "game/common/LaunchStats.h"
#include "game/common/RunState.h"

namespace ringfall {

namespace {
struct DelegateState {
    rf::Ref<NoxaGameDelegate> instance;
};
}  // namespace

// Lets the registration below take the address of the private method; the struct is a friend of
// the delegate.
struct NoxaGameDelegateAccess {
    static constexpr auto mainGameSceneStarted = &NoxaGameDelegate::MainGameSceneStarted;
};

void NoxaGameDelegate::PreInstantiateEntry::Describe(rf::RecordBuilder<PreInstantiateEntry>& r) {
    r.Field("enabled", &PreInstantiateEntry::enabled);
    r.Field("prefab", &PreInstantiateEntry::prefab);
    r.Field("resPath", &PreInstantiateEntry::resPath);
    r.Field("delay", &PreInstantiateEntry::delay);
}

NoxaGameDelegate* NoxaGameDelegate::Instance() {
    return RunState::Of<DelegateState>().instance.Get();
}

void NoxaGameDelegate::Awake() {
    auto& state = RunState::Of<DelegateState>();
    if (state.instance && state.instance.Get() != this) {
        // Leaving here keeps a duplicate from counting the launch a second time or copying the
        // loading screen again.
        rf::Destroy(&GetGameObject());
        return;
    }
    state.instance = rf::Ref<NoxaGameDelegate>(this);
    if (AppEntry::StartByAppEntryScene() && loadingScreen) rf::Instantiate(*loadingScreen);
    LaunchStats::CountLaunch();
    // A hook that throws is logged and start-up goes on, so the delegate still persists.
    rf::RunGuarded("OnAppAwake", [this] { OnAppAwake(); });
    rf::DontDestroyOnLoad(GetGameObject());
}

void NoxaGameDelegate::Start() {
    if (Instance() != this) return;
    if (LaunchStats::GetLaunchTimes() == 1) {
        LaunchStats::InitFirstLaunch(rf::DateTime::Now());
        rf::RunGuarded("OnFirstLaunch", [this] { OnFirstLaunch(); });
    }
    LaunchStats::UpdateLaunchDays(rf::DateTime::Now());
    LaunchStats::SetLastLaunchDateTime(rf::DateTime::Now());
    rf::RunGuarded("OnAppStart", [this] { OnAppStart(); });
    if (!AppEntry::StartByAppEntryScene()) GetGameObject().SendMessage(kMainGameSceneStarted);
}

void NoxaGameDelegate::OnDestroy() {
    auto& state = RunState::Of<DelegateState>();
    if (state.instance.Get() == this) state.instance.Reset();
}

void NoxaGameDelegate::MainGameSceneStarted() {
    if (mainGameStarted_) return;
    // Set before the hook runs, so a repeated message does nothing even if the hook throws or
    // sends it again.
    mainGameStarted_ = true;
    rf::RunGuarded("OnMainGameSceneLoaded", [this] { OnMainGameSceneLoaded(); });
}

RF_COMPONENT(NoxaGameDelegate) {
    t.Field("iOSLaunchScreenLogo", &NoxaGameDelegate::iOSLaunchScreenLogo);
    t.Field("loadingScreen", &NoxaGameDelegate::loadingScreen);
    t.Field("mainGameStartSceneName", &NoxaGameDelegate::mainGameStartSceneName);
    t.Field("preloadEntires", &NoxaGameDelegate::preloadEntires);
    t.Field("requestIDFA", &NoxaGameDelegate::requestIDFA);
    t.Method(NoxaGameDelegate::kMainGameSceneStarted, NoxaGameDelegateAccess::mainGameSceneStarted);
}

}  // namespace ringfall
