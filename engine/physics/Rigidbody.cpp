/*
 * Connects the Rigidbody component to its body in the physics world and reads its constraints from
 * scene data. While the component has an owner and a PhysicsSystem is current, calls reach the
 * body; otherwise reads fall back to zero, false or the transform, and velocity writes do nothing.
 * The setters for constraints, mass, gravity and the kinematic flag store the field first, so the
 * value is kept even with no body to apply it to. OnEnable and OnDisable hand the component to the
 * system and take it back.
 */
#include "engine/physics/Rigidbody.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/physics/PhysicsSystem.h"

namespace rf {

namespace {

// Names are matched exactly, including case, and the combined ones stand for several bits at once.
const std::pair<const char*, BodyConstraints> kConstraintNames[] = {
    {"None", BodyConstraints::None},
    {"FreezePositionX", BodyConstraints::FreezePositionX},
    {"FreezePositionY", BodyConstraints::FreezePositionY},
    {"FreezePositionZ", BodyConstraints::FreezePositionZ},
    {"FreezeRotationX", BodyConstraints::FreezeRotationX},
    {"FreezeRotationY", BodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
    {"FreezePosition", BodyConstraints::FreezePosition},
    {"FreezeRotation", BodyConstraints::FreezeRotation},
    {"FreezeAll", BodyConstraints::FreezeAll},
};

BodyConstraints ReadOneConstraint(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        for (const auto& [name, bits] : kConstraintNames) {
            if (j.get<std::string>() == name) return bits;
        }
        ctx.Fail("unknown constraint '" + j.get<std::string>() + "'");
    }
    const int n = detail::ReadInt(j, ctx);
    // Bits outside FreezeAll are an error here, whereas SetConstraints silently masks them off.
    if (n < 0 || (uint32_t(n) & ~uint32_t(BodyConstraints::FreezeAll)) != 0) {
        ctx.Fail("constraint bits out of range: " + std::to_string(n));
    }
    return BodyConstraints(uint32_t(n));
}

// A non-null result also proves that owner is non-null, so callers may read owner_->body after
// testing the world alone.
PhysicsWorld* WorldOf(const BodyOwner* owner) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return owner && s ? &s->World() : nullptr;
}

}  // namespace

void FieldTraits<BodyConstraints>::Read(const Json& j, BodyConstraints& out, LoadContext& ctx) {
    if (!j.is_array()) {
        out = ReadOneConstraint(j, ctx);
        return;
    }
    // Starting from None makes an empty array mean no frozen axes; ["FreezePositionX",
    // "FreezeRotationY"] sets both bits.
    BodyConstraints all = BodyConstraints::None;
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string key = "[";
        key += std::to_string(i);
        key += ']';
        // The key, "[1]" for the second element, places an error within the array. Each Push needs
        // its Pop, or later errors would carry a stale path.
        ctx.Push(std::move(key));
        all = all | ReadOneConstraint(j[i], ctx);
        ctx.Pop();
    }
    out = all;
}

glm::vec3 Rigidbody::Velocity() const {
    PhysicsWorld* w = WorldOf(owner_);
    return w ? w->GetVelocity(owner_->body) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* w = WorldOf(owner_)) {
        // Fields may have been written directly since the last step. Applying them first lets the
        // velocity meet the body with its present kinematic flag and constraints.
        PhysicsSystem::Current()->ApplyRigidbody(*this);
        w->SetVelocity(owner_->body, velocity);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* w = WorldOf(owner_);
    return w ? w->GetAngularVelocity(owner_->body) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* w = WorldOf(owner_)) {
        // Same order as in SetVelocity: pending field values first, then the velocity.
        PhysicsSystem::Current()->ApplyRigidbody(*this);
        w->SetAngularVelocity(owner_->body, velocity);
    }
}

void Rigidbody::SetConstraints(BodyConstraints bits) {
    constraints = bits & BodyConstraints::FreezeAll;
    if (owner_ && PhysicsSystem::Current()) PhysicsSystem::Current()->ApplyRigidbody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (owner_ && PhysicsSystem::Current()) PhysicsSystem::Current()->ApplyRigidbody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    if (owner_ && PhysicsSystem::Current()) PhysicsSystem::Current()->ApplyRigidbody(*this);
}

void Rigidbody::SetMass(float newMass) {
    // The field keeps the value as given, even zero or below; this setter does not clamp it.
    mass = newMass;
    if (owner_ && PhysicsSystem::Current()) PhysicsSystem::Current()->ApplyRigidbody(*this);
}

void Rigidbody::MovePosition(glm::vec3 position) {
    // Unlike the setters above, this only stores the target and tells the world nothing yet. A
    // second call before the target is used replaces the first.
    movePosition_ = position;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    moveRotation_ = rotation;
}

glm::vec3 Rigidbody::Position() const {
    PhysicsWorld* w = WorldOf(owner_);
    return w ? w->GetPosition(owner_->body) : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    PhysicsWorld* w = WorldOf(owner_);
    return w ? w->GetRotation(owner_->body) : GetTransform().Rotation();
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = WorldOf(owner_);
    return w && w->IsSleeping(owner_->body);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = WorldOf(owner_)) w->WakeUp(owner_->body);
}

Rigidbody::~Rigidbody() {
    // A component without an owner has nothing to remove. The system may already be gone at this
    // point, hence the second test.
    if (owner_) {
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveRigidbody(*this);
    }
}

void Rigidbody::OnEnable() {
    // With no current system nothing is registered here, and the getters go on using their
    // fallbacks.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveRigidbody(*this);
}

// These strings are the keys in scene data, so renaming one breaks existing scenes. Velocities and
// pending moves are not listed and so are not part of it.
RF_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
}

}  // namespace rf
