#pragma once
// Value types of the physics world: ids, definitions of bodies and shapes, contacts and ray hits.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <variant>
#include <vector>

namespace rf {

/// Handle of a body in a PhysicsWorld; stale once the body is destroyed.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live body

    /// True when the id was ever issued (it may still be stale).
    bool IsSet() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

/// Handle of a shape attached to a body; stale once the shape or its body is destroyed.
struct ShapeId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live shape

    /// True when the id was ever issued (it may still be stale).
    bool IsSet() const { return generation != 0; }
    /// One number for the id, used to order and hash pairs.
    uint64_t Key() const { return (uint64_t(generation) << 32) | index; }
    friend bool operator==(const ShapeId&, const ShapeId&) = default;
};

/// How a body moves: not at all, along a path set by the game, or under forces and contacts.
enum class BodyType { Static, Kinematic, Dynamic };

/// Bits that freeze a body's motion along or about world axes.
enum class BodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 0x7u,
    FreezeRotation = 0x38u,
    FreezeAll = 0x3Fu,
};
/// Union of two constraint sets.
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(uint32_t(a) | uint32_t(b));
}
/// Intersection of two constraint sets.
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(uint32_t(a) & uint32_t(b));
}
/// Complement of a constraint set (within the defined bits).
constexpr BodyConstraints operator~(BodyConstraints a) {
    return BodyConstraints(~uint32_t(a) & uint32_t(BodyConstraints::FreezeAll));
}
/// True when every bit of `bits` is set in `set`.
constexpr bool HasAll(BodyConstraints set, BodyConstraints bits) {
    return (set & bits) == bits;
}

/// Box centred on the shape's origin.
struct BoxGeometry {
    glm::vec3 halfExtents{0.5f};
};
/// Sphere centred on the shape's origin.
struct SphereGeometry {
    float radius = 0.5f;
};
/// Capsule along one local axis; height counts both caps.
struct CapsuleGeometry {
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  ///< 0 = x, 1 = y, 2 = z
};
/// Convex hull of a point cloud.
struct ConvexHullGeometry {
    std::vector<glm::vec3> points;
};
/// Triangle mesh for static and kinematic bodies; on a dynamic body its convex hull is used.
struct TriangleMeshGeometry {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;  ///< three per triangle
};
/// Any of the shape geometries.
using ShapeGeometry = std::variant<BoxGeometry, SphereGeometry, CapsuleGeometry, ConvexHullGeometry,
                                   TriangleMeshGeometry>;

/// Everything that defines a shape on a body.
struct ShapeDef {
    ShapeGeometry geometry = BoxGeometry{};
    glm::vec3 position{0.0f};                    ///< offset in the body's frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< rotation in the body's frame
    glm::vec3 scale{1.0f};                       ///< scale applied to the geometry
    bool isTrigger = false;
    bool enabled = true;
    uint32_t layer = 0;  ///< 0..31, matched against query masks
    void* userData = nullptr;
};

/// Everything that defines a body when it is made.
struct BodyDef {
    BodyType type = BodyType::Static;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    bool useGravity = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  ///< radians per second
    BodyConstraints constraints = BodyConstraints::None;
    void* userData = nullptr;
};

/// Which step of a touching pair's life an event reports.
enum class ContactPhase { Enter, Stay, Exit };

/// One touching point of a pair.
struct ContactPoint {
    glm::vec3 point{0.0f};    ///< world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   ///< world direction from shape b towards shape a
    float separation = 0.0f;  ///< zero or negative (penetration)
};

/// A change or continuation of a touching pair, read after a step.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ShapeId a;  ///< the pair is ordered by id; a comes first
    ShapeId b;
    bool isTrigger = false;                ///< either shape is a trigger
    std::span<const ContactPoint> points;  ///< empty for exits and triggers
    glm::vec3 relativeVelocity{
        0.0f};  ///< velocity of a's body minus b's, before the step's response
};

/// Whether a query reports trigger shapes.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// All layers: the default mask of queries.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// One shape a ray met.
struct ShapeHit {
    ShapeId shape;
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    void* userData = nullptr;  ///< the shape's user data
};

}  // namespace rf
