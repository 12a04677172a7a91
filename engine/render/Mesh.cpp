/*
 * Stores a triangle mesh's vertex lists and indices, with two derived values beside them: the
 * bounds, refreshed with the positions, and the largest index, refreshed with the triangles. The
 * setters may run in any order, because IsDrawable compares the lists when asked. Each change
 * raises the version, so a device copy made earlier can be told to be stale.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace rf {

// The copy starts at version 1 with no device data; neither comes from the source.
Mesh::Mesh(const Mesh& other)
    : positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      indices_(other.indices_),
      maxIndex_(other.maxIndex_),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions_ = other.positions_;
        normals_ = other.normals_;
        uvs_ = other.uvs_;
        indices_ = other.indices_;
        maxIndex_ = other.maxIndex_;
        bounds_ = other.bounds_;
        // The target keeps its own device copy, so its own count must move on; the source's number
        // could equal the old one and hide the change.
        version_++;
    }
    return *this;
}

Mesh::~Mesh() = default;

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    maxIndex_ = 0;
    bounds_ = {};
    version_++;
}

void Mesh::SetVertices(std::span<const glm::vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
    if (positions_.empty()) {
        bounds_ = {};
    } else {
        glm::vec3 lo = positions_[0], hi = positions_[0];
        for (const glm::vec3& p : positions_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_.center = (lo + hi) * 0.5f;
        bounds_.extents = (hi - lo) * 0.5f;
    }
    version_++;
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    version_++;
}

void Mesh::SetUVs(std::span<const glm::vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    version_++;
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    maxIndex_ = indices_.empty() ? 0 : *std::max_element(indices_.begin(), indices_.end());
    version_++;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0.f));
    if (IsDrawable()) {
        for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // The cross product is twice the triangle's area long, so adding it unnormalised
            // weights by area.
            const glm::vec3 n =
                glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices without triangles, or whose face normals cancel out, get +y instead of a
        // division by zero.
        n = length > 0.f ? n / length : glm::vec3(0.f, 1.f, 0.f);
    }
    normals_ = std::move(normals);
    version_++;
}

bool Mesh::IsDrawable() const {
    // An empty index list also has maxIndex_ 0, hence the separate test for it.
    return !positions_.empty() && !indices_.empty() && indices_.size() % 3 == 0 &&
           maxIndex_ < positions_.size();
}

}  // namespace rf
