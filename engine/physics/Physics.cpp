/*
 * Forwards each static call to the running PhysicsSystem, looked up anew through
 * PhysicsSystem::Current(), so no pointer to it is held between calls. With no system running,
 * getters return fixed defaults, setters drop the value and ray queries come back empty.
 */
#include "engine/physics/Physics.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace rf {

glm::vec3 Physics::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->World().GetGravity() : kDefaultGravity;
}

// A vector the world refuses with std::invalid_argument is logged here, so that exception does not
// reach game code and the old gravity stays in force. A value set while no system runs is not kept
// for later.
void Physics::SetGravity(glm::vec3 gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        try {
            s->World().SetGravity(gravity);
        } catch (const std::invalid_argument& e) {
            Log::Error("Gravity is left as it was: {0}", e.what());
        }
    }
}

bool Physics::QueriesHitTriggers() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->World().QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->World().SetQueriesHitTriggers(hit);
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

}  // namespace rf
