#pragma once
// Rectangle layout maths of the interface: anchors, pivots, sizes and the canvas scale.
//
// A rectangle is laid out in its parent's rectangle. Anchors are fractions of the parent's
// rectangle (min and max corners); the pivot is a fraction of the element's own rectangle. The
// size is the anchors' span of the parent plus the size delta; the anchored position is the
// pivot's offset from the anchor reference point (the anchors' box read at the pivot).
// Local coordinates of a rectangle have their origin at its pivot.

#include <glm/vec2.hpp>

namespace rf {

/// An axis-aligned rectangle, x and y at its bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when the point lies inside or on the edge.
    constexpr bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// The size of an element: the anchors' span of the parent size plus the size delta.
glm::vec2 LayoutSize(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 sizeDelta);

/// The size delta that gives an element a size in a parent of the given size.
glm::vec2 SizeDeltaFor(glm::vec2 size, glm::vec2 parentSize, glm::vec2 anchorMin,
                       glm::vec2 anchorMax);

/// The anchor reference point in the parent's local coordinates (origin at the parent's pivot).
glm::vec2 AnchorReference(const Rect& parentLocal, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 pivot);

/// An element's rectangle in its own local coordinates (origin at its pivot).
Rect LocalRect(glm::vec2 size, glm::vec2 pivot);

/// The canvas scale for a screen: fits the reference width (match 0) or height (match 1),
/// blended between in powers of two.
float CanvasScale(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);

/// The canvas scale at which the whole reference resolution fits on a screen of any shape: the
/// side with the smaller ratio decides, and the canvas grows past the reference on the other.
float CanvasScaleToFit(glm::vec2 screenSize, glm::vec2 referenceResolution);

}  // namespace rf
