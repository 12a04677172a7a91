#pragma once
// Rigid bodies: objects moved by the physics world, or along paths the game sets (kinematic).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace rf {

struct BodyOwner;
class PhysicsSystem;

/// Makes its object a body of the physics world: its colliders, and those of its descendants
/// without a rigid body of their own, move with it. Fields are read at every physics step; the
/// setters apply at once.
class Rigidbody final : public Component {
public:
    /// Mass while not kinematic.
    float mass = 1.0f;
    /// Linear damping, 0..1 per second.
    float drag = 0.0f;
    /// Angular damping, 0..1 per second.
    float angularDrag = 0.05f;
    /// World gravity pulls the body.
    bool useGravity = true;
    /// Moved only by MovePosition, MoveRotation and its transform; pushes what it meets.
    bool isKinematic = false;
    /// Frozen axes (world axes). A frozen axis still follows MovePosition and transform writes.
    BodyConstraints constraints = BodyConstraints::None;

    /// Linear velocity in units per second.
    glm::vec3 Velocity() const;
    /// Sets the linear velocity; no effect while kinematic. Frozen axes stay at zero.
    void SetVelocity(glm::vec3 velocity);
    /// Angular velocity in radians per second.
    glm::vec3 AngularVelocity() const;
    /// Sets the angular velocity; no effect while kinematic. Frozen axes stay at zero.
    void SetAngularVelocity(glm::vec3 velocity);

    /// The frozen axes.
    BodyConstraints Constraints() const { return constraints; }
    /// Freezes exactly these axes.
    void SetConstraints(BodyConstraints bits);
    /// Freezes these axes too, keeping the others as they are.
    void AddConstraints(BodyConstraints bits) { SetConstraints(constraints | bits); }
    /// Frees these axes, keeping the others as they are.
    void RemoveConstraints(BodyConstraints bits) { SetConstraints(constraints & ~bits); }

    /// Sets the kinematic flag; becoming kinematic stops the body.
    void SetIsKinematic(bool kinematic);
    /// Turns gravity on or off for this body.
    void SetUseGravity(bool use);
    /// Sets the mass (at or below zero is raised to a small positive mass).
    void SetMass(float newMass);

    /// Moves the body to a world position in the next physics step: a kinematic body travels
    /// there pushing what it meets; a dynamic one is put there keeping its velocity.
    void MovePosition(glm::vec3 position);
    /// Turns the body to a world rotation in the next physics step, as MovePosition does.
    void MoveRotation(glm::quat rotation);

    /// World position of the body as of the last step (its transform's when not simulated).
    glm::vec3 Position() const;
    /// World rotation of the body as of the last step.
    glm::quat Rotation() const;
    /// True when the body rests and is not simulated until something wakes it.
    bool IsSleeping() const;
    /// Wakes the body.
    void WakeUp();

    ~Rigidbody() override;
    /// Joins the physics world.
    void OnEnable() override;
    /// Leaves the physics world; its colliders become static.
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    BodyOwner* owner_ = nullptr;
    // What the world was last told, to notice field writes between steps.
    float appliedMass_ = 1.0f;
    float appliedDrag_ = 0.0f;
    float appliedAngularDrag_ = 0.05f;
    bool appliedGravity_ = true;
    bool appliedKinematic_ = false;
    BodyConstraints appliedConstraints_ = BodyConstraints::None;
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace rf

#include "engine/core/scene/Reflection.h"

namespace rf {

/// Constraints in scene files: a number, one name ("FreezePositionX", ..., "FreezeAll") or an
/// array of names and numbers that are combined.
template <>
struct FieldTraits<BodyConstraints> {
    static void Read(const Json& j, BodyConstraints& out, LoadContext& ctx);
    static Json Dump(BodyConstraints c, const FieldDumpContext&) { return int(c); }
};

}  // namespace rf
