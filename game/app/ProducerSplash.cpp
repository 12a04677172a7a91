/*
 * Shows the splash overlay once per run: the first Awake sets the flag in RunState and schedules
 * its own removal after splashTime, while a later overlay finds the flag set and destroys itself
 * at once.
 */
#include "game/app/ProducerSplash.h"

#include "game/common/DelayInvoke.h"
#include "game/common/RunState.h"

namespace ringfall {

namespace {
struct SplashState {
    bool shown = false;
};
}  // namespace

bool ProducerSplash::Shown() {
    return RunState::Of<SplashState>().shown;
}

void ProducerSplash::DestroySelf() {
    rf::Destroy(&GetGameObject());
}

void ProducerSplash::Awake() {
    auto& state = RunState::Of<SplashState>();
    if (state.shown) {
        DestroySelf();
        return;
    }
    state.shown = true;
    DelayInvoke::Run(rf::Ref<rf::Component>(this), splashTime, [this] { DestroySelf(); });
}

RF_COMPONENT(ProducerSplash) {
    t.Field("splashTime", &ProducerSplash::splashTime);
    t.Method("DestroySelf", &ProducerSplash::DestroySelf);
}

}  // namespace ringfall
