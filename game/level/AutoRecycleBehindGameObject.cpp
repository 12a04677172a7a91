/*
 * Compares the object's position with a reference on every update and deactivates the object once
 * it trails too far on a chosen axis.
 */
#include "game/level/AutoRecycleBehindGameObject.h"

#include "engine/core/Core.h"

namespace ringfall {

void AutoRecycleBehindGameObject::Update() {
    rf::Transform* reference = theObject.Get();
    if (!reference) return;
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 ref = reference->Position();
    const bool axes[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        // With the reference at 50 and a distance of 10, the object stays at 40 and goes at 39.9.
        // One axis is enough.
        if (axes[a] && own[a] < ref[a] - behindDistance[a]) {
            GetGameObject().SetActive(false);
            return;
        }
    }
}

RF_COMPONENT(AutoRecycleBehindGameObject) {
    t.Field("x", &AutoRecycleBehindGameObject::x);
    t.Field("y", &AutoRecycleBehindGameObject::y);
    t.Field("z", &AutoRecycleBehindGameObject::z);
    t.Field("behindDistance", &AutoRecycleBehindGameObject::behindDistance);
    t.Field("theObject", &AutoRecycleBehindGameObject::theObject);
}

}  // namespace ringfall
