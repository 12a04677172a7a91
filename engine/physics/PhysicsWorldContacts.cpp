/*
 * Turns Bullet's contact manifolds into enter, stay and exit events for pairs of shapes. The pair
 * filter decides which parts may meet, and the contact callback stamps new points with the
 * compound child they lie on. Gather maps those children back to shape slots, groups the points by
 * pair key and merges the result with the previous pairs. That merge relies on both lists being
 * sorted by the same key order.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <span>

namespace rf {

using namespace physics_detail;

namespace {

// The index of the compound child a contact lies on. Bullet records the child index while it
// walks a compound, but a triangle mesh child overwrites it with its triangle, so the index is
// read from the chain of wrappers instead: the wrapper just below the top names the child.
int ChildIndexOf(const btCollisionObjectWrapper* w) {
    const btCollisionObjectWrapper* child = nullptr;
    while (w->m_parent) {
        child = w;
        w = w->m_parent;
    }
    // A shape used without a compound has no parent wrapper, so child stays null and the index is
    // 0.
    return (child && w->getCollisionShape()->isCompound()) ? child->m_index : 0;
}

}  // namespace

// Bullet calls this when either object has the custom material flag, which SetMotionFlags sets on
// parts with a compound. Other pairs need no index, since ShapeAt ignores it there.
bool physics_detail::OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                    int, const btCollisionObjectWrapper* w1, int, int) {
    cp.m_index0 = ChildIndexOf(w0);
    cp.m_index1 = ChildIndexOf(w1);
    return false;
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    const Part* a = PartOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Part* b = PartOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->body == b->body || a->shapes.empty() || b->shapes.empty()) {
        return false;
    }
    BodyType ta = impl->bodies[a->body].type;
    BodyType tb = impl->bodies[b->body].type;
    if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return true;
    // With no dynamic body, a pair counts when one side is kinematic and one is a trigger; two
    // solid kinematic parts are dropped.
    return (ta == BodyType::Kinematic || tb == BodyType::Kinematic) && (a->trigger || b->trigger);
}

void PhysicsWorld::Impl::DropPairsOf(uint64_t key) {
    // Erasing keeps the order Gather's merge needs. A dropped pair gets no Exit, and reports Enter
    // if it still touches at the next Gather.
    std::erase_if(touching, [key](const Pair& p) { return p.ka == key || p.kb == key; });
}

// Compares the pairs touching after this step with those of the last one.
void PhysicsWorld::Impl::Gather() {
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
            // Bullet may list two shapes in either order, so the smaller key goes first; flipping
            // the normal keeps it pointing from b towards a.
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
            // Stored as an index because points may still reallocate; emit makes the spans once it
            // is complete.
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
            // Uses the velocities PreTick saved, because the solver has already changed the
            // current ones.
            e.relativeVelocity = ToGlm(bodies[shapes[p.a.index].body].stepVelocity -
                                       bodies[shapes[p.b.index].body].stepVelocity);
        }
        events.push_back(e);
    };
    size_t i = 0, j = 0;
    // With current pairs 1, 3 and touching 2, 3, this emits Enter 1, Exit 2, Stay 3.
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

}  // namespace rf
