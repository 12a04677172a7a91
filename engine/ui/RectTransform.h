#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectMath.h"

namespace rf {

class Canvas;

/// Anchors, pivot, anchored position and size delta of an element (see RectMath.h). The object's
/// transform holds the element's place: its local x and y are the anchor reference point plus the
/// anchored position, so tweens of the local position and of the anchored position agree. When the
/// parent's size changes, the layout pass moves the element with its anchors. The fields may be
/// written directly; a written anchoredPosition moves the element at the next layout pass.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  ///< lower-left anchor, a fraction of the parent
    glm::vec2 anchorMax{0.5f, 0.5f};  ///< upper-right anchor, a fraction of the parent
    glm::vec2 pivot{0.5f, 0.5f};      ///< the point placed and turned about, a fraction of itself
    glm::vec2 anchoredPosition{0.0f, 0.0f};  ///< kept in step with the transform by the layout pass
    glm::vec2 sizeDelta{100.0f, 100.0f};     ///< size beyond the anchors' span

    void Awake() override;

    /// The pivot's offset from the anchor reference point.
    glm::vec2 AnchoredPosition() const;
    /// Moves the element so its pivot sits at this offset from the anchor reference point.
    void SetAnchoredPosition(glm::vec2 position);
    /// The element's size (the anchors' span of the parent plus the size delta).
    glm::vec2 Size() const;
    /// Sets the size, keeping the anchors (the size delta absorbs the change).
    void SetSize(glm::vec2 size);
    /// Sets the width alone, keeping the anchors and the height.
    void SetWidth(float width);
    /// The rectangle in local coordinates (origin at the pivot).
    Rect LocalRect() const;
    /// The parent's rectangle element, or nullptr.
    RectTransform* ParentRect() const;

    /// A screen point in this element's local coordinates.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    /// True when a screen point lies in the rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void ScreenCorners(glm::vec2 out[4]) const;
    /// The screen-aligned box around the corners.
    Rect ScreenBounds() const;

    /// Moves the element with its anchors after its parent's size changed (the layout pass).
    void SyncLayout();
    /// SyncLayout for every rectangle above this one, top-down, then this one: read positions
    /// after this when anchors may have changed since the last layout pass.
    void SyncLayoutChain();
    /// Set by a root canvas: its size comes from the screen, not from a parent.
    void SetRootSize(const glm::vec2* size) { rootSize_ = size; }

private:
    glm::vec2 CurrentReference() const;

    glm::vec2 appliedReference_{0.0f};
    glm::vec2 syncedAnchored_{0.0f};  // what the layout last wrote into anchoredPosition
    bool applied_ = false;
    const glm::vec2* rootSize_ = nullptr;
};

}  // namespace rf
