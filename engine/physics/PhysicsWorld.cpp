#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace rf {

namespace {

// Convex shapes keep a thin skin; Bullet's default is visibly thick on small objects.
constexpr float kConvexMargin = 0.01f;
constexpr float kFriction = 0.6f;
constexpr float kRestingDepth = 0.002f;
constexpr float kMinExtent = 1e-4f;
// Share of the passable distance a step may cover before a dynamic body is swept.
constexpr float kCcdMargin = 0.8f;
constexpr float kMaxRayLength = 1e5f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform MakeTransform(glm::vec3 p, glm::quat q) {
    return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument("PhysicsWorld: " + what);
}

// Holds the pose a kinematic object is to reach in the next step; Bullet reads it when the step
// starts and derives the object's velocity from the distance travelled.
struct TargetMotionState final : btMotionState {
    btTransform target;
    explicit TargetMotionState(const btTransform& t) : target(t) {}
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

// The index of the compound child a contact lies on. Bullet records the child index while it
// walks a compound, but a triangle mesh child overwrites it with its triangle, so the index is
// read from the chain of wrappers instead: the wrapper just below the top names the child.
int ChildIndexOf(const btCollisionObjectWrapper* w) {
    const btCollisionObjectWrapper* child = nullptr;
    while (w->m_parent) {
        child = w;
        w = w->m_parent;
    }
    return (child && w->getCollisionShape()->isCompound()) ? child->m_index : 0;
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    cp.m_index0 = ChildIndexOf(w0);
    cp.m_index1 = ChildIndexOf(w1);
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Part;

    struct MeshData {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };

    struct ShapeRec {
        uint32_t generation = 0;
        bool alive = false;
        uint32_t body = 0;
        ShapeDef def;
        std::unique_ptr<btCollisionShape> shape;
        // Triangle meshes: the arrays Bullet reads, and a hull used while the body is dynamic.
        std::unique_ptr<MeshData> mesh;
        std::unique_ptr<btCollisionShape> meshHull;
        Part* part = nullptr;
        int child = -1;
    };

    // One Bullet object of a body: the solid shapes, or the triggers (which must not respond).
    struct Part {
        uint32_t body = 0;
        bool trigger = false;
        std::unique_ptr<btCompoundShape> compound;  // null when the one shape is used directly
        btCollisionShape* shape = nullptr;
        std::vector<uint32_t> shapes;  // shape slot of each child
        std::unique_ptr<TargetMotionState> motion;
        std::unique_ptr<btRigidBody> object;
        bool inWorld = false;

        uint32_t ShapeAt(int childIndex) const {
            if (!compound || shapes.size() == 1) return shapes[0];
            if (childIndex < 0 || size_t(childIndex) >= shapes.size()) return UINT32_MAX;
            return shapes[size_t(childIndex)];
        }
    };

    struct BodyRec {
        uint32_t generation = 0;
        bool alive = false;
        BodyType type = BodyType::Static;
        bool movedStatic = false;  // a static body that has been moved: kinematic for Bullet
        float mass = 1.0f;
        bool useGravity = true;
        float linearDamping = 0.0f;
        float angularDamping = 0.05f;
        BodyConstraints constraints = BodyConstraints::None;
        void* userData = nullptr;
        std::vector<uint32_t> shapes;
        std::unique_ptr<Part> main;  // always present: it carries the pose and velocity
        std::unique_ptr<Part> triggers;
        bool dirty = true;
        bool hasMove = false;
        btTransform moveTarget;
        btVector3 stepVelocity{0, 0, 0};

        bool MovesForBullet() const { return type == BodyType::Kinematic || movedStatic; }
    };

    struct PairFilter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Part* a = PartOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Part* b = PartOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (!a || !b || a->body == b->body || a->shapes.empty() || b->shapes.empty()) {
                return false;
            }
            BodyType ta = impl->bodies[a->body].type;
            BodyType tb = impl->bodies[b->body].type;
            if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return true;
            return (ta == BodyType::Kinematic || tb == BodyType::Kinematic) &&
                   (a->trigger || b->trigger);
        }
    };

    struct Pair {
        uint64_t ka = 0, kb = 0;
        ShapeId a, b;
        bool trigger = false;
        uint32_t first = 0, count = 0;
    };
    struct RawPoint {
        uint64_t ka, kb;
        ShapeId a, b;
        ContactPoint point;
    };

    // Declared in construction order; the destructor takes the world apart explicitly.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    PairFilter filter;
    btEmptyShape emptyShape;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<BodyRec> bodies;
    // Half the thickness of the thinnest enabled, solid, non-dynamic shape added so far.
    float thinnestStaticHalf = std::numeric_limits<float>::infinity();
    std::vector<uint32_t> freeBodies;
    std::vector<ShapeRec> shapes;
    std::vector<uint32_t> freeShapes;
    std::vector<uint32_t> dirtyBodies;
    // Geometry detached from shapes that a body not yet rebuilt may still point at.
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;
    std::vector<std::unique_ptr<MeshData>> meshGraveyard;
    std::vector<std::unique_ptr<Part>> partGraveyard;

    glm::vec3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    size_t liveBodies = 0;

    std::vector<Pair> touching;  // pairs touching after the last step, sorted by key
    std::vector<Pair> current;
    std::vector<RawPoint> raw;
    std::vector<ContactPoint> points;
    std::vector<ContactEvent> events;

    Impl() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), config.get());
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

    ~Impl() {
        for (BodyRec& b : bodies) {
            if (b.alive) Detach(b);
        }
        world.reset();
    }

    static Part* PartOf(const btCollisionObject* o) {
        return o ? static_cast<Part*>(o->getUserPointer()) : nullptr;
    }

    static void PreTick(btDynamicsWorld* w, btScalar) {
        auto* self = static_cast<Impl*>(w->getWorldUserInfo());
        for (BodyRec& b : self->bodies) {
            if (b.alive) b.stepVelocity = b.main->object->getLinearVelocity();
        }
    }

    BodyRec& Body(BodyId id) {
        if (id.index >= bodies.size() || !bodies[id.index].alive ||
            bodies[id.index].generation != id.generation) {
            Fail("stale or unset body id");
        }
        return bodies[id.index];
    }
    ShapeRec& Shape(ShapeId id) {
        if (id.index >= shapes.size() || !shapes[id.index].alive ||
            shapes[id.index].generation != id.generation) {
            Fail("stale or unset shape id");
        }
        return shapes[id.index];
    }
    ShapeId IdOf(uint32_t slot) const { return ShapeId{slot, shapes[slot].generation}; }
    BodyId BodyIdOf(uint32_t slot) const { return BodyId{slot, bodies[slot].generation}; }

    void MarkDirty(BodyRec& b, uint32_t slot) {
        if (!b.dirty) {
            b.dirty = true;
            dirtyBodies.push_back(slot);
        }
    }

    // --- geometry -------------------------------------------------------------------------

    void BuildGeometry(ShapeRec& s) {
        const glm::vec3 scale = glm::abs(s.def.scale);
        if (!Finite(scale) || !Finite(s.def.position)) Fail("shape pose or scale is not finite");
        s.mesh.reset();
        s.meshHull.reset();
        std::visit([&](const auto& g) { Build(s, g, scale); }, s.def.geometry);
    }

    void Build(ShapeRec& s, const BoxGeometry& g, glm::vec3 scale) {
        glm::vec3 h = glm::max(glm::abs(g.halfExtents) * scale, glm::vec3(kMinExtent));
        if (!Finite(h)) Fail("box size is not finite");
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        box->setMargin(std::min(kConvexMargin, 0.5f * std::min({h.x, h.y, h.z})));
        s.shape = std::move(box);
    }
    void Build(ShapeRec& s, const SphereGeometry& g, glm::vec3 scale) {
        float r = std::max(std::abs(g.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
        if (!std::isfinite(r)) Fail("sphere radius is not finite");
        s.shape = std::make_unique<btSphereShape>(r);
    }
    void Build(ShapeRec& s, const CapsuleGeometry& g, glm::vec3 scale) {
        if (g.direction < 0 || g.direction > 2) {
            Fail("capsule direction must be 0 (x), 1 (y) or 2 (z), not " +
                 std::to_string(g.direction));
        }
        const int a = g.direction;
        const float side = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
        float r = std::max(std::abs(g.radius) * side, kMinExtent);
        float h = std::abs(g.height) * scale[a];
        if (!std::isfinite(r) || !std::isfinite(h)) Fail("capsule size is not finite");
        float cylinder = std::max(0.0f, h - 2.0f * r);
        if (a == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (a == 1) s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        if (a == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    static std::unique_ptr<btCollisionShape> MakeHull(const std::vector<glm::vec3>& pts,
                                                      glm::vec3 scale) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (glm::vec3 p : pts) {
            if (!Finite(p)) Fail("hull point is not finite");
            hull->addPoint(ToBt(p * scale), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(kConvexMargin);
        return hull;
    }
    void Build(ShapeRec& s, const ConvexHullGeometry& g, glm::vec3 scale) {
        if (g.points.empty()) Fail("convex hull has no points");
        s.shape = MakeHull(g.points, scale);
    }
    void Build(ShapeRec& s, const TriangleMeshGeometry& g, glm::vec3) {
        if (g.indices.empty() || g.indices.size() % 3 != 0) {
            Fail("triangle mesh needs a non-empty index list of whole triangles, got " +
                 std::to_string(g.indices.size()) + " indices");
        }
        for (uint32_t i : g.indices) {
            if (i >= g.positions.size()) {
                Fail("triangle mesh index " + std::to_string(i) + " is beyond its " +
                     std::to_string(g.positions.size()) + " positions");
            }
        }
        auto mesh = std::make_unique<MeshData>();
        mesh->vertices.reserve(g.positions.size() * 3);
        for (glm::vec3 p : g.positions) {
            if (!Finite(p)) Fail("triangle mesh position is not finite");
            glm::vec3 q = p * s.def.scale;  // keep the sign: a mirrored mesh stays mirrored
            mesh->vertices.insert(mesh->vertices.end(), {q.x, q.y, q.z});
        }
        mesh->indices.assign(g.indices.begin(), g.indices.end());
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            int(mesh->indices.size() / 3), mesh->indices.data(), int(3 * sizeof(int)),
            int(g.positions.size()), mesh->vertices.data(), int(3 * sizeof(btScalar)));
        s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
        s.meshHull = MakeHull(g.positions, s.def.scale);
        s.mesh = std::move(mesh);
    }

    // --- bodies and their Bullet objects --------------------------------------------------

    void Detach(BodyRec& b) {
        for (Part* p : {b.main.get(), b.triggers.get()}) {
            if (p && p->inWorld) {
                world->removeRigidBody(p->object.get());
                p->inWorld = false;
            }
        }
    }

    // Puts the shapes of one kind into a part's shape: the shape itself when it is alone and
    // sits at the body's origin, a compound otherwise.
    void FillPart(Part& part, const BodyRec& b, bool trigger) {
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

    std::unique_ptr<Part> NewPart(uint32_t bodySlot, bool trigger, const btTransform& pose) {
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

    void SetMotionFlags(Part& part, const BodyRec& b, bool simulated) {
        btRigidBody& o = *part.object;
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE |
                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        if (part.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (part.compound) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (simulated) {
            btVector3 inertia(0, 0, 0);
            if (part.shapes.size() == 1) {
                const ShapeRec& s = shapes[part.shapes[0]];
                (s.meshHull ? s.meshHull.get() : s.shape.get())
                    ->calculateLocalInertia(b.mass, inertia);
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

    void ApplyGravity(BodyRec& b) {
        btRigidBody& o = *b.main->object;
        if (b.type == BodyType::Dynamic && b.useGravity) {
            o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(ToBt(gravity));
        } else {
            o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(btVector3(0, 0, 0));
        }
    }

    static btVector3 LinearFactor(BodyConstraints c) {
        return btVector3(HasAll(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                         HasAll(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                         HasAll(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
    }
    static btVector3 AngularFactor(BodyConstraints c) {
        return btVector3(HasAll(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                         HasAll(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                         HasAll(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
    }

    void ApplyConstraints(BodyRec& b) {
        btRigidBody& o = *b.main->object;
        o.setLinearFactor(LinearFactor(b.constraints));
        o.setAngularFactor(AngularFactor(b.constraints));
        if (b.type == BodyType::Dynamic) {
            o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
            o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
        }
    }

    static float SmallestHalfExtent(const btCollisionShape& shape) {
        btVector3 mn, mx;
        shape.getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = 0.5f * (mx - mn);
        return std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    }

    void ApplyCcd(BodyRec& b) {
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
    void NoteStaticShapes(const Part& part) {
        float thinnest = thinnestStaticHalf;
        for (uint32_t slot : part.shapes)
            thinnest = std::min(thinnest, SmallestHalfExtent(*shapes[slot].shape));
        if (thinnest >= thinnestStaticHalf) return;
        thinnestStaticHalf = thinnest;
        for (BodyRec& other : bodies)
            if (other.alive && other.type == BodyType::Dynamic && other.main) ApplyCcd(other);
    }

    void Rebuild(uint32_t slot) {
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

    void Flush() {
        for (uint32_t slot : dirtyBodies) {
            if (bodies[slot].alive && bodies[slot].dirty) Rebuild(slot);
        }
        dirtyBodies.clear();
        graveyard.clear();
        meshGraveyard.clear();
        partGraveyard.clear();
    }

    // Puts every part of a body at a pose now; a kinematic part's next step starts from it.
    void Place(BodyRec& b, const btTransform& t) {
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

    void DropPairsOf(uint64_t key) {
        std::erase_if(touching, [key](const Pair& p) { return p.ka == key || p.kb == key; });
    }

    void StartMoves() {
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

    // Compares the pairs touching after this step with those of the last one.
    void Gather() {
        raw.clear();
        const int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const int n = m->getNumContacts();
            if (n == 0) continue;
            const Part* pa = PartOf(m->getBody0());
            const Part* pb = PartOf(m->getBody1());
            if (!pa || !pb || pa->shapes.empty() || pb->shapes.empty()) continue;
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > 0.0f) continue;  // near but apart
                uint32_t sa = pa->ShapeAt(p.m_index0);
                uint32_t sb = pb->ShapeAt(p.m_index1);
                if (sa == UINT32_MAX || sb == UINT32_MAX) continue;
                ContactPoint cp;
                cp.point = ToGlm(0.5f * (p.getPositionWorldOnA() + p.getPositionWorldOnB()));
                cp.normal = ToGlm(p.m_normalWorldOnB);
                cp.separation = p.getDistance();
                ShapeId a = IdOf(sa), b = IdOf(sb);
                if (a.Key() > b.Key()) {
                    std::swap(a, b);
                    cp.normal = -cp.normal;
                }
                raw.push_back(RawPoint{a.Key(), b.Key(), a, b, cp});
            }
        }
        std::sort(raw.begin(), raw.end(), [](const RawPoint& x, const RawPoint& y) {
            return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
        });

        points.clear();
        current.clear();
        for (const RawPoint& r : raw) {
            if (current.empty() || current.back().ka != r.ka || current.back().kb != r.kb) {
                Pair pair;
                pair.ka = r.ka;
                pair.kb = r.kb;
                pair.a = r.a;
                pair.b = r.b;
                pair.trigger = shapes[r.a.index].def.isTrigger || shapes[r.b.index].def.isTrigger;
                pair.first = uint32_t(points.size());
                current.push_back(pair);
            }
            if (!current.back().trigger) {
                points.push_back(r.point);
                ++current.back().count;
            }
        }

        events.clear();
        auto less = [](const Pair& x, const Pair& y) {
            return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
        };
        auto emit = [&](const Pair& p, ContactPhase phase) {
            ContactEvent e;
            e.phase = phase;
            e.a = p.a;
            e.b = p.b;
            e.isTrigger = p.trigger;
            if (phase != ContactPhase::Exit) {
                e.points = std::span<const ContactPoint>(points.data() + p.first, p.count);
                e.relativeVelocity = ToGlm(bodies[shapes[p.a.index].body].stepVelocity -
                                           bodies[shapes[p.b.index].body].stepVelocity);
            }
            events.push_back(e);
        };
        size_t i = 0, j = 0;
        while (i < current.size() || j < touching.size()) {
            if (j == touching.size() || (i < current.size() && less(current[i], touching[j]))) {
                emit(current[i++], ContactPhase::Enter);
            } else if (i == current.size() || less(touching[j], current[i])) {
                emit(touching[j++], ContactPhase::Exit);
            } else {
                emit(current[i++], ContactPhase::Stay);
                ++j;
            }
        }
        touching.swap(current);
    }

    // --- queries --------------------------------------------------------------------------

    struct Candidates final : btBroadphaseRayCallback {
        std::vector<const btCollisionObject*> objects;
        Candidates(const btVector3& from, const btVector3& to) {
            btVector3 dir = (to - from).normalized();
            for (int k = 0; k < 3; ++k) {
                m_rayDirectionInverse[k] =
                    dir[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[k];
                m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
            }
            m_lambda_max = dir.dot(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    struct ChildRay final : btCollisionWorld::RayResultCallback {
        bool hit = false;
        float fraction = 1.0f;
        btVector3 normal{0, 0, 0};
        btMatrix3x3 basis;  // of the shape being tested
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
            if (r.m_hitFraction < fraction || !hit) {
                hit = true;
                fraction = r.m_hitFraction;
                normal = worldNormal ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
            }
            // Within one shape only its nearest hit matters.
            return fraction;
        }
    };

    // Calls visit(hit, fraction) for the nearest hit of every shape the ray meets; limit() gives
    // the fraction beyond which hits no longer matter.
    template <class Visit, class Limit>
    void Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
              QueryTriggers triggers, Visit&& visit, Limit&& limit) {
        Flush();
        const float len = glm::length(direction);
        if (!Finite(origin) || !std::isfinite(len) || len <= 0.0f || !(maxDistance > 0.0f)) {
            return;
        }
        const float dist = std::min(maxDistance, kMaxRayLength);
        const glm::vec3 dir = direction / len;
        const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
        const bool hitTriggers = triggers == QueryTriggers::Collide ||
                                 (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
        Candidates candidates(from, to);
        broadphase->rayTest(from, to, candidates);
        const btTransform fromT(btQuaternion::getIdentity(), from);
        const btTransform toT(btQuaternion::getIdentity(), to);
        for (const btCollisionObject* obj : candidates.objects) {
            const Part* part = PartOf(obj);
            if (!part || (part->trigger && !hitTriggers)) continue;
            for (size_t c = 0; c < part->shapes.size(); ++c) {
                const ShapeRec& s = shapes[part->shapes[c]];
                if (s.def.layer > 31 || !((layerMask >> s.def.layer) & 1u)) continue;
                btTransform childWorld = obj->getWorldTransform();
                const btCollisionShape* childShape = part->shape;
                if (part->compound) {
                    childWorld = childWorld * part->compound->getChildTransform(int(c));
                    childShape = part->compound->getChildShape(int(c));
                }
                ChildRay ray;
                ray.m_closestHitFraction = limit();
                ray.basis = childWorld.getBasis();
                btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj),
                                                childShape, childWorld, ray);
                if (!ray.hit) continue;
                ShapeHit hit;
                hit.shape = IdOf(part->shapes[c]);
                hit.body = BodyIdOf(s.body);
                hit.point = origin + dir * (ray.fraction * dist);
                hit.normal = ToGlm(ray.normal.fuzzyZero() ? ray.normal : ray.normal.normalized());
                hit.distance = ray.fraction * dist;
                hit.userData = s.def.userData;
                visit(hit, ray.fraction);
            }
        }
    }
};

// --- public face ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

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
    Impl::BodyRec& b = m.bodies[slot];
    b.generation = b.generation + 1;
    b.alive = true;
    b.type = def.type;
    b.movedStatic = false;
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
    for (uint32_t s : std::vector<uint32_t>(b.shapes)) RemoveShape(m.IdOf(s));
    m.Detach(b);
    m.partGraveyard.push_back(std::move(b.main));
    if (b.triggers) m.partGraveyard.push_back(std::move(b.triggers));
    b.alive = false;
    b.shapes.clear();
    m.freeBodies.push_back(id.index);
    --m.liveBodies;
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return id.index < impl_->bodies.size() && impl_->bodies[id.index].alive &&
           impl_->bodies[id.index].generation == id.generation;
}

ShapeId PhysicsWorld::AddShape(BodyId bodyId, const ShapeDef& def) {
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(bodyId);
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
    m.DropPairsOf(id.Key());
    m.MarkDirty(m.bodies[s.body], s.body);
}
bool PhysicsWorld::IsShapeTrigger(ShapeId id) const {
    return impl_->Shape(id).def.isTrigger;
}

void PhysicsWorld::SetShapeLayer(ShapeId id, uint32_t layer) {
    if (layer > 31) Fail("layer must be 0..31, not " + std::to_string(layer));
    impl_->Shape(id).def.layer = layer;
}

void PhysicsWorld::SetShapeGeometry(ShapeId id, const ShapeGeometry& geometry, glm::vec3 scale) {
    Impl& m = *impl_;
    Impl::ShapeRec& s = m.Shape(id);
    Impl::ShapeRec built;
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
    if (!s.def.enabled || b.dirty) return;
    Impl::Part* part = s.part;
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
    const btTransform pose = o.getWorldTransform();
    b.type = type;
    b.movedStatic = false;
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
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
    b.hasMove = false;
    m.Place(b, MakeTransform(position, rotation));
}

void PhysicsWorld::MoveBody(BodyId id, glm::vec3 position, glm::quat rotation) {
    if (!Finite(position)) Fail("body position is not finite");
    Impl& m = *impl_;
    Impl::BodyRec& b = m.Body(id);
    b.hasMove = true;
    b.moveTarget = MakeTransform(position, rotation);
    if (b.type == BodyType::Static && !b.movedStatic) {
        b.movedStatic = true;
        m.MarkDirty(b, id.index);
    }
}

void PhysicsWorld::MoveBodyPosition(BodyId id, glm::vec3 position) {
    Impl::BodyRec& b = impl_->Body(id);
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
    b.constraints = constraints & BodyConstraints::FreezeAll;
    m.ApplyConstraints(b);
    b.main->object->activate(true);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    Impl::BodyRec& b = impl_->Body(id);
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
        if (!b.alive || b.type != BodyType::Dynamic) continue;
        m.ApplyGravity(b);
        b.main->object->activate(true);
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) Fail("step length must be positive");
    Impl& m = *impl_;
    m.Flush();
    m.StartMoves();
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

std::optional<ShapeHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, uint32_t layerMask,
                                              QueryTriggers triggers) const {
    std::optional<ShapeHit> best;
    float bestFraction = 1.0f;
    impl_->Cast(
        origin, direction, maxDistance, layerMask, triggers,
        [&](const ShapeHit& hit, float fraction) {
            if (!best || fraction < bestFraction) {
                best = hit;
                bestFraction = fraction;
            }
        },
        [&] { return best ? bestFraction : 1.0f; });
    return best;
}

std::vector<ShapeHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggers triggers) const {
    std::vector<ShapeHit> hits;
    impl_->Cast(
        origin, direction, maxDistance, layerMask, triggers,
        [&](const ShapeHit& hit, float) { hits.push_back(hit); }, [] { return 1.0f; });
    std::sort(hits.begin(), hits.end(),
              [](const ShapeHit& a, const ShapeHit& b) { return a.distance < b.distance; });
    return hits;
}

size_t PhysicsWorld::BodyCount() const {
    return impl_->liveBodies;
}

}  // namespace rf
