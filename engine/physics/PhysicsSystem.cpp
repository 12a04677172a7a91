/*
 * Keeps a physics world in step with the scene's objects. Each fixed step copies changes of
 * transforms and component fields into the world, advances it, writes the resulting poses back and
 * then calls the contact hooks. A BodyOwner ties one world body to one game object, either for a
 * Rigidbody or as a static anchor, and colliders become shapes on it. Colliders are attached only
 * during Sync: registration and changes of owner both go through the pending list. Ray queries go
 * straight to the world, so they see what the last step left there.
 */
#include "engine/physics/PhysicsSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace rf {

RF_ENGINE_SYSTEM(PhysicsSystem);

namespace {

// The system that the static facade reaches. OnStartup sets it; shutdown and the destructor clear
// it only if it still points at themselves, so an old system going away does not unhook a newer
// one.
PhysicsSystem* current = nullptr;

constexpr const char* kSettingsKey = "physics";

// A pose read back from a transform differs from the one written by rounding only.
bool SamePose(glm::vec3 p, glm::quat q, glm::vec3 p0, glm::quat q0) {
    // The position tolerance grows with the distance from the origin, as float rounding does. With
    // a largest coordinate of 100 it is 1e-5 * 101, about 0.001 units; at the origin it is
    // 0.00001.
    const glm::vec3 d = glm::abs(p - p0);
    const float tolerance =
        1e-5f * (1.0f + std::max({std::abs(p0.x), std::abs(p0.y), std::abs(p0.z)}));
    // The absolute value is needed because q and -q are the same rotation. The threshold lets
    // through a turn of roughly 0.16 degrees, so a smaller turn written by the game is not seen
    // until it adds up past that against the stored pose.
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance &&
           std::abs(glm::dot(q, q0)) >= 1.0f - 1e-6f;
}

// Compares exactly, unlike SamePose: the stored values came from these same local getters with no
// matrix in between, so there is no rounding to forgive and the smallest edit counts as a move.
bool SameLocal(const Transform& t, glm::vec3 p, glm::quat q, glm::vec3 s) {
    return t.LocalPosition() == p && t.LocalRotation() == q && t.LocalScale() == s;
}

// Runs one hook and logs whatever it throws, so that a failing handler does not keep the remaining
// receivers, or the rest of the step, from running.
template <class Hook>
void Guarded(Component& c, const char* hook, Hook&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of " + c.ClassName() + " on '" + c.Name() + "'", e);
    } catch (...) {
        Log::ExceptionUnknown(hook);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
    if (current == this) current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

void PhysicsSystem::OnStartup(Engine&) {
    current = this;
}

void PhysicsSystem::OnShutdown() {
    // Components that outlive the scenes must not reach back into a world that is gone.
    for (Collider* c : colliders_) {
        // With the owner and shape links cleared and the index at -1, a later RemoveCollider finds
        // nothing to detach and no list slot to give up, so it does not touch the world or the
        // emptied list.
        c->owner_ = nullptr;
        c->shape_ = {};
        c->index_ = -1;
        c->chain_.clear();
    }
    for (auto& owner : owners_) {
        // A null owner_ makes RemoveRigidbody and ApplyRigidbody return at once. This has to come
        // before owners_ is cleared, since the BodyOwner objects die there.
        if (owner->rigidbody) owner->rigidbody->owner_ = nullptr;
    }
    colliders_.clear();
    pending_.clear();
    staticOwners_.clear();
    owners_.clear();
    if (current == this) current = nullptr;
}

void PhysicsSystem::OnFixedStep() {
    Simulate(Time::FixedDelta());
}

void PhysicsSystem::OnSceneLoaded(Scene& scene) {
    const Json& settings = scene.Settings();
    auto it = settings.find(kSettingsKey);
    // A scene without this block leaves the world's settings as they are, including those an
    // earlier scene set. The same holds for each entry inside the block, and a bad entry is logged
    // without stopping the other from being read.
    if (it == settings.end()) return;
    const std::string where = "Scene '" + scene.Name() + "': settings." + kSettingsKey;
    if (!it->is_object()) {
        Log::Error("{0} must be an object", where);
        return;
    }
    if (auto g = it->find("gravity"); g != it->end()) {
        bool ok = g->is_array() && g->size() == 3 &&
                  std::all_of(g->begin(), g->end(), [](const Json& v) { return v.is_number(); });
        glm::vec3 gravity(0.0f);
        if (ok) {
            gravity = {(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()};
            // Checked after narrowing to float, because a number that is finite in the settings
            // can still be too large for a float.
            ok = std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z);
        }
        if (ok) {
            world_.SetGravity(gravity);
        } else {
            Log::Error("{0}.gravity must be three finite numbers", where);
        }
    }
    if (auto q = it->find("queriesHitTriggers"); q != it->end()) {
        if (q->is_boolean()) {
            world_.SetQueriesHitTriggers(q->get<bool>());
        } else {
            Log::Error("{0}.queriesHitTriggers must be true or false", where);
        }
    }
}

// The order matters. Sync must come first so that the step sees this frame's edits, and WriteBack
// must come before Dispatch so that hooks read transforms as they stand after the step.
void PhysicsSystem::Simulate(float dt) {
    Sync();
    world_.Step(dt);
    WriteBack();
    Dispatch();
}

// --- registration ---------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& c) {
    // Listing and queueing are separate checks because this is also called for colliders that are
    // already listed but have just been detached. Those keep their slot and only join the pending
    // list; one that is already queued is not queued twice.
    if (c.index_ < 0) {
        c.index_ = int(colliders_.size());
        colliders_.push_back(&c);
    }
    if (!c.owner_ && !c.pending_) {
        c.pending_ = true;
        pending_.emplace_back(&c);
    }
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    Detach(c);
    // The entry in pending_ stays behind; Sync skips it because the flag is off. If the collider
    // is added again before then, the list holds it twice, and the first entry clears the flag so
    // that the second does nothing.
    c.pending_ = false;
    if (c.index_ >= 0) {
        // Removal in constant time: the last collider takes the freed slot, so the order of the
        // list is not kept. Resetting c.index_ must stay last, since c may itself be the last
        // element and would otherwise get its old index back.
        Collider* last = colliders_.back();
        colliders_[size_t(c.index_)] = last;
        last->index_ = c.index_;
        colliders_.pop_back();
        c.index_ = -1;
    }
}

void PhysicsSystem::AddRigidbody(Rigidbody& rb) {
    if (rb.owner_) return;
    Transform& t = rb.GetTransform();
    auto owner = std::make_unique<BodyOwner>();
    owner->object = Ref<GameObject>(&rb.GetGameObject());
    owner->rigidbody = &rb;
    owner->position = t.Position();
    owner->rotation = t.Rotation();
    owner->scale = t.LossyScale();
    BodyDef def;
    def.type = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    def.position = owner->position;
    def.rotation = owner->rotation;
    def.mass = rb.mass;
    def.useGravity = rb.useGravity;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.constraints = rb.constraints;
    // The raw pointer stays good while owners_ grows or swaps entries, because the vector moves
    // the unique_ptr and not the BodyOwner it holds.
    def.userData = owner.get();
    owner->body = world_.CreateBody(def);
    // The applied values record what the world was last told. They start equal to the fields used
    // in the body definition, so ApplyRigidbody sends only what the game changes afterwards.
    rb.appliedMass_ = rb.mass;
    rb.appliedDrag_ = rb.drag;
    rb.appliedAngularDrag_ = rb.angularDrag;
    rb.appliedGravity_ = rb.useGravity;
    rb.appliedKinematic_ = rb.isKinematic;
    rb.appliedConstraints_ = rb.constraints;
    rb.owner_ = owner.get();
    owner->index = int(owners_.size());
    owners_.push_back(std::move(owner));
    // Colliders on this object or below it may so far hang on a static anchor or on a body further
    // up. The next Sync checks each attached collider and moves those whose nearest body has
    // changed.
    reattachAll_ = true;
}

void PhysicsSystem::RemoveRigidbody(Rigidbody& rb) {
    BodyOwner* owner = rb.owner_;
    if (!owner) return;
    // Walks a copy, because Detach erases from owner->colliders. Detach leaves the owner alive
    // while its rigidbody is set, so the explicit DropOwner below is what destroys the body, once
    // its shapes are gone.
    for (Collider* c : std::vector<Collider*>(owner->colliders)) {
        Detach(*c);
        AddCollider(*c);  // back to pending: it finds a new owner at the next step
    }
    rb.owner_ = nullptr;
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    DropOwner(*owner);
    reattachAll_ = true;
}

// Sends only the fields that differ from the last applied value, so game code can write the public
// fields directly at any time and the change takes effect at the next Sync.
void PhysicsSystem::ApplyRigidbody(Rigidbody& rb) {
    if (!rb.owner_) return;
    const BodyId body = rb.owner_->body;
    if (rb.isKinematic != rb.appliedKinematic_) {
        world_.SetBodyType(body, rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
        rb.appliedKinematic_ = rb.isKinematic;
    }
    if (rb.mass != rb.appliedMass_) {
        world_.SetMass(body, rb.mass);
        rb.appliedMass_ = rb.mass;
    }
    if (rb.useGravity != rb.appliedGravity_) {
        world_.SetUseGravity(body, rb.useGravity);
        rb.appliedGravity_ = rb.useGravity;
    }
    if (rb.constraints != rb.appliedConstraints_) {
        world_.SetConstraints(body, rb.constraints);
        rb.appliedConstraints_ = rb.constraints;
    }
    if (rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
        world_.SetDamping(body, rb.drag, rb.angularDrag);
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
    }
}

// --- owners and shapes ----------------------------------------------------------------------

BodyOwner& PhysicsSystem::StaticOwner(GameObject& anchor) {
    auto it = staticOwners_.find(&anchor);
    // The map is keyed by address, and a new object can be created where a destroyed one stood.
    // The handle check tells the two apart: an entry whose object is gone does not match, and a
    // new owner replaces it in the map.
    if (it != staticOwners_.end() && it->second->object.Get() == &anchor) return *it->second;
    Transform& t = anchor.GetTransform();
    auto owner = std::make_unique<BodyOwner>();
    owner->object = Ref<GameObject>(&anchor);
    owner->position = t.Position();
    owner->rotation = t.Rotation();
    owner->scale = t.LossyScale();
    BodyDef def;
    def.type = BodyType::Static;
    def.position = owner->position;
    def.rotation = owner->rotation;
    def.userData = owner.get();
    owner->body = world_.CreateBody(def);
    owner->index = int(owners_.size());
    BodyOwner& ref = *owner;
    owners_.push_back(std::move(owner));
    staticOwners_[&anchor] = &ref;
    return ref;
}

void PhysicsSystem::DropOwner(BodyOwner& owner) {
    if (world_.IsValid(owner.body)) world_.DestroyBody(owner.body);
    if (!owner.rigidbody) {
        // Searches by owner and not by object address, because the address may by now map to a
        // newer owner whose entry must stay.
        auto it = std::find_if(staticOwners_.begin(), staticOwners_.end(),
                               [&](const auto& entry) { return entry.second == &owner; });
        if (it != staticOwners_.end()) staticOwners_.erase(it);
    }
    const size_t index = size_t(owner.index);
    // The last owner fills the gap and takes over the index. With owners 0 to 4, dropping 1 puts 4
    // in slot 1 and sets its index to 1. The dropped BodyOwner is destroyed by pop_back, so
    // callers must not use their reference afterwards.
    if (index + 1 != owners_.size()) {
        std::swap(owners_[index], owners_.back());
        owners_[index]->index = int(index);
    }
    owners_.pop_back();
}

// The object whose body a collider belongs on: its nearest rigid body, else its parent (its own
// object at the root).
static GameObject& OwnerObjectOf(Collider& c, Rigidbody** rigidbody) {
    for (GameObject* o = &c.GetGameObject(); o; o = o->Parent()) {
        for (auto& comp : o->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            // Disabled or inactive rigid bodies are passed over and the search goes on upwards, so
            // a collider can end up on the body of a more distant ancestor.
            if (rb && rb->IsActiveAndEnabled()) {
                *rigidbody = rb;
                return *o;
            }
        }
    }
    *rigidbody = nullptr;
    // A static child is a shape on its parent's body, so siblings share one body. Moving the
    // parent moves that body, while moving the child only places its own shape anew.
    GameObject& self = c.GetGameObject();
    return self.Parent() ? *self.Parent() : self;
}

bool PhysicsSystem::NeedsNewOwner(const Collider& c) const {
    Rigidbody* rb = nullptr;
    GameObject& wanted = OwnerObjectOf(const_cast<Collider&>(c), &rb);
    // Both the object and the rigid body are compared, since an object that served as a static
    // anchor can gain a rigid body and stay the same object.
    return !c.owner_ || c.owner_->object.Get() != &wanted || c.owner_->rigidbody != rb;
}

BodyOwner& PhysicsSystem::OwnerFor(Collider& c) {
    Rigidbody* rb = nullptr;
    GameObject& object = OwnerObjectOf(c, &rb);
    if (rb) {
        // A collider can be attached before its rigid body has registered; the body is then
        // created here on demand. AddRigidbody returns early when an owner exists, so a later
        // registration makes no second body.
        if (!rb->owner_) AddRigidbody(*rb);
        return *rb->owner_;
    }
    return StaticOwner(object);
}

void PhysicsSystem::Attach(Collider& c) {
    BodyOwner& owner = OwnerFor(c);
    c.chain_.clear();
    // Records the objects from the collider up to, but not including, the owner's. The owner's own
    // movement reaches the body through SyncOwner. A collider on the owner's object itself gets an
    // empty chain.
    for (GameObject* o = &c.GetGameObject(); o && o != owner.object.Get(); o = o->Parent()) {
        const Transform& t = o->GetTransform();
        c.chain_.push_back({o, o->Parent(), t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    }
    // Stored before the shape is built, so that a refused geometry is remembered. SyncCollider
    // then tries again only when the key differs, instead of logging the same error at every step.
    c.key_ = c.Key();
    c.trigger_ = c.isTrigger;
    c.layer_ = c.GetGameObject().Layer();
    c.stale_ = false;

    ShapeDef def;
    try {
        def.geometry = c.Geometry();
        def.isTrigger = c.trigger_;
        def.layer = uint32_t(std::clamp(c.layer_, 0, 31));
        def.userData = &c;
        c.shape_ = world_.AddShape(owner.body, def);
    } catch (const std::invalid_argument& e) {
        Log::Error("{0} on '{1}' has a shape the physics cannot use: {2}", c.ClassName(), c.Name(),
                   e.what());
        c.shape_ = {};
        // The static owner may have been created just for this collider. Without this it would
        // stay behind as a body with no shapes.
        if (owner.colliders.empty() && !owner.rigidbody) DropOwner(owner);
        return;
    }
    c.owner_ = &owner;
    owner.colliders.push_back(&c);
    PlaceShape(c, false);
}

void PhysicsSystem::Detach(Collider& c) {
    BodyOwner* owner = c.owner_;
    if (!owner) return;
    if (world_.IsValid(c.shape_)) world_.RemoveShape(c.shape_);
    std::erase(owner->colliders, &c);
    c.owner_ = nullptr;
    c.shape_ = {};
    c.chain_.clear();
    // The last collider to leave a static owner destroys it, so a caller must treat its owner
    // pointer as dead after this call. Owners with a rigid body stay, even without shapes.
    if (!owner->rigidbody && owner->colliders.empty()) DropOwner(*owner);
}

// Puts a collider's shape where its object stands relative to its owner's pose.
void PhysicsSystem::PlaceShape(Collider& c, bool rebuild) {
    const BodyOwner& owner = *c.owner_;
    // The owner's pose is built without its scale, because a body has only position and rotation.
    // The owner's scale therefore ends up in m and is passed on as part of the shape's scale.
    const glm::mat4 ownerPose =
        glm::translate(glm::mat4(1.0f), owner.position) * glm::mat4_cast(owner.rotation);
    const glm::mat4 m = glm::inverse(ownerPose) * c.GetTransform().LocalToWorldMatrix();
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                    glm::length(glm::vec3(m[2])));
    // Divides each axis by its length to leave pure directions; the small floor avoids a division
    // by zero when an axis is scaled to nothing.
    glm::mat3 basis{glm::vec3(m[0]) / std::max(scale.x, 1e-12f),
                    glm::vec3(m[1]) / std::max(scale.y, 1e-12f),
                    glm::vec3(m[2]) / std::max(scale.z, 1e-12f)};
    // A mirrored basis cannot be expressed as a quaternion, so one axis is flipped and the sign
    // moves into the scale. For a scale of (1, -2, 1) the lengths are (1, 2, 1) and the
    // determinant is -1; the result is a half turn about z with scale (-1, 2, 1), which multiplies
    // back to (1, -2, 1).
    if (glm::determinant(basis) < 0.0f) {
        basis[0] = -basis[0];
        scale.x = -scale.x;
    }
    const glm::vec3 position = glm::vec3(m * glm::vec4(c.Center(), 1.0f));
    const glm::quat rotation = glm::normalize(glm::quat_cast(basis));
    if (rebuild || scale != c.scale_) {
        try {
            world_.SetShapeGeometry(c.shape_, c.Geometry(), scale);
            c.scale_ = scale;
        } catch (const std::invalid_argument& e) {
            Log::Error("{0} on '{1}' keeps its last shape: {2}", c.ClassName(), c.Name(), e.what());
        }
    }
    world_.SetShapeLocalPose(c.shape_, position, rotation);
}

void PhysicsSystem::SyncOwner(BodyOwner& owner) {
    // Relies on Sync having dropped the owners whose object is gone; the handle is used without a
    // check.
    GameObject* object = owner.object.Get();
    Transform& t = object->GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (Rigidbody* rb = owner.rigidbody) {
        ApplyRigidbody(*rb);
        if (!SamePose(position, rotation, owner.position, owner.rotation)) {
            // The game wrote the transform: the body jumps there.
            world_.SetPose(owner.body, position, rotation);
            owner.position = position;
            owner.rotation = rotation;
        }
        if (rb->movePosition_ || rb->moveRotation_) {
            // Runs after a possible jump, so a request that sets only the position or only the
            // rotation takes the other half from the body's new pose. The requests are cleared
            // afterwards and so last for one step.
            world_.MoveBody(owner.body, rb->movePosition_.value_or(world_.GetPosition(owner.body)),
                            rb->moveRotation_.value_or(world_.GetRotation(owner.body)));
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
        }
    } else if (!SamePose(position, rotation, owner.position, owner.rotation)) {
        // Without a rigid body the new pose is a move target and not a jump, which lets the step
        // treat it as motion.
        world_.MoveBody(owner.body, position, rotation);
        owner.position = position;
        owner.rotation = rotation;
    }
    const glm::vec3 scale = t.LossyScale();
    if (scale != owner.scale) {
        owner.scale = scale;
        // The owner's object is not in any collider's chain, so the chain check would miss this
        // change. The flag makes SyncCollider rebuild and place each shape.
        for (Collider* c : owner.colliders) c->stale_ = true;
    }
}

void PhysicsSystem::SyncCollider(Collider& c) {
    if (!c.owner_) {
        // A shape that failed to build is tried again once its geometry changes.
        if (!c.pending_ && c.Key() != c.key_) AddCollider(c);
        return;
    }
    bool moved = c.stale_;
    for (Collider::Link& link : c.chain_) {
        if (link.object->Parent() != link.parent) {
            // The chain no longer leads to the owner as recorded. The collider goes back to
            // pending, and since Sync handles that list after this loop, it is attached again
            // within the same step.
            Detach(c);
            AddCollider(c);
            return;
        }
        const Transform& t = link.object->GetTransform();
        if (!SameLocal(t, link.position, link.rotation, link.scale)) {
            moved = true;
            link.position = t.LocalPosition();
            link.rotation = t.LocalRotation();
            link.scale = t.LocalScale();
        }
    }
    const Collider::GeometryKey key = c.Key();
    const bool rebuild = key != c.key_ || c.stale_;
    if (rebuild || moved) {
        c.key_ = key;
        c.stale_ = false;
        PlaceShape(c, rebuild);
    }
    if (c.isTrigger != c.trigger_) {
        c.trigger_ = c.isTrigger;
        world_.SetShapeTrigger(c.shape_, c.trigger_);
    }
    if (c.GetGameObject().Layer() != c.layer_) {
        c.layer_ = c.GetGameObject().Layer();
        // The world gets a layer within 0 to 31, while layer_ keeps the raw value. For layer 40
        // the world is told 31 and layer_ holds 40, so the next comparison finds no change.
        world_.SetShapeLayer(c.shape_, uint32_t(std::clamp(c.layer_, 0, 31)));
    }
}

void PhysicsSystem::Sync() {
    // Static owners whose object is gone hand their colliders back.
    for (size_t i = owners_.size(); i-- > 0;) {
        BodyOwner& owner = *owners_[i];
        if (owner.object) continue;
        for (Collider* c : std::vector<Collider*>(owner.colliders)) {
            Detach(*c);
            AddCollider(*c);
        }
        // Detaching the last collider may already have destroyed a static owner, and slot i may
        // now hold another one or lie past the end. Only the address of owner is compared here; it
        // is used only if it is still in its slot.
        if (i < owners_.size() && owners_[i].get() == &owner) DropOwner(owner);
    }
    if (reattachAll_) {
        reattachAll_ = false;
        for (Collider* c : std::vector<Collider*>(colliders_)) {
            if (c->owner_ && NeedsNewOwner(*c)) {
                Detach(*c);
                AddCollider(*c);
            }
        }
    }
    // Owners go before colliders: SyncOwner sets the stale flags and the owner pose that
    // SyncCollider and PlaceShape read. Pending colliders come last, so they also pick up those
    // detached earlier in this call.
    for (auto& owner : owners_) SyncOwner(*owner);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    if (!pending_.empty()) {
        std::vector<Ref<Collider>> batch;
        batch.swap(pending_);
        for (const Ref<Collider>& ref : batch) {
            Collider* c = ref.Get();
            // The handle is empty if the collider was destroyed while waiting, and the flag is off
            // if it was removed or an earlier entry in the batch has dealt with it.
            if (!c || !c->pending_) continue;
            c->pending_ = false;
            if (c->index_ >= 0 && !c->owner_) Attach(*c);
        }
    }
}

void PhysicsSystem::WriteBack() {
    for (auto& owner : owners_) {
        if (!owner->rigidbody || world_.IsSleeping(owner->body)) continue;
        const glm::vec3 p = world_.GetPosition(owner->body);
        const glm::quat q = world_.GetRotation(owner->body);
        // Skips bodies the step left exactly where they were, so their transforms are not written.
        if (p == owner->position && q == owner->rotation) continue;
        Transform& t = owner->object->GetTransform();
        t.SetPosition(p);
        t.SetRotation(q);
        // Stores the pose as the transform reports it, not p and q, since passing through the
        // parent's transform can round it. The next SyncOwner compares against this value to tell
        // an edit by the game from the system's own write.
        owner->position = t.Position();
        owner->rotation = t.Rotation();
    }
}

// --- contacts -------------------------------------------------------------------------------

namespace {

Rigidbody* RigidbodyOf(const Collider& c) {
    return c.AttachedRigidbody();
}

// The hook an event calls (a ContactHook bit).
unsigned HookOf(const ContactEvent& e) {
    // Relies on the stay and exit bits following the enter bit directly, for triggers and
    // collisions alike: shifting by one gives stay, by two gives exit.
    const unsigned first = e.isTrigger ? HookTriggerEnter : HookCollisionEnter;
    switch (e.phase) {
        case ContactPhase::Enter:
            return first;
        case ContactPhase::Stay:
            return first << 1;
        case ContactPhase::Exit:
            return first << 2;
    }
    return 0;
}

// True when a component of the object overrides the hook.
bool Listens(const GameObject* o, unsigned hook) {
    if (!o) return false;
    for (auto& comp : o->Components())
        if (comp->Class().contactMask & hook) return true;
    return false;
}

}  // namespace

// Calls the event's hook on one object's components. Returns false once the pair itself is
// finished, because a shape is gone or a collider is queued for destruction, which tells Dispatch
// to stop. An inactive target returns true, as the other targets may still be told.
bool PhysicsSystem::Deliver(GameObject* target, const ContactEvent& e, Collider& other,
                            const Collision& collision) {
    Ref<GameObject> ref(target);
    if (other.IsDestroyQueued() || collision.thisCollider->IsDestroyQueued()) return false;
    if (!target->ActiveInHierarchy() || target->IsDestroyQueued()) return true;
    // The receivers are taken before the first call; the buffer is used as a stack so that it
    // stays sound should a handler ever lead back here.
    const size_t first = receivers_.size();
    const unsigned hook = HookOf(e);
    for (auto& comp : target->Components())
        if (comp->Class().contactMask & hook) receivers_.emplace_back(comp.get());
    const size_t end = receivers_.size();
    bool live = true;
    // Everything is checked again before each call, since the handler before it may have removed a
    // shape, deactivated the target or queued something for destruction.
    for (size_t k = first; k < end; ++k) {
        if (!world_.IsValid(e.a) || !world_.IsValid(e.b)) {
            live = false;
            break;
        }
        GameObject* o = ref.Get();
        if (!o || !o->ActiveInHierarchy() || o->IsDestroyQueued()) break;
        if (other.IsDestroyQueued() || collision.thisCollider->IsDestroyQueued()) {
            live = false;
            break;
        }
        // A copy and not a reference: a nested delivery could grow receivers_ and move its
        // elements while this handler runs.
        const Ref<Component> r = receivers_[k];
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (e.isTrigger) {
            switch (e.phase) {
                case ContactPhase::Enter:
                    Guarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                    break;
                case ContactPhase::Stay:
                    Guarded(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
                    break;
                case ContactPhase::Exit:
                    Guarded(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                    break;
            }
        } else {
            switch (e.phase) {
                case ContactPhase::Enter:
                    Guarded(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                    break;
                case ContactPhase::Stay:
                    Guarded(*c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); });
                    break;
                case ContactPhase::Exit:
                    Guarded(*c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                    break;
            }
        }
    }
    // Gives back only this call's part of the buffer, leaving the entries of an outer delivery in
    // place.
    receivers_.resize(first);
    return live && world_.IsValid(e.a) && world_.IsValid(e.b);
}

void PhysicsSystem::Dispatch() {
    for (const ContactEvent& e : world_.Events()) {
        // A handler for an earlier event may have removed one of these shapes, and its user data
        // must not be read then.
        if (!world_.IsValid(e.a) || !world_.IsValid(e.b)) continue;
        Collider& ca = *static_cast<Collider*>(world_.ShapeUserData(e.a));
        Collider& cb = *static_cast<Collider*>(world_.ShapeUserData(e.b));
        Rigidbody* rbA = RigidbodyOf(ca);
        Rigidbody* rbB = RigidbodyOf(cb);
        GameObject* bodyA = rbA ? &rbA->GetGameObject() : nullptr;
        GameObject* bodyB = rbB ? &rbB->GetGameObject() : nullptr;
        // A pair nobody listens to is passed over before anything is made for it.
        const unsigned hook = HookOf(e);
        // A body's object is looked at only when it differs from the collider's own, which the
        // first two checks have covered.
        if (!Listens(&ca.GetGameObject(), hook) && !Listens(&cb.GetGameObject(), hook) &&
            (bodyA == &ca.GetGameObject() || !Listens(bodyA, hook)) &&
            (bodyB == &cb.GetGameObject() || !Listens(bodyB, hook))) {
            continue;
        }

        // Normals in the event point from b towards a: as they are for a, turned round for b.
        pointsA_.assign(e.points.begin(), e.points.end());
        // Each side has its own buffer because both Collision values exist at once and only view
        // the points. The next event overwrites the buffers, so a handler must copy whatever it
        // wants to keep.
        pointsB_.assign(e.points.begin(), e.points.end());
        for (ContactPoint& p : pointsB_) p.normal = -p.normal;
        // The event's velocity is that of a minus that of b. If a moves at (3, 0, 0) into a
        // resting b, side a receives (-3, 0, 0), the other minus itself, and side b receives (3,
        // 0, 0).
        const Collision forA{&cb, &cb.GetGameObject(), rbB, &ca, pointsA_, -e.relativeVelocity};
        const Collision forB{&ca, &ca.GetGameObject(), rbA, &cb, pointsB_, e.relativeVelocity};

        // Every receiver is named before any handler runs, so a handler that destroys one of
        // them leaves an empty handle, never a dangling pointer.
        Ref<GameObject> targets[4] = {
            Ref<GameObject>(&ca.GetGameObject()),
            Ref<GameObject>(rbA && &rbA->GetGameObject() != &ca.GetGameObject()
                                ? &rbA->GetGameObject()
                                : nullptr),
            Ref<GameObject>(&cb.GetGameObject()),
            Ref<GameObject>(rbB && &rbB->GetGameObject() != &cb.GetGameObject()
                                ? &rbB->GetGameObject()
                                : nullptr),
        };
        // Slots 0 and 1 belong to side a and slots 2 and 3 to side b, the collider's object before
        // its body's object. A slot is empty when there is no separate body object, or when a
        // handler has destroyed the target meanwhile.
        for (int i = 0; i < 4; ++i) {
            GameObject* target = targets[i].Get();
            if (!target) continue;
            if (!world_.IsValid(e.a) || !world_.IsValid(e.b)) break;
            const bool sideA = i < 2;
            if (!Deliver(target, e, sideA ? cb : ca, sideA ? forA : forB)) break;
        }
    }
}

// --- queries --------------------------------------------------------------------------------

RaycastHit PhysicsSystem::ToHit(const ShapeHit& hit) const {
    RaycastHit out;
    // The user data is the Collider pointer that Attach stored with the shape. The rigid body is
    // read from the owner link, so it is the one the shape is attached to in the world.
    auto* c = static_cast<Collider*>(hit.userData);
    out.collider = c;
    out.rigidbody = c->owner_ ? c->owner_->rigidbody : nullptr;
    out.transform = &c->GetTransform();
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    return out;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    auto hit = world_.Raycast(origin, direction, maxDistance, layerMask, triggers);
    if (!hit) return std::nullopt;
    return ToHit(*hit);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance, uint32_t layerMask,
                                                  QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    for (const ShapeHit& hit :
         world_.RaycastAll(origin, direction, maxDistance, layerMask, triggers)) {
        out.push_back(ToHit(hit));
    }
    return out;
}

}  // namespace rf
