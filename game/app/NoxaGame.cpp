/*
 * Keeps one persistent pause controller per run and switches the game between paused and running.
 * The first component to wake claims the slot in RunState, and a later one removes itself there.
 * Pause and resume mirror each other: screen sleep, flag, time scale and then the event, so
 * listeners find the new state already in force.
 */
#include "game/app/NoxaGame.h"

#include "engine/platform/PlatformSystem.h"
#include "game/common/RunState.h"

RF_ENUM_NAMES(ringfall::SleepTimeoutMode, {"Never", 0}, {"System", 1});

namespace ringfall {

namespace {
struct GameState {
    rf::Ref<NoxaGame> instance;
};
}  // namespace

NoxaGame* NoxaGame::Instance() {
    return RunState::Of<GameState>().instance.Get();
}

void NoxaGame::Awake() {
    auto& state = RunState::Of<GameState>();
    if (state.instance && state.instance.Get() != this) {
        rf::Destroy(this);
        return;
    }
    state.instance = rf::Ref<NoxaGame>(this);
    rf::DontDestroyOnLoad(GetGameObject());
}

void NoxaGame::Start() {
    if (Instance() == this) ResumeGame();
}

void NoxaGame::OnDestroy() {
    auto& state = RunState::Of<GameState>();
    // A duplicate removed in Awake also comes through here, so the slot is emptied only by its
    // owner.
    if (state.instance.Get() == this) state.instance.Reset();
}

void NoxaGame::PauseGame() {
    if (paused_) return;
    rf::PlatformSystem::Get().GetScreenSleep().Set(rf::ScreenSleep::SystemSetting);
    paused_ = true;
    rf::Time::SetScale(0.f);
    onPaused.Invoke();
}

void NoxaGame::ResumeGame() {
    if (!paused_) return;
    rf::PlatformSystem::Get().GetScreenSleep().Set(sleepTimeout == SleepTimeoutMode::Never
                                                       ? rf::ScreenSleep::Never
                                                       : rf::ScreenSleep::SystemSetting);
    paused_ = false;
    rf::Time::SetScale(1.f);
    onResumed.Invoke();
}

RF_COMPONENT(NoxaGame) {
    t.Field("sleepTimeout", &NoxaGame::sleepTimeout);
    t.Method("PauseGame", &NoxaGame::PauseGame);
    t.Method("ResumeGame", &NoxaGame::ResumeGame);
}

}  // namespace ringfall
