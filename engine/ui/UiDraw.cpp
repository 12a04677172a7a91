/*
 * Gathers a frame's triangles into shared vertex and index arrays, cut into runs by image and
 * clip. Add only ever extends the last run, so the drawing order is kept.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>

namespace rf {

UiClip UiClip::Intersect(const UiClip& a, const UiClip& b) {
    // A disabled clip leaves the other unchanged. Clips that do not meet give an enabled one of
    // zero size, not an unclipped one.
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0), true};
}

void UiQuadList::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void UiQuadList::Add(std::span<const UiQuadVertex> vertices, std::span<const uint32_t> indices,
                     const std::shared_ptr<const Image>& image, const UiClip& clip) {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) return;
    // Checked before anything is stored, so a rejected call leaves the list untouched.
    if (*std::max_element(indices.begin(), indices.end()) >= vertices.size()) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto first = static_cast<uint32_t>(indices_.size());
    // Indices count from the call's own first vertex and are shifted to its place in the shared
    // array.
    for (uint32_t i : indices) indices_.push_back(base + i);
    if (!runs_.empty() && runs_.back().image == image && runs_.back().clip == clip) {
        runs_.back().indexCount += static_cast<uint32_t>(indices.size());
        return;
    }
    runs_.push_back({image, clip, first, static_cast<uint32_t>(indices.size())});
}

}  // namespace rf
