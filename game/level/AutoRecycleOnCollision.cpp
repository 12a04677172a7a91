/*
 * Deactivates its object when a collision's object bears a listed tag; an empty list switches
 * nothing off.
 */
#include "game/level/AutoRecycleOnCollision.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace ringfall {

void AutoRecycleOnCollision::OnCollisionEnter(const rf::Collision& collision) {
    // A collision that carries no object has no tag to compare.
    if (!collision.gameObject) return;
    for (const std::string& tag : collisonTags)
        if (collision.gameObject->CompareTag(tag)) GetGameObject().SetActive(false);
}

RF_COMPONENT(AutoRecycleOnCollision) {
    t.Field("collisonTags", &AutoRecycleOnCollision::collisonTags);
}

}  // namespace ringfall
