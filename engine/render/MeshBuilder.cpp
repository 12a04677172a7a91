/*
 * Generates the built-in shapes as lists of vertices and triangles and turns them into meshes.
 * Each shape function adds vertices with their normals and texture coordinates to a Builder, joins
 * them by index, and ends with Build. The functions need not care about corner direction: they
 * pass an outward vector, and the Builder turns the triangle to match. Vertices are repeated
 * wherever a normal or texture coordinate has to break, as at cube edges, cap rims and the seam of
 * a round shape. BuiltinMesh keeps one default-sized instance of four shapes for sharing.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace rf {

namespace {

// Collects vertices and triangles; every triangle is wound so that its front faces `outward`.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        // The three vertex lists grow in step, so the returned index is valid in each of them and
        // the finished mesh has one normal and one texture coordinate per vertex.
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return std::uint32_t(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The squared length is compared, so the limit is a cross product of 1e-6, or an area of
        // 5e-7; very small real triangles are dropped as well.
        if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole, a zero radius)
        // Swapping two corners reverses the cross product. `outward` needs no unit length, as its
        // sign against n is what counts, but it must not be perpendicular to n.
        if (glm::dot(n, outward) < 0.f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // Corners in order around the quad (either direction).
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
              const glm::vec3& outward) {
        // Both halves share the diagonal a-c and are tested separately, so when two corners
        // coincide one half disappears and the other still closes the surface.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    Mesh Build() {
        Mesh mesh;
        mesh.SetVertices(positions);
        mesh.SetNormals(normals);
        mesh.SetUVs(uvs);
        mesh.SetTriangles(indices);
        return mesh;
    }
};

}  // namespace

// Gives each face four vertices of its own so that its normal stays flat: 24 vertices and 12
// triangles in total.
Mesh CreateCube(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3];
            const glm::vec3 v = axes[(axis + 2) % 3];
            // With size 1, axis 0 and sign 1, the face centre is (0.5, 0, 0) and i0 lies at (0.5,
            // -0.5, -0.5). For sign -1 the corners run the same way round, and Triangle reverses
            // them.
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const std::uint32_t i0 = b.Add(c - du - dv, n, {0, 0});
            const std::uint32_t i1 = b.Add(c + du - dv, n, {1, 0});
            const std::uint32_t i2 = b.Add(c + du + dv, n, {1, 1});
            const std::uint32_t i3 = b.Add(c - du + dv, n, {0, 1});
            b.Quad(i0, i1, i2, i3, n);
        }
    }
    return b.Build();
}

Mesh CreateSphere(float radius, int longitudes, int latitudes) {
    // Fewer than three longitudes or two latitudes would enclose no volume.
    longitudes = std::max(longitudes, 3);
    latitudes = std::max(latitudes, 2);
    Builder b;
    const float pi = glm::pi<float>();
    for (int i = 0; i <= latitudes; ++i) {
        const float theta = pi * float(i) / float(latitudes);
        // The column at j == longitudes repeats the positions of column 0 but has u = 1; without
        // it the last strip would run the texture backwards from near 1 to 0. The defaults give 15
        // rows of 21, or 315 vertices.
        for (int j = 0; j <= longitudes; ++j) {
            const float phi = 2.f * pi * float(j) / float(longitudes);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            b.Add(n * radius, n, {float(j) / float(longitudes), 1.f - float(i) / float(latitudes)});
        }
    }
    const int row = longitudes + 1;
    for (int i = 0; i < latitudes; ++i) {
        for (int j = 0; j < longitudes; ++j) {
            const std::uint32_t a = std::uint32_t(i * row + j),
                                c = std::uint32_t((i + 1) * row + j);
            const glm::vec3 out = b.normals[a] + b.normals[a + 1] + b.normals[c] + b.normals[c + 1];
            // In the first and last rows two corners meet at a pole, so one of the two triangles
            // is dropped there: the default sphere has 560 - 40 = 520 triangles.
            b.Quad(a, a + 1, c + 1, c, out);
        }
    }
    return b.Build();
}

Mesh CreateCylinder(float radius, float height, int segments) {
    // At two segments, neighbouring side normals would be opposite and their sum could not tell
    // outward from inward.
    segments = std::max(segments, 3);
    Builder b;
    const float pi = glm::pi<float>();
    const float top = height * 0.5f, bottom = -height * 0.5f;
    std::vector<std::uint32_t> upper, lower;
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.f * pi * float(j) / float(segments);
        const glm::vec3 n(std::cos(phi), 0.f, std::sin(phi));
        const float u = float(j) / float(segments);
        // Side vertices carry horizontal normals, so the caps below add rim vertices of their own;
        // sharing them would round off the edge.
        upper.push_back(b.Add(n * radius + glm::vec3(0, top, 0), n, {u, 1}));
        lower.push_back(b.Add(n * radius + glm::vec3(0, bottom, 0), n, {u, 0}));
    }
    for (int j = 0; j < segments; ++j) {
        const glm::vec3 out = b.normals[upper[j]] + b.normals[upper[j + 1]];
        b.Quad(upper[j], upper[j + 1], lower[j + 1], lower[j], out);
    }
    for (float sign : {1.f, -1.f}) {
        const glm::vec3 n(0, sign, 0);
        const float y = sign > 0 ? top : bottom;
        const std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> ring;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.f * pi * float(j) / float(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            ring.push_back(
                b.Add({c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f}));
        }
        // A fan around the centre. The ring repeats its first point at the end, so ring[j + 1]
        // needs no wrap-around.
        for (int j = 0; j < segments; ++j) b.Triangle(centre, ring[j], ring[j + 1], n);
    }
    return b.Build();
}

Mesh CreateQuad(float width, float height) {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    const float w = width * 0.5f, h = height * 0.5f;
    const std::uint32_t i0 = b.Add({-w, -h, 0}, n, {0, 0});
    const std::uint32_t i1 = b.Add({w, -h, 0}, n, {1, 0});
    const std::uint32_t i2 = b.Add({w, h, 0}, n, {1, 1});
    const std::uint32_t i3 = b.Add({-w, h, 0}, n, {0, 1});
    // These corners wind towards +z, against n, so both triangles are stored swapped: 0, 2, 1 and
    // 0, 3, 2.
    b.Quad(i0, i1, i2, i3, n);
    return b.Build();
}

Mesh CreateRingSector(float innerRadius, float outerRadius, float angleDegrees, float thickness,
                      int segments) {
    innerRadius = std::max(innerRadius, 0.f);
    outerRadius = std::max(outerRadius, innerRadius);
    angleDegrees = std::clamp(angleDegrees, 0.f, 360.f);
    // A 60 degree sector gets ceil(10.67) = 11 segments and a full ring 64; an angle of 0 still
    // gets 1, which keeps the divisions by `segments` valid.
    if (segments <= 0) segments = std::max(1, int(std::ceil(angleDegrees / 5.625f)));
    Builder b;
    const float sweep = glm::radians(angleDegrees);
    const float top = thickness * 0.5f, bottom = -thickness * 0.5f;
    // Maps the outer circle onto the texture's inscribed circle: with outerRadius 2 the scale is
    // 0.25, so x = 2 gives u = 1 and x = -2 gives u = 0.
    const float uvScale = outerRadius > 0.f ? 0.5f / outerRadius : 0.f;
    auto at = [&](float radius, float angle, float y) {
        return glm::vec3(radius * std::cos(angle), y, radius * std::sin(angle));
    };
    auto planarUv = [&](const glm::vec3& p) {
        return glm::vec2(0.5f + p.x * uvScale, 0.5f + p.z * uvScale);
    };

    // Top and bottom faces.
    for (float sign : {1.f, -1.f}) {
        const glm::vec3 n(0, sign, 0);
        const float y = sign > 0 ? top : bottom;
        std::vector<std::uint32_t> outer, inner;
        for (int k = 0; k <= segments; ++k) {
            const float a = sweep * float(k) / float(segments);
            const glm::vec3 po = at(outerRadius, a, y), pi = at(innerRadius, a, y);
            outer.push_back(b.Add(po, n, planarUv(po)));
            // With an inner radius of 0 these points all fall on the axis, and each quad below
            // shrinks to one triangle.
            inner.push_back(b.Add(pi, n, planarUv(pi)));
        }
        for (int k = 0; k < segments; ++k)
            b.Quad(outer[k], outer[k + 1], inner[k + 1], inner[k], n);
    }
    // Outer and inner walls, smooth along the arc.
    for (float side : {1.f, -1.f}) {
        const float radius = side > 0 ? outerRadius : innerRadius;
        // A sector that reaches the axis has no inner wall.
        if (radius <= 0.f) continue;
        std::vector<std::uint32_t> up, down;
        for (int k = 0; k <= segments; ++k) {
            const float a = sweep * float(k) / float(segments);
            // `side` turns the inner wall's normals towards the axis, since the solid lies outside
            // that wall.
            const glm::vec3 n = glm::vec3(std::cos(a), 0.f, std::sin(a)) * side;
            const float u = float(k) / float(segments);
            up.push_back(b.Add(at(radius, a, top), n, {u, 1}));
            down.push_back(b.Add(at(radius, a, bottom), n, {u, 0}));
        }
        for (int k = 0; k < segments; ++k) {
            const glm::vec3 out = b.normals[up[k]] + b.normals[up[k + 1]];
            b.Quad(up[k], up[k + 1], down[k + 1], down[k], out);
        }
    }
    // End caps of an open sector.
    if (angleDegrees < 360.f && outerRadius > innerRadius) {
        for (int end = 0; end < 2; ++end) {
            const float a = end == 0 ? 0.f : sweep;
            // The direction of growing angle: at angle 0 it is +z, so the first cap faces -z, away
            // from the slab, and the last cap faces along it.
            const glm::vec3 tangent(-std::sin(a), 0.f, std::cos(a));
            const glm::vec3 n = end == 0 ? -tangent : tangent;
            const std::uint32_t i0 = b.Add(at(innerRadius, a, bottom), n, {0, 0});
            const std::uint32_t i1 = b.Add(at(outerRadius, a, bottom), n, {1, 0});
            const std::uint32_t i2 = b.Add(at(outerRadius, a, top), n, {1, 1});
            const std::uint32_t i3 = b.Add(at(innerRadius, a, top), n, {0, 1});
            b.Quad(i0, i1, i2, i3, n);
        }
    }
    return b.Build();
}

std::shared_ptr<const Mesh> BuiltinMesh(std::string_view name) {
    // Built once, on the first call, and kept until the program ends, so equal names give the same
    // pointer. std::less<> lets find take the string_view without making a string.
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes = {
        {"cube", std::make_shared<const Mesh>(CreateCube())},
        {"sphere", std::make_shared<const Mesh>(CreateSphere())},
        {"cylinder", std::make_shared<const Mesh>(CreateCylinder())},
        {"quad", std::make_shared<const Mesh>(CreateQuad())},
    };
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

}  // namespace rf
