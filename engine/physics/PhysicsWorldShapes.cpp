/*
 * Turns a shape's geometry description into a Bullet collision shape. BuildGeometry checks the
 * pose and scale, clears the mesh data and picks the Build overload for the geometry held in the
 * variant; that overload puts its result in s.shape. Boxes, spheres, capsules and plain hulls take
 * the absolute scale, while triangle meshes use the signed one and also keep their vertex data and
 * a convex hull. Input that cannot be built is reported through Fail.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <string>
#include <variant>

namespace rf {

using namespace physics_detail;

void PhysicsWorld::Impl::BuildGeometry(ShapeRec& s) {
    const glm::vec3 scale = glm::abs(s.def.scale);
    if (!Finite(scale) || !Finite(s.def.position)) Fail("shape pose or scale is not finite");
    // Only the triangle mesh overload fills these two again, so they stay empty for the other
    // geometries.
    s.mesh.reset();
    s.meshHull.reset();
    std::visit([&](const auto& g) { Build(s, g, scale); }, s.def.geometry);
}

void PhysicsWorld::Impl::Build(ShapeRec& s, const BoxGeometry& g, glm::vec3 scale) {
    // The lower bound gives flat boxes some thickness: half extents (1,2,0) at scale (2,1,1)
    // become (2,2,kMinExtent).
    glm::vec3 h = glm::max(glm::abs(g.halfExtents) * scale, glm::vec3(kMinExtent));
    if (!Finite(h)) Fail("box size is not finite");
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // Bullet keeps a box's margin inside its extents, so it must stay smaller than the thinnest
    // side. A smallest half extent of 0.02 caps it at 0.01.
    box->setMargin(std::min(kConvexMargin, 0.5f * std::min({h.x, h.y, h.z})));
    s.shape = std::move(box);
}

void PhysicsWorld::Impl::Build(ShapeRec& s, const SphereGeometry& g, glm::vec3 scale) {
    // A sphere cannot stretch along one axis, so the largest scale counts: radius 0.5 at scale
    // (1,3,2) gives 1.5.
    float r = std::max(std::abs(g.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    if (!std::isfinite(r)) Fail("sphere radius is not finite");
    s.shape = std::make_unique<btSphereShape>(r);
}

void PhysicsWorld::Impl::Build(ShapeRec& s, const CapsuleGeometry& g, glm::vec3 scale) {
    if (g.direction < 0 || g.direction > 2) {
        Fail("capsule direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(g.direction));
    }
    const int a = g.direction;
    // The two axes across the capsule; for direction 1 (y) they are z and x.
    const float side = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    float r = std::max(std::abs(g.radius) * side, kMinExtent);
    float h = std::abs(g.height) * scale[a];
    if (!std::isfinite(r) || !std::isfinite(h)) Fail("capsule size is not finite");
    // The given height includes both round ends, while Bullet wants only the straight part. Height
    // 2 with radius 0.5 leaves 1; height 0.5 with the same radius leaves 0, a sphere.
    float cylinder = std::max(0.0f, h - 2.0f * r);
    if (a == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (a == 1) s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    if (a == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeHull(const std::vector<glm::vec3>& pts,
                                                               glm::vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (glm::vec3 p : pts) {
        if (!Finite(p)) Fail("hull point is not finite");
        // Passing false puts off the bounding box update, which recalcLocalAabb then does once for
        // all points.
        hull->addPoint(ToBt(p * scale), false);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kConvexMargin);
    return hull;
}

void PhysicsWorld::Impl::Build(ShapeRec& s, const ConvexHullGeometry& g, glm::vec3 scale) {
    if (g.points.empty()) Fail("convex hull has no points");
    s.shape = MakeHull(g.points, scale);
}

void PhysicsWorld::Impl::Build(ShapeRec& s, const TriangleMeshGeometry& g, glm::vec3) {
    if (g.indices.empty() || g.indices.size() % 3 != 0) {
        Fail("triangle mesh needs a non-empty index list of whole triangles, got " +
             std::to_string(g.indices.size()) + " indices");
    }
    // Bullet does not check indices against the vertex count, so one past the end would read
    // outside the vertex array.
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
    // The array keeps raw pointers into the vectors of mesh, so these must not be resized
    // afterwards and must live as long as the shape. Moving the unique_ptr below leaves the
    // MeshData where it is, and the pointers stay valid.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        int(mesh->indices.size() / 3), mesh->indices.data(), int(3 * sizeof(int)),
        int(g.positions.size()), mesh->vertices.data(), int(3 * sizeof(btScalar)));
    s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
    // Takes the signed scale as well, so the hull of a mirrored mesh is mirrored with it.
    s.meshHull = MakeHull(g.positions, s.def.scale);
    s.mesh = std::move(mesh);
}

}  // namespace rf
