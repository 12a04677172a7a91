#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace rf::physics_detail {

namespace {

// Room left round a sweep's box for the rounding of Bullet's own ray and box tests: an absolute
// part, and a part that grows with the size of the coordinates.
constexpr btScalar kSweepSlack = 1e-3f;
constexpr btScalar kSweepSlackPerUnit = 1e-5f;

}  // namespace

void SweepingWorld::SkipClearSweeps(btScalar timeStep) {
    skipped_.clear();
    if (!getDispatchInfo().m_useContinuous) return;
    // The bodies Bullet will sweep: awake, simulated, and moving further than their threshold.
    sweeps_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdMotionThreshold() == 0 || !body->isActive() ||
            body->isStaticOrKinematicObject()) {
            continue;
        }
        // The sweep runs from where the body stands to where its velocity takes it in the step.
        const btVector3& from = body->getWorldTransform().getOrigin();
        const btVector3 to = from + body->getLinearVelocity() * timeStep;
        if ((to - from).length2() <= body->getCcdSquareMotionThreshold()) continue;
        const btScalar size = std::max({std::abs(from.x()), std::abs(from.y()), std::abs(from.z()),
                                        std::abs(to.x()), std::abs(to.y()), std::abs(to.z())});
        const btScalar reach =
            body->getCcdSweptSphereRadius() + kSweepSlack + kSweepSlackPerUnit * size;
        const btVector3 extent(reach, reach, reach);
        Box box{from, from, body};
        box.min.setMin(to);
        box.max.setMax(to);
        box.min -= extent;
        box.max += extent;
        sweeps_.push_back(box);
    }
    if (sweeps_.empty()) return;

    // The broadphase's own boxes (what its ray test walks), lowest first.
    boxes_.clear();
    const btCollisionObjectArray& objects = getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const auto* proxy = static_cast<const btDbvtProxy*>(objects[i]->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        boxes_.push_back({proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), objects[i]});
    }
    std::sort(boxes_.begin(), boxes_.end(),
              [](const Box& a, const Box& b) { return a.min.y() < b.min.y(); });
    btScalar tallest = 0;
    for (const Box& box : boxes_) tallest = std::max(tallest, box.max.y() - box.min.y());
    for (const Box& sweep : sweeps_) {
        // A box that reaches the sweep's height starts at most the tallest box's height below it.
        auto first = std::lower_bound(boxes_.begin(), boxes_.end(), sweep.min.y() - tallest,
                                      [](const Box& box, btScalar y) { return box.min.y() < y; });
        bool clear = true;
        for (auto other = first; other != boxes_.end(); ++other) {
            if (other->min.y() > sweep.max.y()) break;  // this one and all after lie above
            if (other->owner == sweep.owner) continue;
            if (other->max.y() >= sweep.min.y() && other->min.x() <= sweep.max.x() &&
                other->max.x() >= sweep.min.x() && other->min.z() <= sweep.max.z() &&
                other->max.z() >= sweep.min.z()) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(sweep.owner));
        skipped_.emplace_back(body, body->getCcdMotionThreshold());
        body->setCcdMotionThreshold(0);
    }
}

void SweepingWorld::RestoreSweeps() {
    for (auto& [body, threshold] : skipped_) body->setCcdMotionThreshold(threshold);
    skipped_.clear();
}

void SweepingWorld::createPredictiveContacts(btScalar timeStep) {
    SkipClearSweeps(timeStep);
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    RestoreSweeps();
}

void SweepingWorld::integrateTransforms(btScalar timeStep) {
    SkipClearSweeps(timeStep);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    RestoreSweeps();
}

}  // namespace rf::physics_detail
