/*
 * Keeps one static reference to the controller that woke last, and turns each state set into an
 * event with the old and the new state.
 */
#include "game/gameplay/GameController.h"

#include "engine/core/Core.h"

namespace ringfall {

namespace {
rf::Ref<GameController>& ControllerRef() {
    static rf::Ref<GameController> instance;
    return instance;
}
}  // namespace

GameController* GameController::Instance() {
    return ControllerRef().Get();
}

void GameController::Awake() {
    // Set before the state event goes out, so a listener that calls Instance() already gets this
    // controller.
    ControllerRef() = rf::Ref<GameController>(this);
    SetGameState(GameState::Inited);
}

void GameController::OnDestroy() {
    // A newer controller may hold the reference by now, and destroying an older one must leave it
    // alone.
    if (ControllerRef().Get() == this) ControllerRef().Reset();
}

void GameController::SetGameState(GameState state) {
    GameState old = state_;
    state_ = state;
    onGameStateChanged.Invoke(*this, old, state);
}

void GameController::SetPlayerReady() {
    onPlayerReady.Invoke(*this, player.Get());
}

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::GameState, {"Inited", 0}, {"PrepareThings", 1}, {"Gaming", 2},
              {"Paused", 3}, {"Over", 4});

namespace ringfall {
RF_COMPONENT(GameController) {
    t.Field("player", &GameController::player);
}
}  // namespace ringfall
