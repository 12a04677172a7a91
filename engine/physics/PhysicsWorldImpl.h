#pragma once
// The inside of PhysicsWorld, shared by its files: PhysicsWorld.cpp (the public face),
// PhysicsWorldBodies.cpp (bodies and their Bullet objects), PhysicsWorldShapes.cpp (Bullet shapes
// of geometry), PhysicsWorldContacts.cpp (the touching pairs of a step) and
// PhysicsWorldQueries.cpp (ray queries). Nothing else includes it.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace rf {

namespace physics_detail {

// Convex shapes keep a thin skin; Bullet's default is visibly thick on small objects.
inline constexpr float kConvexMargin = 0.01f;
inline constexpr float kFriction = 0.6f;
inline constexpr float kRestingDepth = 0.002f;
inline constexpr float kMinExtent = 1e-4f;
// Share of the passable distance a step may cover before a dynamic body is swept.
inline constexpr float kCcdMargin = 0.8f;
inline constexpr float kMaxRayLength = 1e5f;
inline constexpr float kSleepLinear = 0.1f;
inline constexpr float kSleepAngular = 0.1f;

inline btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(glm::vec3 p, glm::quat q) {
    return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

inline bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

[[noreturn]] inline void Fail(const std::string& what) {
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

// The dynamics world with the continuous sweeps that cannot meet anything left out: before Bullet
// sweeps a fast body along its step (for the contacts it predicts, and again when it moves the
// body), the sweep's box is tested against the broadphase boxes of every other object; a sweep
// whose box touches none of them can only miss, so the body moves as it would after a miss.
class SweepingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Turns off, for this call, the sweep of every body whose sweep would find nothing.
    void SkipClearSweeps(btScalar timeStep);
    void RestoreSweeps();

    struct Box {
        btVector3 min, max;
        const btCollisionObject* owner;
    };
    std::vector<Box> sweeps_;  // the box each sweep of the call covers
    std::vector<Box> boxes_;   // the broadphase boxes of the call
    std::vector<std::pair<btRigidBody*, btScalar>> skipped_;  // body and its sweep threshold
};

// Bullet's call for each new contact point: records the compound child each side lies on.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int);

}  // namespace physics_detail

// The records of bodies and shapes, the Bullet world they are built into, and the pairs of the
// last step.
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
        std::unique_ptr<physics_detail::TargetMotionState> motion;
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
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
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
    std::unique_ptr<physics_detail::SweepingWorld> world;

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

    Impl();
    ~Impl();

    static Part* PartOf(const btCollisionObject* o) {
        return o ? static_cast<Part*>(o->getUserPointer()) : nullptr;
    }
    // Bullet's call before each internal step: keeps every body's velocity at its start.
    static void PreTick(btDynamicsWorld* w, btScalar);

    // The record of a live id; throws for a stale or unset one.
    BodyRec& Body(BodyId id);
    ShapeRec& Shape(ShapeId id);
    ShapeId IdOf(uint32_t slot) const { return ShapeId{slot, shapes[slot].generation}; }
    BodyId BodyIdOf(uint32_t slot) const { return BodyId{slot, bodies[slot].generation}; }
    // Queues a body's Bullet objects for a rebuild before the next step or query.
    void MarkDirty(BodyRec& b, uint32_t slot);

    // Geometry (PhysicsWorldShapes.cpp): the Bullet shape of a shape's definition.
    void BuildGeometry(ShapeRec& s);
    void Build(ShapeRec& s, const BoxGeometry& g, glm::vec3 scale);
    void Build(ShapeRec& s, const SphereGeometry& g, glm::vec3 scale);
    void Build(ShapeRec& s, const CapsuleGeometry& g, glm::vec3 scale);
    void Build(ShapeRec& s, const ConvexHullGeometry& g, glm::vec3 scale);
    void Build(ShapeRec& s, const TriangleMeshGeometry& g, glm::vec3);
    static std::unique_ptr<btCollisionShape> MakeHull(const std::vector<glm::vec3>& pts,
                                                      glm::vec3 scale);

    // Bodies and their Bullet objects (PhysicsWorldBodies.cpp).
    void Detach(BodyRec& b);
    void FillPart(Part& part, const BodyRec& b, bool trigger);
    std::unique_ptr<Part> NewPart(uint32_t bodySlot, bool trigger, const btTransform& pose);
    void SetMotionFlags(Part& part, const BodyRec& b, bool simulated);
    void ApplyGravity(BodyRec& b);
    static btVector3 LinearFactor(BodyConstraints c);
    static btVector3 AngularFactor(BodyConstraints c);
    void ApplyConstraints(BodyRec& b);
    static float SmallestHalfExtent(const btCollisionShape& shape);
    void ApplyCcd(BodyRec& b);
    void NoteStaticShapes(const Part& part);
    void Rebuild(uint32_t slot);
    void Flush();
    void Place(BodyRec& b, const btTransform& t);
    void StartMoves();

    // Touching pairs (PhysicsWorldContacts.cpp).
    void DropPairsOf(uint64_t key);
    void Gather();

    // Ray queries (PhysicsWorldQueries.cpp).
    template <class Visit, class Limit>
    void Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
              QueryTriggers triggers, Visit&& visit, Limit&& limit);
};

}  // namespace rf
