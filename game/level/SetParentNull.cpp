/*
 * Clears its object's parent in Awake, or leaves that to Start when runOnStart is set.
 */
#include "game/level/SetParentNull.h"

#include "engine/core/Core.h"

namespace ringfall {

void SetParentNull::Awake() {
    if (!runOnStart) GetTransform().SetParent(nullptr, true);
}

void SetParentNull::Start() {
    if (runOnStart) GetTransform().SetParent(nullptr, true);
}

RF_COMPONENT(SetParentNull) {
    t.Field("runOnStart", &SetParentNull::runOnStart);
}

}  // namespace ringfall
