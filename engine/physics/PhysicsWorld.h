#pragma once
// A rigid-body world: bodies made of shapes, fixed steps, touching pairs and ray queries.

#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rf {

/// Default gravity of a new world, in units per second squared.
inline constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

/// A world of rigid bodies stepped by the caller. Every call with a stale or unset id throws
/// std::invalid_argument; bad geometry throws std::invalid_argument naming the fault.
///
/// Pairs considered: any pair with a dynamic body; a pair of a kinematic body with anything when
/// one of the two shapes is a trigger. Two bodies without motion of their own never meet. A
/// static body that is moved with MoveBody becomes kinematic for the solver (it carries its
/// velocity into contacts) but keeps the static rules for pairs.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Makes a body; it has no shapes yet.
    BodyId CreateBody(const BodyDef& def);
    /// Destroys a body and its shapes; their pairs end without exit events.
    void DestroyBody(BodyId body);
    /// True while the id names a live body.
    bool IsValid(BodyId body) const;

    /// Attaches a shape to a body.
    ShapeId AddShape(BodyId body, const ShapeDef& def);
    /// Detaches and destroys a shape; its pairs end without exit events.
    void RemoveShape(ShapeId shape);
    /// True while the id names a live shape.
    bool IsValid(ShapeId shape) const;
    /// The body a shape belongs to.
    BodyId BodyOf(ShapeId shape) const;
    /// The user data given to the shape.
    void* ShapeUserData(ShapeId shape) const;
    /// Sets the user data of a shape.
    void SetShapeUserData(ShapeId shape, void* userData);
    /// Turns a shape on or off; an off shape touches nothing and queries skip it. Its pairs end
    /// without exit events.
    void SetShapeEnabled(ShapeId shape, bool enabled);
    /// True when the shape is on.
    bool IsShapeEnabled(ShapeId shape) const;
    /// Makes a shape a trigger (touches without response) or solid; its pairs start afresh.
    void SetShapeTrigger(ShapeId shape, bool isTrigger);
    /// True when the shape is a trigger.
    bool IsShapeTrigger(ShapeId shape) const;
    /// Sets the layer (0..31) a shape is matched on by query masks.
    void SetShapeLayer(ShapeId shape, uint32_t layer);
    /// Replaces a shape's geometry and scale.
    void SetShapeGeometry(ShapeId shape, const ShapeGeometry& geometry, glm::vec3 scale);
    /// Places a shape in its body's frame.
    void SetShapeLocalPose(ShapeId shape, glm::vec3 position, glm::quat rotation);
    /// The shapes of a body, in the order they were added.
    std::vector<ShapeId> ShapesOf(BodyId body) const;

    /// How the body moves.
    BodyType GetBodyType(BodyId body) const;
    /// Changes how the body moves; a dynamic body keeps its velocity only while it stays dynamic.
    void SetBodyType(BodyId body, BodyType type);
    /// The user data given to the body.
    void* BodyUserData(BodyId body) const;
    /// World position of the body.
    glm::vec3 GetPosition(BodyId body) const;
    /// World rotation of the body.
    glm::quat GetRotation(BodyId body) const;
    /// Puts the body at a pose at once, imparting no velocity and cancelling a pending move.
    void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    /// Moves the body to a pose in the next step. Kinematic and static bodies travel there with
    /// the velocity that takes (pushing what they meet); a dynamic body is put there at the start
    /// of the step and keeps its velocity. Frozen axes do not stop such a move.
    void MoveBody(BodyId body, glm::vec3 position, glm::quat rotation);
    /// Moves only the position in the next step, keeping the rotation (or a pending one).
    void MoveBodyPosition(BodyId body, glm::vec3 position);
    /// Moves only the rotation in the next step, keeping the position (or a pending one).
    void MoveBodyRotation(BodyId body, glm::quat rotation);

    /// Linear velocity (for kinematic bodies: the one their last move implied).
    glm::vec3 GetVelocity(BodyId body) const;
    /// Sets the linear velocity of a dynamic body; frozen axes stay at zero. No effect otherwise.
    void SetVelocity(BodyId body, glm::vec3 velocity);
    /// Angular velocity in radians per second.
    glm::vec3 GetAngularVelocity(BodyId body) const;
    /// Sets the angular velocity of a dynamic body; frozen axes stay at zero. No effect otherwise.
    void SetAngularVelocity(BodyId body, glm::vec3 velocity);
    /// Mass used while the body is dynamic.
    float GetMass(BodyId body) const;
    /// Sets the mass (values at or below zero are raised to a small positive mass).
    void SetMass(BodyId body, float mass);
    /// True when world gravity pulls the body.
    bool GetUseGravity(BodyId body) const;
    /// Turns world gravity on or off for the body.
    void SetUseGravity(BodyId body, bool useGravity);
    /// The frozen axes of the body.
    BodyConstraints GetConstraints(BodyId body) const;
    /// Freezes exactly the axes named; velocity along newly frozen axes is dropped.
    void SetConstraints(BodyId body, BodyConstraints constraints);
    /// Sets linear and angular damping (each 0..1 per second).
    void SetDamping(BodyId body, float linear, float angular);
    /// True when the body is asleep (at rest, not simulated until woken).
    bool IsSleeping(BodyId body) const;
    /// Wakes the body.
    void WakeUp(BodyId body);

    /// World gravity.
    glm::vec3 GetGravity() const;
    /// Sets world gravity for every body that uses it, waking them.
    void SetGravity(glm::vec3 gravity);

    /// Advances the world by dt seconds in one step, then gathers the step's contact events.
    void Step(float dt);
    /// The events of the last step, valid until the next step: for every pair that touches now
    /// or touched before, one event (enter, stay or exit), ordered by pair.
    std::span<const ContactEvent> Events() const;

    /// Whether queries report triggers when a call says UseGlobal (true by default).
    bool QueriesHitTriggers() const;
    /// Sets whether queries report triggers when a call says UseGlobal.
    void SetQueriesHitTriggers(bool hit);

    /// The nearest shape along a ray within maxDistance, on a layer of the mask. A ray that starts
    /// inside a convex shape does not report that shape.
    std::optional<ShapeHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    /// Every shape along a ray within maxDistance, once each at its nearest hit, sorted by
    /// distance (nearest first).
    std::vector<ShapeHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    /// Number of live bodies.
    size_t BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf
