/*
 * Lays out an element by keeping two records of its place in step: the anchoredPosition field and
 * the transform's local position. syncedAnchored_ and appliedReference_ remember what the last
 * layout used, so SyncLayout can tell a written field from a moved transform or a shifted
 * reference point. Sizes are not cached: each query walks up the parents until a root size or the
 * top is reached.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiLookup.h"

namespace rf {

RF_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Awake() {
    // Set first, because SetAnchoredPosition leaves the transform alone until applied_ is true.
    applied_ = true;
    SetAnchoredPosition(anchoredPosition);
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? FindExact<RectTransform>(*parent) : nullptr;
}

glm::vec2 RectTransform::Size() const {
    // The pointer is read on each call, so a new screen size counts at once; its target must
    // outlive its use here.
    if (rootSize_) return *rootSize_;
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return LayoutSize(parentSize, anchorMin, anchorMax, sizeDelta);
}

void RectTransform::SetSize(glm::vec2 size) {
    const RectTransform* parent = ParentRect();
    // Uses the present anchors and parent size; changing either later changes the resulting size
    // again unless the anchors coincide.
    sizeDelta = SizeDeltaFor(size, parent ? parent->Size() : glm::vec2(0.0f), anchorMin, anchorMax);
}

void RectTransform::SetWidth(float width) {
    SetSize({width, Size().y});
}

Rect RectTransform::LocalRect() const {
    return rf::LocalRect(Size(), pivot);
}

glm::vec2 RectTransform::CurrentReference() const {
    if (rootSize_) return glm::vec2(0.0f);
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    return AnchorReference(parent->LocalRect(), anchorMin, anchorMax, pivot);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // A value written into the field since the last layout is the one that counts.
    if (!applied_ || anchoredPosition != syncedAnchored_) return anchoredPosition;
    const glm::vec3 p = GetTransform().LocalPosition();
    // Read back from the transform, so a tween of the local position shows up here before the next
    // layout pass.
    return glm::vec2(p.x, p.y) - appliedReference_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition = position;
    syncedAnchored_ = position;
    // Before Awake only the fields are stored; Awake then places the element from them.
    if (!applied_) return;
    // Anchors or pivot may have changed since the last layout: place against the current ones.
    appliedReference_ = CurrentReference();
    glm::vec3 p = GetTransform().LocalPosition();
    p.x = appliedReference_.x + position.x;
    p.y = appliedReference_.y + position.y;
    GetTransform().SetLocalPosition(p);
}

void RectTransform::SyncLayout() {
    if (!applied_) {
        Awake();
        return;
    }
    // A written field wins over a transform moved since the last pass.
    if (anchoredPosition != syncedAnchored_) {
        SetAnchoredPosition(anchoredPosition);
        return;
    }
    const glm::vec2 reference = CurrentReference();
    if (reference != appliedReference_) {
        glm::vec3 p = GetTransform().LocalPosition();
        // Shifts by the difference, so movement made on the transform survives. If the reference
        // goes from 50 to 80, a local x of 60 becomes 90 and the anchored x stays 10.
        p.x += reference.x - appliedReference_.x;
        p.y += reference.y - appliedReference_.y;
        appliedReference_ = reference;
        GetTransform().SetLocalPosition(p);
    }
    // Takes transform movement into the field. Both copies must match, or the next pass would
    // treat the value as newly written.
    anchoredPosition = AnchoredPosition();
    syncedAnchored_ = anchoredPosition;
}

void RectTransform::SyncLayoutChain() {
    // Ancestors go first, so this element's screen position is read against parents already in
    // place.
    if (RectTransform* parent = ParentRect()) parent->SyncLayoutChain();
    SyncLayout();
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f});
    return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return LocalRect().Contains(ScreenToLocal(screen));
}

void RectTransform::ScreenCorners(glm::vec2 out[4]) const {
    const Rect r = LocalRect();
    const glm::vec3 local[4] = {{r.x, r.y, 0},
                                {r.x, r.y + r.height, 0},
                                {r.x + r.width, r.y + r.height, 0},
                                {r.x + r.width, r.y, 0}};
    const Transform& t = GetTransform();
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 w = t.TransformPoint(local[i]);
        out[i] = {w.x, w.y};
    }
}

Rect RectTransform::ScreenBounds() const {
    glm::vec2 c[4];
    ScreenCorners(c);
    // Under rotation or a negative scale any corner can be the extreme one, so all four are
    // compared.
    glm::vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace rf
