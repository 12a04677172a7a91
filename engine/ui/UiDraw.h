#pragma once
// What the interface hands to the renderer each frame: triangles in screen pixels (origin
// bottom-left, y up), in drawing order, each run with one image and one clip rectangle.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Image.h"

namespace rf {

/// A vertex in screen pixels; uv (0, 0) is the image's bottom-left; the colour multiplies it.
struct UiQuadVertex {
    glm::vec2 position{0.0f};  ///< screen pixels
    glm::vec2 uv{0.0f};        ///< image coordinates
    glm::vec4 color{1.0f};     ///< RGBA 0..1
};

/// A clip rectangle in screen pixels; off when not enabled.
struct UiClip {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool enabled = false;

    bool operator==(const UiClip&) const = default;
    /// True when the point is inside (always, when the clip is off).
    bool Contains(glm::vec2 p) const {
        return !enabled || (p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height);
    }
    /// The part two clips share.
    static UiClip Intersect(const UiClip& a, const UiClip& b);
};

/// A run of indices drawn with one image (none: plain vertex colours) and one clip.
struct UiDrawRun {
    std::shared_ptr<const Image> image;  ///< none: vertex colours only
    UiClip clip;                         ///< pixels outside are not drawn
    uint32_t firstIndex = 0;             ///< first index of the run
    uint32_t indexCount = 0;             ///< indices in the run
};

/// The interface's triangles of one frame. Images keep a version that grows when their pixels
/// change, so a renderer re-uploads only changed images.
class UiQuadList {
public:
    /// Forgets everything (keeps the memory).
    void Clear();
    /// Adds triangles; indices refer to `vertices` (a call with a bad index adds nothing).
    void Add(std::span<const UiQuadVertex> vertices, std::span<const uint32_t> indices,
             const std::shared_ptr<const Image>& image, const UiClip& clip);

    const std::vector<UiQuadVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    /// Runs in drawing order; neighbours with the same image and clip are merged.
    const std::vector<UiDrawRun>& Runs() const { return runs_; }

private:
    std::vector<UiQuadVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawRun> runs_;
};

}  // namespace rf
