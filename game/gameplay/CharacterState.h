#pragma once
// The ball stack's state and its predicates.

#include <cstdint>

#include "engine/core/scene/Reflection.h"

namespace ringfall {

/// The state of the ball stack over one level ("Inited" spelt so because callers rely on it).
enum class CharacterState : int32_t {
    NotInited = 0,  ///< before the player's first frame
    Inited = 1,     ///< never entered
    Ready = 2,      ///< set up, waiting for the play button
    Playing = 3,    ///< falling down the tower under the user's control
    Win = 4,        ///< the finish was reached
    Dead = 5,       ///< out of balls, or landed on another colour
};

/// One predicate per state; everything that reads the state reads it through these.
namespace CharacterStateExtensions {
inline bool IsNotInited(CharacterState s) {
    return s == CharacterState::NotInited;
}
inline bool IsInited(CharacterState s) {
    return s == CharacterState::Inited;
}
inline bool IsReady(CharacterState s) {
    return s == CharacterState::Ready;
}
inline bool IsPlaying(CharacterState s) {
    return s == CharacterState::Playing;
}
inline bool IsWin(CharacterState s) {
    return s == CharacterState::Win;
}
inline bool IsDead(CharacterState s) {
    return s == CharacterState::Dead;
}
}  // namespace CharacterStateExtensions

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::CharacterState, {"NotInited", 0}, {"Inited", 1}, {"Ready", 2},
              {"Playing", 3}, {"Win", 4}, {"Dead", 5});
