#pragma once
// Triangle meshes: positions, optional normals and texture coordinates, and indices.
//
// Winding: a triangle's front face is the one from which its corners run clockwise, in the
// engine's left-handed frame (the face normal is cross(b - a, c - a)). Back faces are culled.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/GpuResource.h"

namespace rf {

/// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};
};

/// A triangle mesh; refilling it every frame reuses its buffers on the CPU and on the GPU.
class Mesh {
public:
    Mesh() = default;
    /// Copies the geometry (not the device copy).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    /// Removes every vertex, normal, texture coordinate and index.
    void Clear();
    /// Replaces the positions (recomputes the bounds).
    void SetVertices(std::span<const glm::vec3> positions);
    /// Replaces the normals; a count that differs from the vertex count means "no normals".
    void SetNormals(std::span<const glm::vec3> normals);
    /// Replaces the texture coordinates; a count that differs from the vertex count means none.
    void SetUVs(std::span<const glm::vec2> uvs);
    /// Replaces the triangle indices (three per triangle).
    void SetTriangles(std::span<const std::uint32_t> indices);
    /// Smooth normals: each vertex gets the area-weighted mean of its triangles' face normals.
    void RecalculateNormals();

    /// Positions.
    const std::vector<glm::vec3>& Vertices() const { return positions_; }
    /// Normals (empty or one per vertex).
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    /// Texture coordinates (empty or one per vertex).
    const std::vector<glm::vec2>& UVs() const { return uvs_; }
    /// Triangle indices.
    const std::vector<std::uint32_t>& Triangles() const { return indices_; }
    /// Bounds of the positions.
    const Bounds& GetBounds() const { return bounds_; }
    /// True when normals match the vertices.
    bool HasNormals() const { return !normals_.empty() && normals_.size() == positions_.size(); }
    /// True when texture coordinates match the vertices.
    bool HasUVs() const { return !uvs_.empty() && uvs_.size() == positions_.size(); }
    /// True when the mesh can be drawn: triangles whose indices all name existing vertices.
    bool IsDrawable() const;
    /// Grows with every change, so device copies know when to refresh.
    std::uint64_t Version() const { return version_; }

    /// The device's copy (for render devices only).
    std::unique_ptr<GpuResource>& DeviceData() const { return gpu_; }

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t maxIndex_ = 0;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace rf
