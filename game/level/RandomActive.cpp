/*
 * Draws once on creation; a failed draw destroys the whole object, not just this component.
 */
#include "game/level/RandomActive.h"

#include "engine/core/Core.h"
#include "game/common/RandomExtensions.h"

namespace ringfall {

void RandomActive::Awake() {
    if (!RandomExtensions::Chance(randomActive)) rf::Destroy(&GetGameObject());
}

RF_COMPONENT(RandomActive) {
    t.Field("randomActive", &RandomActive::randomActive);
}

}  // namespace ringfall
