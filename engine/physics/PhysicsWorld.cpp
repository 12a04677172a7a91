/*
 * Implements the world on top of Bullet: bodies and shapes live in slot arrays behind Impl, and
 * callers hold an index plus a generation instead of pointers. Setters check their input, update
 * the slot's record, and then either apply the change to the Bullet object directly or mark the
 * body dirty. Step brings dirty bodies up to date, starts the requested moves, runs Bullet once
 * and gathers contact events, so many edits only take full effect there. Replaced Bullet geometry
 * goes into graveyard lists instead of being freed on the spot.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorldImpl.h"

namespace rf {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here and not in the header, because unique_ptr can only delete Impl where its full
// type is known.
PhysicsWorld::~PhysicsWorld() = default;

// Input is checked before a slot is taken, so a throw here leaves the free list and the body count
// as they were.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    if (!Finite(def.position) || !Finite(def.velocity) || !Finite(def.angularVelocity)) {
        Fail("body definition is not finite");
    }
    Impl& m = *impl_;
    uint32_t slot;
    if (!m.freeBodies.empty()) {
        slot = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        slot = uint32_t(m.bodies.size());
        m.bodies.emplace_back();
    }
    // Taken only after the vector may have grown, since emplace_back can move the records and
    // invalidate earlier references.
    Impl::BodyRec& b = m.bodies[slot];
    // Raised on each use of the slot: a new slot goes from 0 to 1, so 0 stays the unset id. When
    // slot 3 is reused, its generation goes from 1 to 2 and an old id {3, 1} no longer matches.
    b.generation = b.generation + 1;
    b.alive = true;
    b.type = def.type;
    b.movedStatic = false;
    // Zero, negative, NaN and infinite masses all become 0.001, because NaN fails the comparison
    // and infinity fails isfinite.
    b.mass = def.mass > 0.0f && std::isfinite(def.mass) ? def.mass : 1e-3f;
    b.useGravity = def.useGravity;
    b.linearDamping = def.linearDamping;
    b.angularDamping = def.angularDamping;
    b.constraints = def.constraints;
    b.userData = def.userData;
    b.shapes.clear();
    b.hasMove = false;
    b.stepVelocity = btVector3(0, 0, 0);
    b.main = m.NewPart(slot, false, MakeTransform(def.position, def.rotation));
    b.triggers.reset();
    m.Rebuild(slot);
    if (b.type == BodyType::Dynamic) {
        // Multiplying by the factor removes motion along frozen axes: with a linear factor of (1,
        // 0, 1), a velocity of (2, 3, 4) becomes (2, 0, 4).
        b.main->object->setLinearVelocity(ToBt(def.velocity) * b.main->object->getLinearFactor());
        b.main->object->setAngularVelocity(ToBt(def.angularVelocity) *
                                           b.main->object->getAngularFactor());
    }
    ++m.liveBodies;
    return BodyId{slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    m.Detach(b);
    // Loops over a copy of the list, because RemoveShape erases from b.shapes and would invalidate
    // the iteration.
    for (uint32_t s : std::vector<uint32_t>(b.shapes)) RemoveShape(m.IdOf(s));
    m.Detach(b);
    m.partGraveyard.push_back(std::move(b.main));
    if (b.triggers) m.partGraveyard.push_back(std::move(b.triggers));
    b.alive = false;
    b.shapes.clear();
    m.freeBodies.push_back(id.index);
    --m.liveBodies;
}

// The alive flag is needed as well as the generation: destroying a body does not raise the
// generation, so an old id still matches it until the slot is used again.
bool PhysicsWorld::IsValid(BodyId id) const {
    return id.index < impl_->bodies.size() && impl_->bodies[id.index].alive &&
           impl_->bodies[id.index].generation == id.generation;
}

ShapeId PhysicsWorld::AddShape(BodyId bodyId, const ShapeDef& def) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(bodyId);
    // The shape is built in a local record, so geometry that is refused leaves the slots and the
    // body untouched.
    Impl::ShapeRec built;
    built.def = def;
    m.BuildGeometry(built);  // throws before anything changes
    uint32_t slot;
    if (!m.freeShapes.empty()) {
        slot = m.freeShapes.back();
        m.freeShapes.pop_back();
    } else {
        slot = uint32_t(m.shapes.size());
        m.shapes.emplace_back();
    }
    Impl::ShapeRec& s = m.shapes[slot];
    // Read from the old record before the move below overwrites it; otherwise the slot's count
    // would start over and stale ids could match again.
    built.generation = s.generation + 1;
    built.alive = true;
    built.body = bodyId.index;
    s = std::move(built);
    b.shapes.push_back(slot);
    m.MarkDirty(b, bodyId.index);
    return ShapeId{slot, s.generation};
}

void PhysicsWorld::RemoveShape(ShapeId id) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    Impl::BodyRec& b = m.bodies[s.body];
    // The body's compound still points at this geometry until it is rebuilt.
    m.Detach(b);
    m.graveyard.push_back(std::move(s.shape));
    if (s.meshHull) m.graveyard.push_back(std::move(s.meshHull));
    if (s.mesh) m.meshGraveyard.push_back(std::move(s.mesh));
    std::erase(b.shapes, id.index);
    m.DropPairsOf(id.Key());
    s.alive = false;
    s.part = nullptr;
    // Resetting the definition releases any points or triangles it holds and forgets the user data
    // while the slot waits for reuse. The body index is kept, as MarkDirty below still needs it.
    s.def = ShapeDef{};
    m.freeShapes.push_back(id.index);
    m.MarkDirty(b, s.body);
}

bool PhysicsWorld::IsValid(ShapeId id) const {
    return id.index < impl_->shapes.size() && impl_->shapes[id.index].alive &&
           impl_->shapes[id.index].generation == id.generation;
}

BodyId PhysicsWorld::BodyOf(ShapeId id) const {
    return impl_->BodyIdOf(impl_->Shape(id).body);
}
void* PhysicsWorld::ShapeUserData(ShapeId id) const {
    return impl_->Shape(id).def.userData;
}
void PhysicsWorld::SetShapeUserData(ShapeId id, void* userData) {
    impl_->Shape(id).def.userData = userData;
}

void PhysicsWorld::SetShapeEnabled(ShapeId id, bool enabled) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    // Setting the same value again must change nothing; otherwise a repeated call would cause a
    // needless rebuild.
    if (s.def.enabled == enabled) return;
    s.def.enabled = enabled;
    if (!enabled) m.DropPairsOf(id.Key());
    m.MarkDirty(m.bodies[s.body], s.body);
}
bool PhysicsWorld::IsShapeEnabled(ShapeId id) const {
    return impl_->Shape(id).def.enabled;
}

void PhysicsWorld::SetShapeTrigger(ShapeId id, bool isTrigger) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    if (s.def.isTrigger == isTrigger) return;
    s.def.isTrigger = isTrigger;
    // Forgetting the pairs makes a touch that continues count as a new one, so it is reported
    // under the new kind with an enter and not a stay.
    m.DropPairsOf(id.Key());
    m.MarkDirty(m.bodies[s.body], s.body);
}
bool PhysicsWorld::IsShapeTrigger(ShapeId id) const {
    return impl_->Shape(id).def.isTrigger;
}

// The layer is only stored, with no rebuild, because it plays a part in queries and not in the
// body's own shape. Layer 31 is accepted and 32 throws.
void PhysicsWorld::SetShapeLayer(ShapeId id, uint32_t layer) {
    if (layer > 31) Fail("layer must be 0..31, not " + std::to_string(layer));
    impl_->Shape(id).def.layer = layer;
}

void PhysicsWorld::SetShapeGeometry(ShapeId id, const ShapeGeometry& geometry, glm::vec3 scale) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    Impl::ShapeRec built;
    // Starts from the current definition so that pose, trigger flag, layer, enabled state and user
    // data survive. The id also stays valid, since neither slot nor generation changes.
    built.def = s.def;
    built.def.geometry = geometry;
    built.def.scale = scale;
    m.BuildGeometry(built);  // throws before anything changes
    Impl::BodyRec& b = m.bodies[s.body];
    m.Detach(b);
    m.graveyard.push_back(std::move(s.shape));
    if (s.meshHull) m.graveyard.push_back(std::move(s.meshHull));
    if (s.mesh) m.meshGraveyard.push_back(std::move(s.mesh));
    s.def = std::move(built.def);
    s.shape = std::move(built.shape);
    s.mesh = std::move(built.mesh);
    s.meshHull = std::move(built.meshHull);
    m.MarkDirty(b, s.body);
}

void PhysicsWorld::SetShapeLocalPose(ShapeId id, glm::vec3 position, glm::quat rotation) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    if (!Finite(position)) Fail("shape position is not finite");
    s.def.position = position;
    s.def.rotation = rotation;
    Impl::BodyRec& b = m.bodies[s.body];
    // The stored pose is enough here: a dirty body is due for a rebuild, and a disabled shape
    // marks its body dirty when it is turned on.
    if (!s.def.enabled || b.dirty) return;
    Impl::Part* part = s.part;
    // With several shapes in the compound, only this child is moved, which avoids a full rebuild.
    // The true argument recomputes the compound's local bounds, and updateSingleAabb then passes
    // the new extent to the broadphase.
    if (part && part->compound && part->shapes.size() > 1) {
        part->compound->updateChildTransform(s.child, MakeTransform(position, rotation), true);
        if (part->inWorld) m.world->updateSingleAabb(part->object.get());
    } else {
        m.MarkDirty(b, s.body);
    }
}

std::vector<ShapeId> PhysicsWorld::ShapesOf(BodyId id) const {
    std::vector<ShapeId> out;
    for (uint32_t s : impl_->Body(id).shapes) out.push_back(impl_->IdOf(s));
    return out;
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    return impl_->Body(id).type;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    if (b.type == type) return;
    btRigidBody& o = *b.main->object;
    // Copied by value, so the pose is kept even while the object is being changed below.
    const btTransform pose = o.getWorldTransform();
    b.type = type;
    b.movedStatic = false;
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    // A pending move is completed at once instead of being lost: a body at x = 0 with a move to x
    // = 5 waiting is placed at x = 5. Without a pending move it stays where it was.
    m.Place(b, b.hasMove ? b.moveTarget : pose);
    b.hasMove = false;
    m.MarkDirty(b, id.index);
}

void* PhysicsWorld::BodyUserData(BodyId id) const {
    return impl_->Body(id).userData;
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
    return ToGlm(impl_->Body(id).main->object->getWorldTransform().getOrigin());
}
glm::quat PhysicsWorld::GetRotation(BodyId id) const {
    return ToGlm(impl_->Body(id).main->object->getWorldTransform().getRotation());
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    if (!Finite(position)) Fail("body position is not finite");
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    // Cancels the pending move, which would otherwise carry the body away from this pose in the
    // next step.
    b.hasMove = false;
    m.Place(b, MakeTransform(position, rotation));
}

// Only records the target, which StartMoves is there to act on in the next Step; a second call
// before then replaces the first.
void PhysicsWorld::MoveBody(BodyId id, glm::vec3 position, glm::quat rotation) {
    if (!Finite(position)) Fail("body position is not finite");
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    b.hasMove = true;
    b.moveTarget = MakeTransform(position, rotation);
    // Only the first move of a static body needs the rebuild that changes how the solver treats
    // it; later moves find movedStatic set and skip it.
    if (b.type == BodyType::Static && !b.movedStatic) {
        b.movedStatic = true;
        m.MarkDirty(b, id.index);
    }
}

void PhysicsWorld::MoveBodyPosition(BodyId id, glm::vec3 position) {
    Impl::BodyRec& b = impl_->Body(id);
    // Builds on a pending target when there is one, so a MoveBodyRotation followed by a
    // MoveBodyPosition in the same frame gives a single move with both the new rotation and the
    // new position.
    btQuaternion q = (b.hasMove ? b.moveTarget : b.main->object->getWorldTransform()).getRotation();
    MoveBody(id, position, ToGlm(q));
}

void PhysicsWorld::MoveBodyRotation(BodyId id, glm::quat rotation) {
    Impl::BodyRec& b = impl_->Body(id);
    btVector3 p = (b.hasMove ? b.moveTarget : b.main->object->getWorldTransform()).getOrigin();
    MoveBody(id, ToGlm(p), rotation);
}

glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    return ToGlm(impl_->Body(id).main->object->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    if (!Finite(velocity)) Fail("velocity is not finite");
    Impl::BodyRec& b = impl_->Body(id);
    if (b.type != BodyType::Dynamic) return;
    btRigidBody& o = *b.main->object;
    o.setLinearVelocity(ToBt(velocity) * o.getLinearFactor());
    // Setting a velocity does not wake a body in Bullet, so a sleeping one would stay still
    // without this.
    o.activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return ToGlm(impl_->Body(id).main->object->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    if (!Finite(velocity)) Fail("angular velocity is not finite");
    Impl::BodyRec& b = impl_->Body(id);
    if (b.type != BodyType::Dynamic) return;
    btRigidBody& o = *b.main->object;
    o.setAngularVelocity(ToBt(velocity) * o.getAngularFactor());
    o.activate(true);
}

float PhysicsWorld::GetMass(BodyId id) const {
    return impl_->Body(id).mass;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    b.mass = mass > 0.0f && std::isfinite(mass) ? mass : 1e-3f;
    m.MarkDirty(b, id.index);
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
    return impl_->Body(id).useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    b.useGravity = useGravity;
    m.ApplyGravity(b);
    b.main->object->activate(true);
}

BodyConstraints PhysicsWorld::GetConstraints(BodyId id) const {
    return impl_->Body(id).constraints;
}

void PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    // Drops bits outside the six defined axes: 0x47 becomes 0x07, which is FreezePosition.
    b.constraints = constraints & BodyConstraints::FreezeAll;
    m.ApplyConstraints(b);
    b.main->object->activate(true);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    Impl::BodyRec& b = impl_->Body(id);
    // The record keeps the values as given, while Bullet receives them clamped: a linear damping
    // of 1.5 is stored as 1.5 and applied as 1.
    b.linearDamping = linear;
    b.angularDamping = angular;
    b.main->object->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const Impl::BodyRec& b = impl_->Body(id);
    return b.type == BodyType::Dynamic && b.main->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyId id) {
    impl_->Body(id).main->object->activate(true);
}

glm::vec3 PhysicsWorld::GetGravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) Fail("gravity is not finite");
    Impl& m = *impl_;
    m.gravity = gravity;
    m.world->setGravity(ToBt(gravity));
    // Bullet only updates bodies that are awake; sleeping ones must feel the change too.
    for (Impl::BodyRec& b : m.bodies) {
        // Destroyed bodies leave their records in the array with main moved out, so they must be
        // skipped before main is dereferenced.
        if (!b.alive || b.type != BodyType::Dynamic) continue;
        m.ApplyGravity(b);
        b.main->object->activate(true);
    }
}

void PhysicsWorld::Step(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(dt > 0.0f) || !std::isfinite(dt)) Fail("step length must be positive");
    Impl& m = *impl_;
    // The order matters: pending edits go in first, so that moves and the solver work on current
    // bodies, and contacts are gathered only once Bullet has found them.
    m.Flush();
    m.StartMoves();
    // With zero substeps, Bullet advances by exactly dt in one step, without accumulating time or
    // interpolating between fixed steps.
    m.world->stepSimulation(dt, 0, dt);
    m.Gather();
}

std::span<const ContactEvent> PhysicsWorld::Events() const {
    return impl_->events;
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

size_t PhysicsWorld::BodyCount() const {
    // A separate counter, because the array also holds free slots: after three creations and one
    // destruction it still has three records, but two live bodies.
    return impl_->liveBodies;
}

}  // namespace rf
