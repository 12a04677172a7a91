#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>

#include "engine/render/MeshBuilder.h"

namespace rf {
namespace {

// Every triangle must face the way its vertex normals point: front faces are clockwise in the
// left-handed frame, and a wrong winding gets a mesh culled from the outside.
TEST(MeshBuilder, TrianglesFaceOutward) {
    struct Case {
        const char* name;
        std::function<Mesh()> make;
    };
    const Case cases[] = {
        {"cube", [] { return CreateCube(); }},
        {"sphere", [] { return CreateSphere(); }},
        {"cylinder", [] { return CreateCylinder(); }},
        {"quad", [] { return CreateQuad(); }},
        {"sector", [] { return CreateRingSector(0.5f, 2.f, 60.f, 0.3f); }},
        {"full ring", [] { return CreateRingSector(1.f, 2.f, 360.f, 0.3f); }},
        {"pie slice", [] { return CreateRingSector(0.f, 2.f, 90.f, 0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = c.make();
        ASSERT_TRUE(mesh.IsDrawable());
        ASSERT_TRUE(mesh.HasNormals());
        ASSERT_TRUE(mesh.HasUVs());
        const auto& p = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& t = mesh.Triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
            const glm::vec3 vertexSide = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            ASSERT_GT(glm::dot(face, vertexSide), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, RingSectorSpansItsRadiiAngleAndThickness) {
    const Mesh slab = CreateRingSector(0.5f, 2.f, 90.f, 0.4f, 4);
    for (const glm::vec3& v : slab.Vertices()) {
        const float r = glm::length(glm::vec2(v.x, v.z));
        EXPECT_GE(r, 0.5f - 1e-4f);
        EXPECT_LE(r, 2.f + 1e-4f);
        EXPECT_GE(v.x, -1e-4f);  // 0 to 90 degrees: from +x towards +z
        EXPECT_GE(v.z, -1e-4f);
        EXPECT_NEAR(std::abs(v.y), 0.2f, 1e-5f);
    }
    // Top, bottom, two walls of 4 quads each, and two end caps.
    EXPECT_EQ(slab.Triangles().size() / 3, 4u * 2u * 4u + 2u * 2u);
    const Mesh ring = CreateRingSector(1.f, 2.f, 360.f, 0.4f, 8);
    EXPECT_EQ(ring.Triangles().size() / 3, 8u * 2u * 4u);  // closed: no end caps
}

TEST(Mesh, RefilledMeshStaysConsistent) {
    Mesh mesh;
    EXPECT_FALSE(mesh.IsDrawable());
    const glm::vec3 tri[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::uint32_t good[3] = {0, 1, 2};
    const std::uint32_t bad[3] = {0, 1, 3};
    mesh.SetVertices(tri);
    mesh.SetTriangles(bad);
    EXPECT_FALSE(mesh.IsDrawable()) << "an index past the vertices must not be drawn";
    const std::uint64_t before = mesh.Version();
    mesh.SetTriangles(good);
    EXPECT_TRUE(mesh.IsDrawable());
    EXPECT_GT(mesh.Version(), before);
    EXPECT_FALSE(mesh.HasNormals());
    mesh.RecalculateNormals();
    ASSERT_TRUE(mesh.HasNormals());
    EXPECT_NEAR(mesh.Normals()[0].z, -1.f, 1e-5f);  // clockwise seen from -z faces -z
    EXPECT_EQ(mesh.GetBounds().center, glm::vec3(0.5f, 0.5f, 0.f));
}

}  // namespace
}  // namespace rf
