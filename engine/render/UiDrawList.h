#pragma once
// The one screen-space draw list: the interface fills it every frame and the render pass draws
// it as it stands. Coloured or textured triangles in screen pixels (origin bottom left, y up),
// each command with its image and clip rectangle.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Image.h"

namespace rf {

/// A vertex of the interface: screen pixels, texture coordinates ((0, 0) is the image's bottom
/// left corner) and a colour that multiplies the image (RGBA 0..1).
struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

/// A clip rectangle in screen pixels; pixels outside it are not drawn.
struct UiClipRect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    bool enabled = false;

    friend bool operator==(const UiClipRect&, const UiClipRect&) = default;
    /// True when the point is inside (always, when the clip is off).
    bool Contains(glm::vec2 p) const {
        return !enabled || (p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height);
    }
    /// The part two clips share.
    static UiClipRect Intersect(const UiClipRect& a, const UiClipRect& b);
};

/// A run of indices drawn with one image (nullptr draws plain vertex colours) and one clip.
struct UiDrawCommand {
    std::shared_ptr<const Image> image;
    UiClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Triangles for the interface, drawn in order over the 3D view. The device keeps a GPU copy of
/// each image and refreshes it when the image's version changes.
class UiDrawList {
public:
    /// Forgets everything (keeps the memory).
    void Clear();
    /// An axis-aligned rectangle (x, y = bottom left) with a colour and an optional image region.
    void AddRect(const glm::vec4& rect, const glm::vec4& color,
                 std::shared_ptr<const Image> image = nullptr,
                 const glm::vec4& uvRect = glm::vec4(0.f, 0.f, 1.f, 1.f),
                 const UiClipRect& clip = {});
    /// A quad from four corners in order around it (bottom left, bottom right, top right, top
    /// left).
    void AddQuad(const UiVertex (&corners)[4], std::shared_ptr<const Image> image = nullptr,
                 const UiClipRect& clip = {});
    /// Any triangles: indices refer to `vertices` (out-of-range indices drop the whole call).
    void AddTriangles(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                      std::shared_ptr<const Image> image = nullptr, const UiClipRect& clip = {});

    /// Room for n vertices at the end, for the caller to write in place; `base` receives the
    /// index of the first. Draw them with AddIndices.
    std::span<UiVertex> AppendVertices(std::size_t n, std::uint32_t& base);
    /// Triangles over vertices already appended: indices count from `base` (indices past the
    /// vertices drop the whole call).
    void AddIndices(std::uint32_t base, std::span<const std::uint32_t> indices,
                    std::shared_ptr<const Image> image = nullptr, const UiClipRect& clip = {});

    /// All vertices.
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    /// All indices.
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    /// The commands in drawing order; neighbours with the same image and clip are merged.
    const std::vector<UiDrawCommand>& Commands() const { return commands_; }
    /// True when nothing was added.
    bool Empty() const { return commands_.empty(); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace rf
