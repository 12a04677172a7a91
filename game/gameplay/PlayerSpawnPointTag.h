#pragma once
// A scene marker of where a player, the main one or an AI, starts.

#include "engine/core/Component.h"

namespace ringfall {

/// Who a spawn point is for.
enum class PlayerType { MainPlayer = 0, AI = 1 };
namespace PlayerTypeExtensions {
inline bool IsMainPlayer(PlayerType t) {
    return t == PlayerType::MainPlayer;
}
inline bool IsAI(PlayerType t) {
    return t == PlayerType::AI;
}
}  // namespace PlayerTypeExtensions

/// A scene marker of a player spawn point.
class PlayerSpawnPointTag : public rf::Component {
public:
    PlayerType playerType = PlayerType::AI;
};

}  // namespace ringfall
