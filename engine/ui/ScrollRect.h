#pragma once
// A vertical scroll view, and a list view that keeps only its visible rows alive.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/ui/EventSystem.h"

namespace rf {

class RectTransform;

/// Scrolls its content up and down inside its viewport by drags (with inertia) and the wheel;
/// the content never leaves the viewport's top, nor its bottom when it is taller.
class ScrollRect final : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;        ///< what scrolls; a child of the viewport
    Ref<RectTransform> viewport;       ///< none: this object's rectangle
    float scrollSensitivity = 40.0f;   ///< canvas units per wheel step
    bool inertia = true;               ///< the content coasts after a drag
    float decelerationRate = 0.135f;   ///< share of the speed kept after one second
    BoundEvent<float> onValueChanged;  ///< the normalized position, when it changed

    void Update() override;

    /// How far the content's top lies above the viewport's top (0 shows the top).
    float VerticalOffset() const;
    /// Scrolls to an offset (clamped to 0..MaxVerticalOffset).
    void SetVerticalOffset(float offset);
    /// The largest offset: the content's height beyond the viewport's.
    float MaxVerticalOffset() const;
    /// 1 at the top, 0 at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// The viewport's rectangle element.
    RectTransform* Viewport() const;

    unsigned PointerRoles() const override { return PointerDrag | PointerScroll; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    void OnScroll(const PointerEvent& e) override;

private:
    float velocity_ = 0.0f;
    bool dragging_ = false;
};

/// Implemented by components on a list view's row: shows the entry of a list position.
class ListItem {
public:
    virtual ~ListItem() = default;
    /// Shows the entry at this position of the list.
    virtual void OnUpdateItem(int index) = 0;
};

/// A list over a scroll view (on the same object) that makes rows from a template only for the
/// positions in view and reuses them as the content scrolls: every visible position i gets an
/// active row whose ListItem components are told OnUpdateItem(i). Rows stack from the top.
class ListView final : public Component {
public:
    Ref<GameObject> rowTemplate;  ///< copied for each row; kept inactive
    float rowHeight = 0.0f;       ///< 0: the template's own height
    float spacing = 0.0f;         ///< gap between rows

    void Awake() override;
    void LateUpdate() override;

    /// Sets the number of entries: resizes the content and shows the visible rows anew.
    void SetItemCount(int count);
    /// The number of entries.
    int ItemCount() const { return count_; }
    /// Shows every visible row anew (OnUpdateItem again).
    void Refresh();
    /// Number of row objects made so far (never more than fit in the viewport, plus one).
    int RowObjectCount() const { return static_cast<int>(rows_.size()); }

private:
    struct Row {
        Ref<GameObject> object;
        int index = -1;
    };
    void Place(bool force);
    float Stride() const;

    std::vector<Row> rows_;
    int count_ = 0;
};

}  // namespace rf
