#pragma once
// The vertex stream of an interface graphic, and the shapes images build into it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/RectMath.h"

namespace rf {

/// One vertex of a graphic, in the graphic's local coordinates.
struct UiMeshVertex {
    glm::vec3 position{0.0f};           ///< local coordinates
    Color32 color{255, 255, 255, 255};  ///< multiplies the image
    glm::vec2 uv{0.0f};                 ///< (0, 0) is the image's bottom-left corner

    bool operator==(const UiMeshVertex&) const = default;
};

/// Triangles of a graphic; mesh modifiers rewrite the vertices in place.
struct UiMesh {
    std::vector<UiMeshVertex> vertices;  ///< the vertex stream
    std::vector<uint32_t> indices;       ///< three per triangle, anticlockwise

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Adds a quad from four corners in order around it (bottom-left first, anticlockwise).
    void AddQuad(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c,
                 const UiMeshVertex& d);
    /// Adds an axis-aligned rectangle with its image region.
    void AddRect(const Rect& rect, const Rect& uv, Color32 color);
    /// Area covered by the triangles (for tests of shapes).
    float Area() const;
};

/// How a filled image shows its fill amount.
enum class FillMethod : int32_t {
    Horizontal = 0,  ///< origin 0 left, 1 right
    Vertical = 1,    ///< origin 0 bottom, 1 top
    Radial90 =
        2,  ///< about a corner; origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    Radial180 = 3,  ///< about an edge's middle; origin 0 bottom, 1 left, 2 top, 3 right
    Radial360 =
        4,  ///< about the centre, starting towards an edge; origin 0 bottom, 1 right, 2 top, 3 left
};

/// Builds the part of a rectangle that a fill amount (0..1) shows; radial fills sweep clockwise
/// or anticlockwise from the origin.
void BuildFilledRect(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color,
                     FillMethod method, int origin, float amount, bool clockwise);

}  // namespace rf
