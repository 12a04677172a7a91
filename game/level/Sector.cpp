/*
 * Builds a flat ring sector in the XZ plane from pairs of outer and inner points joined by quads.
 * BuildSectorMesh returns a new mesh from local buffers, while Update refills the mesh of the
 * MeshFilter found in Start from member buffers. It does so on every frame, so a changed field
 * shows without further calls.
 */
#include "game/level/Sector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"

namespace ringfall {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr std::string_view kNoMeshFilter = "[Sector] '{0}' has no MeshFilter: nothing is drawn";

void Fill(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& triangles,
          std::vector<glm::vec2>& uvs, float radius, float inner, float angle, int segments) {
    // A zero or negative outer radius would divide the texture mapping by zero; a negative
    // count has no quads.
    radius = std::max(radius, Sector::kMinRadius);
    segments = std::max(segments, 0);
    const std::size_t n = std::size_t(segments);
    // Each segment boundary has an outer and an inner point, one boundary more than segments: 4
    // segments need 10 vertices and 24 indices.
    vertices.resize(2 * n + 2);
    uvs.resize(2 * n + 2);
    triangles.resize(6 * n);
    const float a0 = angle * kDegToRad;
    // With no segments the step is 0 instead of a division by zero, which leaves one pair of
    // points and no triangles.
    const float d = n > 0 ? a0 / float(n) : 0.f;
    // Runs from the full angle down to 0: 90 degrees in 3 segments gives 90, 60, 30 and 0.
    float a = a0;
    for (std::size_t k = 0; k <= n; ++k) {
        const float c = std::cos(a);
        const float s = std::sin(a);
        vertices[2 * k] = {radius * c, 0.f, radius * s};
        vertices[2 * k + 1] = {inner * c, 0.f, inner * s};
        a -= d;
    }
    // Maps the square around the outer circle to 0..1: x = -radius gives 0, the centre 0.5 and x =
    // radius 1.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        uvs[i] = {0.5f + vertices[i].x / radius * 0.5f, 0.5f + vertices[i].z / radius * 0.5f};
    for (std::size_t k = 0; k < n; ++k) {
        const auto b = std::uint32_t(2 * k);
        // Both triangles share the diagonal from b to b + 3 and run along it in opposite
        // directions, so they face the same side.
        const std::uint32_t tri[6] = {b, b + 3, b + 1, b + 2, b + 3, b};
        std::copy(std::begin(tri), std::end(tri), triangles.begin() + std::ptrdiff_t(6 * k));
    }
}
}  // namespace

rf::Mesh Sector::BuildSectorMesh(float radius, float inner, float angle, int segments) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    std::vector<glm::vec2> uvs;
    Fill(vertices, triangles, uvs, radius, inner, angle, segments);
    rf::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.SetUVs(uvs);
    return mesh;
}

void Sector::FillSectorMesh(rf::Mesh& mesh, float radius, float inner, float angle, int segments) {
    Fill(vertices_, triangles_, uvs_, radius, inner, angle, segments);
    mesh.SetVertices(vertices_);
    mesh.SetTriangles(triangles_);
    mesh.SetUVs(uvs_);
}

void Sector::Start() {
    // Looked up only here, so a MeshFilter added later is not picked up.
    meshFilter_ = rf::Ref<rf::MeshFilter>(GetComponent<rf::MeshFilter>());
    if (!meshFilter_) rf::Log::Warning(kNoMeshFilter, Name());
}

void Sector::Update() {
    rf::MeshFilter* filter = meshFilter_.Get();
    if (!filter) return;
    FillSectorMesh(filter->MutableMesh(), Radius, innerRadius, angleDegree, Segments);
}

RF_COMPONENT(Sector) {
    t.Field("Radius", &Sector::Radius);
    t.Field("innerRadius", &Sector::innerRadius);
    t.Field("angleDegree", &Sector::angleDegree);
    t.Field("Segments", &Sector::Segments, 0, Sector::kMaxSegments);
}

}  // namespace ringfall
