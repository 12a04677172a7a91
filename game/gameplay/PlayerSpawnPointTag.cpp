/*
 * Registers the spawn marker's field and its enum names, whose numbers match the enum.
 */
#include "game/gameplay/PlayerSpawnPointTag.h"

#include "engine/core/Core.h"

RF_ENUM_NAMES(ringfall::PlayerType, {"MainPlayer", 0}, {"AI", 1});

namespace ringfall {
RF_COMPONENT(PlayerSpawnPointTag) {
    t.Field("playerType", &PlayerSpawnPointTag::playerType);
}
}  // namespace ringfall
