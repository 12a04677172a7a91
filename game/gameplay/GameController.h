#pragma once
// The framework's game controller: the game's state with its change event, and the player.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/PlayerBase.h"

namespace ringfall {

/// States of the framework's game controller ("Inited" spelt so because callers rely on it).
enum class GameState { Inited = 0, PrepareThings = 1, Gaming = 2, Paused = 3, Over = 4 };

/// The framework's game controller: a state with a change event, and a player.
class GameController : public rf::Component {
public:
    rf::Ref<PlayerBase> player;

    /// The newest controller, or nullptr.
    static GameController* Instance();
    /// (controller, old state, new state); raised on every set, even to the same state.
    rf::Event<GameController&, GameState, GameState> onGameStateChanged;
    /// (controller, player).
    rf::Event<GameController&, PlayerBase*> onPlayerReady;

    void SetGameState(GameState state);
    GameState State() const { return state_; }
    bool IsGaming() const { return state_ == GameState::Gaming; }
    void Prepare() { SetGameState(GameState::PrepareThings); }
    void StartGame() { SetGameState(GameState::Gaming); }
    void GameOver() { SetGameState(GameState::Over); }
    /// Takes the player ("Regist" spelt so because callers rely on it).
    void RegistPlayer(PlayerBase* p) { player = rf::Ref<PlayerBase>(p); }
    void SetPlayerReady();

    void Awake() override;
    void OnDestroy() override;

private:
    GameState state_ = GameState::Inited;
};

}  // namespace ringfall
