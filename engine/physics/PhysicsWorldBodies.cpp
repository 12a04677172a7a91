#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace rf {

using namespace physics_detail;

namespace {
constexpr int kManifoldPoolSize = 512;
constexpr int kAlgorithmPoolSize = 512;
}  // namespace

PhysicsWorld::Impl::Impl() {
    // The default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MiB, every
    // page touched at start); a tower's busiest moment uses a few hundred, and past the pool
    // both are allocated one by one, so a smaller pool changes no result.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SweepingWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            config.get());
    filter.impl = this;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(gravity));
    world->setInternalTickCallback(&PreTick, this, true);
    // Resting bodies settle this far inside what they rest on, so touching stays touching
    // instead of flickering around zero distance.
    world->getSolverInfo().m_linearSlop = kRestingDepth;
    gContactAddedCallback = &OnContactAdded;
}

PhysicsWorld::Impl::~Impl() {
    for (BodyRec& b : bodies) {
        if (b.alive) Detach(b);
    }
    world.reset();
}

void PhysicsWorld::Impl::PreTick(btDynamicsWorld* w, btScalar) {
    auto* self = static_cast<Impl*>(w->getWorldUserInfo());
    for (BodyRec& b : self->bodies) {
        if (b.alive) b.stepVelocity = b.main->object->getLinearVelocity();
    }
}

PhysicsWorld::Impl::BodyRec& PhysicsWorld::Impl::Body(BodyId id) {
    if (id.index >= bodies.size() || !bodies[id.index].alive ||
        bodies[id.index].generation != id.generation) {
        Fail("stale or unset body id");
    }
    return bodies[id.index];
}

PhysicsWorld::Impl::ShapeRec& PhysicsWorld::Impl::Shape(ShapeId id) {
    if (id.index >= shapes.size() || !shapes[id.index].alive ||
        shapes[id.index].generation != id.generation) {
        Fail("stale or unset shape id");
    }
    return shapes[id.index];
}

void PhysicsWorld::Impl::MarkDirty(BodyRec& b, uint32_t slot) {
    if (!b.dirty) {
        b.dirty = true;
        dirtyBodies.push_back(slot);
    }
}

void PhysicsWorld::Impl::Detach(BodyRec& b) {
    for (Part* p : {b.main.get(), b.triggers.get()}) {
        if (p && p->inWorld) {
            world->removeRigidBody(p->object.get());
            p->inWorld = false;
        }
    }
}

// Puts the shapes of one kind into a part's shape: the shape itself when it is alone and
// sits at the body's origin, a compound otherwise.
void PhysicsWorld::Impl::FillPart(Part& part, const BodyRec& b, bool trigger) {
    part.shapes.clear();
    for (uint32_t slot : b.shapes) {
        const ShapeRec& s = shapes[slot];
        if (s.def.enabled && s.def.isTrigger == trigger) part.shapes.push_back(slot);
    }
    auto childShape = [&](const ShapeRec& s) {
        return (s.meshHull && b.type == BodyType::Dynamic && !trigger) ? s.meshHull.get()
                                                                       : s.shape.get();
    };
    auto compound = std::make_unique<btCompoundShape>(true, int(part.shapes.size()));
    bool direct = part.shapes.size() == 1;
    for (size_t i = 0; i < part.shapes.size(); ++i) {
        ShapeRec& s = shapes[part.shapes[i]];
        btTransform local = MakeTransform(s.def.position, s.def.rotation);
        direct = direct && local == btTransform::getIdentity();
        compound->addChildShape(local, childShape(s));
        s.part = &part;
        s.child = int(i);
    }
    if (part.shapes.empty()) {
        part.compound.reset();
        part.shape = &emptyShape;
    } else if (direct) {
        part.compound.reset();
        part.shape = childShape(shapes[part.shapes[0]]);
    } else {
        part.compound = std::move(compound);
        part.shape = part.compound.get();
    }
}

std::unique_ptr<PhysicsWorld::Impl::Part> PhysicsWorld::Impl::NewPart(uint32_t bodySlot,
                                                                      bool trigger,
                                                                      const btTransform& pose) {
    auto part = std::make_unique<Part>();
    part->body = bodySlot;
    part->trigger = trigger;
    part->motion = std::make_unique<TargetMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, part->motion.get(), &emptyShape);
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    part->object = std::make_unique<btRigidBody>(info);
    part->object->setUserPointer(part.get());
    part->shape = &emptyShape;
    return part;
}

void PhysicsWorld::Impl::SetMotionFlags(Part& part, const BodyRec& b, bool simulated) {
    btRigidBody& o = *part.object;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (part.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (part.compound) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (simulated) {
        // Bullet moves a simulated body itself; a motion state would only cost it a pose to
        // hand out after every step, which nothing here reads.
        o.setMotionState(nullptr);
        btVector3 inertia(0, 0, 0);
        if (part.shapes.size() == 1) {
            const ShapeRec& s = shapes[part.shapes[0]];
            (s.meshHull ? s.meshHull.get() : s.shape.get())->calculateLocalInertia(b.mass, inertia);
        } else if (part.compound) {
            part.compound->calculateLocalInertia(b.mass, inertia);
        }
        o.setMassProps(b.mass, inertia);
        o.setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
        o.updateInertiaTensor();
        o.setSleepingThresholds(kSleepLinear, kSleepAngular);
        o.forceActivationState(ACTIVE_TAG);
        o.activate(true);
    } else {
        if (!o.getMotionState()) {
            // Taking the motion state back must not take its stale pose with it.
            const btTransform pose = o.getWorldTransform();
            o.setMotionState(part.motion.get());
            o.setWorldTransform(pose);
        }
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        if (b.MovesForBullet() || b.type == BodyType::Dynamic) {
            o.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
            o.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        }
    }
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
    btRigidBody& o = *b.main->object;
    if (b.type == BodyType::Dynamic && b.useGravity) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(ToBt(gravity));
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
}

btVector3 PhysicsWorld::Impl::LinearFactor(BodyConstraints c) {
    return btVector3(HasAll(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                     HasAll(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                     HasAll(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

btVector3 PhysicsWorld::Impl::AngularFactor(BodyConstraints c) {
    return btVector3(HasAll(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                     HasAll(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                     HasAll(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

void PhysicsWorld::Impl::ApplyConstraints(BodyRec& b) {
    btRigidBody& o = *b.main->object;
    o.setLinearFactor(LinearFactor(b.constraints));
    o.setAngularFactor(AngularFactor(b.constraints));
    if (b.type == BodyType::Dynamic) {
        o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
        o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
    }
}

float PhysicsWorld::Impl::SmallestHalfExtent(const btCollisionShape& shape) {
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = 0.5f * (mx - mn);
    return std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
}

void PhysicsWorld::Impl::ApplyCcd(BodyRec& b) {
    btRigidBody& o = *b.main->object;
    if (b.type != BodyType::Dynamic || b.main->shapes.empty()) {
        o.setCcdMotionThreshold(0.0f);
        o.setCcdSweptSphereRadius(0.0f);
        return;
    }
    float inner = SmallestHalfExtent(*b.main->shape);
    // A step that moves the body by less than its own half size plus half the thinnest
    // non-moving shape cannot carry it through that shape, so only longer steps sweep (with a
    // margin). Without such shapes, half its own size is the limit.
    float passable = inner + std::min(thinnestStaticHalf, inner);
    o.setCcdMotionThreshold(kCcdMargin * passable);
    o.setCcdSweptSphereRadius(0.8f * inner);
}

// Keeps the thinnest non-moving shape in view; when a thinner one arrives, every dynamic
// body's sweep limit follows. The limit never grows again, which only costs sweeps.
void PhysicsWorld::Impl::NoteStaticShapes(const Part& part) {
    float thinnest = thinnestStaticHalf;
    for (uint32_t slot : part.shapes)
        thinnest = std::min(thinnest, SmallestHalfExtent(*shapes[slot].shape));
    if (thinnest >= thinnestStaticHalf) return;
    thinnestStaticHalf = thinnest;
    for (BodyRec& other : bodies)
        if (other.alive && other.type == BodyType::Dynamic && other.main) ApplyCcd(other);
}

void PhysicsWorld::Impl::Rebuild(uint32_t slot) {
    BodyRec& b = bodies[slot];
    Detach(b);
    const btTransform pose = b.main->object->getWorldTransform();
    const bool dynamic = b.type == BodyType::Dynamic;

    FillPart(*b.main, b, false);
    b.main->object->setCollisionShape(b.main->shape);
    SetMotionFlags(*b.main, b, dynamic);
    if (!dynamic) {
        b.main->object->setInterpolationWorldTransform(pose);
    }
    ApplyGravity(b);
    ApplyConstraints(b);
    if (!dynamic) NoteStaticShapes(*b.main);
    ApplyCcd(b);
    b.main->object->setDamping(std::clamp(b.linearDamping, 0.0f, 1.0f),
                               std::clamp(b.angularDamping, 0.0f, 1.0f));
    if (dynamic || !b.main->shapes.empty()) {
        world->addRigidBody(b.main->object.get());
        b.main->inWorld = true;
    }

    bool anyTrigger = std::any_of(b.shapes.begin(), b.shapes.end(), [&](uint32_t s) {
        return shapes[s].def.enabled && shapes[s].def.isTrigger;
    });
    if (anyTrigger) {
        if (!b.triggers) b.triggers = NewPart(slot, true, pose);
        Part& t = *b.triggers;
        FillPart(t, b, true);
        t.object->setCollisionShape(t.shape);
        SetMotionFlags(t, b, false);
        // While the main part's pose waits for a step, the triggers wait with it.
        t.motion->target = b.MovesForBullet() ? b.main->motion->target : pose;
        t.object->setWorldTransform(pose);
        t.object->setInterpolationWorldTransform(pose);
        world->addRigidBody(t.object.get());
        t.inWorld = true;
    } else if (b.triggers) {
        partGraveyard.push_back(std::move(b.triggers));
    }
    b.dirty = false;
}

void PhysicsWorld::Impl::Flush() {
    for (uint32_t slot : dirtyBodies) {
        if (bodies[slot].alive && bodies[slot].dirty) Rebuild(slot);
    }
    dirtyBodies.clear();
    graveyard.clear();
    meshGraveyard.clear();
    partGraveyard.clear();
}

// Puts every part of a body at a pose now; a kinematic part's next step starts from it.
void PhysicsWorld::Impl::Place(BodyRec& b, const btTransform& t) {
    for (Part* p : {b.main.get(), b.triggers.get()}) {
        if (!p) continue;
        btRigidBody& o = *p->object;
        o.setWorldTransform(t);
        o.setInterpolationWorldTransform(t);
        p->motion->target = t;
        if (b.type == BodyType::Dynamic && p == b.main.get()) {
            o.updateInertiaTensor();
            o.activate(true);
        }
        if (p->inWorld) world->updateSingleAabb(&o);
    }
}

void PhysicsWorld::Impl::StartMoves() {
    for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
        BodyRec& b = bodies[slot];
        if (!b.alive) continue;
        if (b.hasMove) {
            b.hasMove = false;
            if (b.type == BodyType::Dynamic) {
                Place(b, b.moveTarget);
            } else {
                for (Part* p : {b.main.get(), b.triggers.get()}) {
                    if (p) p->motion->target = b.moveTarget;
                }
                // A main part outside the world holds the pose Bullet would give it.
                if (!b.main->inWorld) b.main->object->setWorldTransform(b.moveTarget);
            }
        }
        if (b.type == BodyType::Dynamic && b.triggers) {
            b.triggers->motion->target = b.main->object->getWorldTransform();
        }
    }
}

}  // namespace rf
