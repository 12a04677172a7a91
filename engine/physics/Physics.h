#pragma once
// The physics facade for game code: gravity, ray queries and the trigger setting of queries.

#include <glm/vec3.hpp>

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace rf {

class Collider;
class Rigidbody;
class Transform;

/// Every layer but "Ignore Raycast" (layer 2): the default mask of ray queries.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

/// One collider a ray met. Pointers are valid in the frame of the query.
struct RaycastHit {
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< the collider's rigid body, or nullptr
    Transform* transform = nullptr;  ///< the collider's transform
    glm::vec3 point{0.0f};           ///< where the ray met it
    glm::vec3 normal{0.0f};          ///< its surface normal there
    float distance = 0.0f;           ///< from the ray's origin
};

/// Static access to the running engine's physics. Queries see colliders as they stood at the
/// last physics step. Without a running engine, queries hit nothing and settings do nothing.
class Physics {
public:
    /// World gravity in units per second squared (default (0, -9.81, 0)).
    static glm::vec3 Gravity();
    /// Sets world gravity for every rigid body of every scene.
    static void SetGravity(glm::vec3 gravity);
    /// Whether queries hit triggers unless a call says otherwise (true by default).
    static bool QueriesHitTriggers();
    /// Sets whether queries hit triggers unless a call says otherwise.
    static void SetQueriesHitTriggers(bool hit);

    /// The nearest collider along a ray within maxDistance on the mask's layers. A collider the
    /// ray starts inside of is not hit.
    static std::optional<RaycastHit> Raycast(
        glm::vec3 origin, glm::vec3 direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider along the ray, once each, sorted nearest first.
    static std::vector<RaycastHit> RaycastAll(
        glm::vec3 origin, glm::vec3 direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace rf
