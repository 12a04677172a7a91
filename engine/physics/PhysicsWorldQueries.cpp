/*
 * Answers ray queries in two stages: the broadphase gathers the objects whose boxes the ray may
 * cross, then the shapes of each are ray-tested exactly. Both public queries run through Cast,
 * which filters by trigger and layer and hands each shape's nearest hit to a visitor. A second
 * callback, asked before every exact test, says how far along the ray hits still matter, so the
 * nearest-hit query narrows as it goes while the all-hits query keeps the full length. Fractions
 * run from 0 at the origin to 1 at the clamped end of the ray.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace rf {

using namespace physics_detail;

namespace {

// Besides collecting objects, it must fill the base class fields that Bullet's tree walk reads to
// test boxes. Ray (0,0,0) to (0,-2,0) gives the direction (0,-1,0), signs 0, 1, 0 and a length of
// 2.
struct Candidates final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> objects;
    Candidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int k = 0; k < 3; ++k) {
            // An axis the ray does not move along would divide by zero, so a huge finite inverse
            // stands in.
            m_rayDirectionInverse[k] = dir[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[k];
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
        // The !hit test lets a first hit in even at fraction 1.0, which the strict comparison
        // alone would drop.
        if (r.m_hitFraction < fraction || !hit) {
            hit = true;
            fraction = r.m_hitFraction;
            // Bullet reports the normal either in world space or in the shape's own space; only
            // the latter needs rotating.
            normal = worldNormal ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
        }
        // Within one shape only its nearest hit matters.
        return fraction;
    }
};

}  // namespace

// Calls visit at most once per shape, in broadphase order rather than by distance, so callers must
// pick or sort for themselves.
template <class Visit, class Limit>
void PhysicsWorld::Impl::Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers, Visit&& visit,
                              Limit&& limit) {
    Flush();
    const float len = glm::length(direction);
    // Written as !(maxDistance > 0) so that NaN is rejected too; infinity passes and is clamped to
    // kMaxRayLength below. The direction need not be unit length: (0,0,5) is used as (0,0,1).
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
            // The range test must come first, as shifting a 32-bit mask by 32 or more is
            // undefined. Mask 8 lets through layer 3 only, since 8 >> 3 is 1.
            if (s.def.layer > 31 || !((layerMask >> s.def.layer) & 1u)) continue;
            btTransform childWorld = obj->getWorldTransform();
            const btCollisionShape* childShape = part->shape;
            // Entry c of part->shapes and child c of the compound must describe the same shape, or
            // hits would carry the wrong id and user data.
            if (part->compound) {
                childWorld = childWorld * part->compound->getChildTransform(int(c));
                childShape = part->compound->getChildShape(int(c));
            }
            ChildRay ray;
            // Bullet drops hits beyond this fraction: once a hit at 0.4 is held, later shapes are
            // searched over the first 40% of the ray.
            ray.m_closestHitFraction = limit();
            ray.basis = childWorld.getBasis();
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj),
                                            childShape, childWorld, ray);
            if (!ray.hit) continue;
            ShapeHit hit;
            hit.shape = IdOf(part->shapes[c]);
            hit.body = BodyIdOf(s.body);
            hit.point = origin + dir * (ray.fraction * dist);
            // Normalizing a near-zero normal would divide by almost nothing, so it is passed on as
            // it is.
            hit.normal = ToGlm(ray.normal.fuzzyZero() ? ray.normal : ray.normal.normalized());
            hit.distance = ray.fraction * dist;
            hit.userData = s.def.userData;
            visit(hit, ray.fraction);
        }
    }
}

// The two callbacks share bestFraction: a hit at 0.6 followed by one at 0.3 leaves the second in
// best and 0.3 as the next limit. The result is empty when nothing is hit or Cast rejects the
// arguments.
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

// The limit stays at 1 so that a near hit does not hide farther ones. A mesh the ray pierces twice
// still yields one entry, its nearest, and hits at equal distance come in no fixed order.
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

}  // namespace rf
