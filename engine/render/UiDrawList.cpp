/*
 * Collects screen-space triangles into one vertex array, one index array and a list of commands
 * that each cover a run of indices. AddRect goes through AddQuad and AddTriangles to AddIndices,
 * the only place that appends indices and commands. AppendVertices followed by AddIndices is the
 * other way in, for vertices written in place.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>

namespace rf {

UiClipRect UiClipRect::Intersect(const UiClipRect& a, const UiClipRect& b) {
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Clips that do not meet give a zero size, not a negative one: x ranges 0..100 and 150..200
    // yield x0 = 150, x1 = 100 and width 0. The result stays enabled, since a disabled clip would
    // mean no clipping.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0), true};
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UiDrawList::AddRect(const glm::vec4& rect, const glm::vec4& color,
                         std::shared_ptr<const Image> image, const glm::vec4& uvRect,
                         const UiClipRect& clip) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    const float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.z, v1 = uvRect.y + uvRect.w;
    const UiVertex corners[4] = {{{x0, y0}, {u0, v0}, color},
                                 {{x1, y0}, {u1, v0}, color},
                                 {{x1, y1}, {u1, v1}, color},
                                 {{x0, y1}, {u0, v1}, color}};
    AddQuad(corners, std::move(image), clip);
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4], std::shared_ptr<const Image> image,
                         const UiClipRect& clip) {
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, kQuad, std::move(image), clip);
}

void UiDrawList::AddTriangles(std::span<const UiVertex> vertices,
                              std::span<const std::uint32_t> indices,
                              std::shared_ptr<const Image> image, const UiClipRect& clip) {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) return;
    // Checked before the vertices are copied, so a rejected call leaves no orphaned vertices
    // behind.
    if (*std::max_element(indices.begin(), indices.end()) >= vertices.size()) return;
    const std::uint32_t base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    AddIndices(base, indices, std::move(image), clip);
}

// The span points into vertices_, so it must be filled before anything else adds vertices: growth
// may move the storage.
std::span<UiVertex> UiDrawList::AppendVertices(std::size_t n, std::uint32_t& base) {
    base = std::uint32_t(vertices_.size());
    vertices_.resize(vertices_.size() + n);
    return std::span<UiVertex>(vertices_).subspan(base, n);
}

void UiDrawList::AddIndices(std::uint32_t base, std::span<const std::uint32_t> indices,
                            std::shared_ptr<const Image> image, const UiClipRect& clip) {
    // The test on base also keeps the unsigned subtraction on the next line from wrapping round.
    if (indices.empty() || indices.size() % 3 != 0 || base > vertices_.size()) return;
    if (*std::max_element(indices.begin(), indices.end()) >= vertices_.size() - base) return;
    const std::uint32_t firstIndex = std::uint32_t(indices_.size());
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    // Only the last command is compared, because merging with an earlier one would change the
    // drawing order. Its run can simply grow, as the new indices directly follow its own.
    if (!commands_.empty() && commands_.back().image == image && commands_.back().clip == clip) {
        commands_.back().indexCount += std::uint32_t(indices.size());
        return;
    }
    commands_.push_back({std::move(image), clip, firstIndex, std::uint32_t(indices.size())});
}

}  // namespace rf
