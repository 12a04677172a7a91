#pragma once
// The player a game controller holds.

#include "engine/core/Component.h"

namespace ringfall {

/// Empty base of the controller's player.
class PlayerBase : public rf::Component {};

}  // namespace ringfall
