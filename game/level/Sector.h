#pragma once
// A flat ring sector as its object's mesh: the area between two circles over an angle.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace rf {
class MeshFilter;
}

namespace ringfall {

/// Rebuilds its object's mesh every frame from its settings, refilling one mesh of its own.
class Sector final : public rf::Component {
public:
    /// Smallest outer radius built (the texture mapping divides by it).
    static constexpr float kMinRadius = 1e-4f;
    /// Most quads a scene file may ask for (the mesh is rebuilt every frame).
    static constexpr int kMaxSegments = 4096;

    float Radius = 6.f;         ///< outer radius
    float innerRadius = 3.f;    ///< inner radius
    float angleDegree = 360.f;  ///< sweep in degrees
    int Segments = 60;          ///< quads along the sweep

    /// A new mesh of the sector: 2n + 2 vertices in the x-z plane from the angle down to 0,
    /// outer then inner per step, 6n indices and planar texture coordinates.
    static rf::Mesh BuildSectorMesh(float radius, float inner, float angle, int segments);
    /// Refills a mesh with the sector (the buffers are reused).
    void FillSectorMesh(rf::Mesh& mesh, float radius, float inner, float angle, int segments);

    void Start() override;
    void Update() override;

private:
    rf::Ref<rf::MeshFilter> meshFilter_;
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
    std::vector<glm::vec2> uvs_;
};

}  // namespace ringfall
