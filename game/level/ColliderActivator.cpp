/*
 * Switches on the listed objects, in order, when a collider with the required tag enters, then by
 * default destroys its own object.
 */
#include "game/level/ColliderActivator.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/level/ActivateWithMessage.h"

namespace ringfall {

void ColliderActivator::Awake() {
    // Once detached, the zone no longer goes away with its former parent.
    GetTransform().SetParent(nullptr, true);
}

void ColliderActivator::OnTriggerEnter(rf::Collider& other) {
    if (!other.GetGameObject().CompareTag(onTriggerTag)) return;
    for (const auto& object : activateObjects) ActivateWithMessage(object, activateObjectMessage);
    // With the flag off, the zone stays and fires again at each matching entry.
    if (destroyOnFinished) rf::Destroy(&GetGameObject());
}

RF_COMPONENT(ColliderActivator) {
    t.Field("activateObjects", &ColliderActivator::activateObjects);
    t.Field("destroyOnFinished", &ColliderActivator::destroyOnFinished);
    t.Field("onTriggerTag", &ColliderActivator::onTriggerTag);
    t.Field("activateObjectMessage", &ColliderActivator::activateObjectMessage);
}

}  // namespace ringfall
