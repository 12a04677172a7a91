#pragma once
// The engine's physics service: keeps the world in step with the objects, runs the fixed
// steps and delivers contacts to components.

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace rf {

class Collider;
class GameObject;
class Rigidbody;
class Component;
struct Collision;

/// A body of the world and the object whose pose it takes: a rigid body's object, or for static
/// colliders the parent they share (one body per parent, so a ring's segments are one body).
struct BodyOwner {
    BodyId body;
    Ref<GameObject> object;
    Rigidbody* rigidbody = nullptr;  ///< nullptr for a group of static colliders
    std::vector<Collider*> colliders;
    glm::vec3 position{0.0f};  ///< the pose last taken from or written to the object
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int index = -1;  // in the system's list of owners
};

/// Each physics step: takes in colliders and rigid bodies made, changed or moved since the last
/// step, steps the world, writes the bodies' poses to their transforms, then calls the contact
/// hooks of the components on each collider's object and on its rigid body's object (enter,
/// stay, exit; collisions or triggers). The hooks thus run within the frame's physics steps
/// (step 4 of the frame order in engine/core/Engine.h), after FixedUpdate and before Update. A pair
/// stops being delivered as soon as either collider is disabled or gone; an object that is gone or
/// inactive receives nothing more.
///
/// Scene files may carry "settings": {"physics": {"gravity": [x, y, z], "queriesHitTriggers":
/// bool}}; a scene without them leaves the values as they are.
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The system of the running engine, or nullptr.
    static PhysicsSystem* Current();

    /// Becomes the current system.
    void OnStartup(Engine&) override;
    /// Lets go of every component before the world goes.
    void OnShutdown() override;
    /// One Simulate of the fixed step.
    void OnFixedStep() override;
    /// Takes the scene's physics settings, when it has any.
    void OnSceneLoaded(Scene& scene) override;

    /// One physics step of dt seconds: sync, step, write back, deliver contacts.
    void Simulate(float dt);
    /// The world (for tools and tests).
    PhysicsWorld& World() { return world_; }

    /// Nearest collider along a ray (see Physics::Raycast).
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggers triggers);
    /// Every collider along a ray, nearest first (see Physics::RaycastAll).
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggers triggers);

    /// A collider was enabled: it joins at the next step.
    void AddCollider(Collider& c);
    /// A collider was disabled or is going: its shape leaves at once.
    void RemoveCollider(Collider& c);
    /// A rigid body was enabled: its body is made at once.
    void AddRigidbody(Rigidbody& rb);
    /// A rigid body was disabled or is going: its colliders become static at the next step.
    void RemoveRigidbody(Rigidbody& rb);
    /// Passes a rigid body's changed fields to the world.
    void ApplyRigidbody(Rigidbody& rb);

private:
    void Sync();
    void SyncOwner(BodyOwner& owner);
    void SyncCollider(Collider& c);
    void Attach(Collider& c);
    void Detach(Collider& c);
    bool NeedsNewOwner(const Collider& c) const;
    BodyOwner& OwnerFor(Collider& c);
    BodyOwner& StaticOwner(GameObject& anchor);
    void DropOwner(BodyOwner& owner);
    void PlaceShape(Collider& c, bool rebuild);
    void WriteBack();
    void Dispatch();
    bool Deliver(GameObject* target, const ContactEvent& e, Collider& other,
                 const Collision& collision);
    RaycastHit ToHit(const ShapeHit& hit) const;

    PhysicsWorld world_;
    std::vector<std::unique_ptr<BodyOwner>> owners_;
    std::unordered_map<const GameObject*, BodyOwner*> staticOwners_;
    std::vector<Collider*> colliders_;  // every collider that is enabled on an active object
    std::vector<Ref<Collider>> pending_;
    bool reattachAll_ = false;
    std::vector<ContactPoint> pointsA_, pointsB_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace rf
