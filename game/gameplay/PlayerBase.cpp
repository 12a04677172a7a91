/*
 * Registers the empty player base as a component without fields.
 */
#include "game/gameplay/PlayerBase.h"

#include "engine/core/Core.h"

namespace ringfall {
RF_COMPONENT(PlayerBase) {}
}  // namespace ringfall
