/*
 * Scrolls a content rectangle inside a viewport and lays reusable rows over it. Drags, the wheel,
 * coasting and normalized positions all go through SetVerticalOffset, which clamps, moves the
 * content and reports the change; the content's transform itself holds the scroll position, and no
 * copy of it is kept. ListView reads that offset back in Place, which must size the content before
 * it clamps the offset, and clamp before it picks the visible positions.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace rf {

RF_COMPONENT(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

RF_COMPONENT(ListView) {
    t.Field("rowTemplate", &ListView::rowTemplate);
    t.Field("rowHeight", &ListView::rowHeight);
    t.Field("spacing", &ListView::spacing);
    t.Method("SetItemCount", &ListView::SetItemCount);
    t.Method("Refresh", &ListView::Refresh);
}

namespace {
// Decay by multiplication has no clear end, so this floor provides one: at the default rate a
// speed of 1000 takes about 3.5 seconds to fall to 1.
constexpr float kStopSpeed = 1.0f;  // canvas units per second
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Takes the content's top edge through world space into the viewport's local space, so the result
// is in viewport units and positive once the content has moved up. Without a content or viewport
// it is 0.
float ScrollRect::VerticalOffset() const {
    RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return 0.0f;
    c->SyncLayoutChain();
    const glm::vec3 top = c->GetTransform().TransformPoint({0.0f, c->LocalRect().Max().y, 0.0f});
    return v->GetTransform().InverseTransformPoint(top).y - v->LocalRect().Max().y;
}

float ScrollRect::MaxVerticalOffset() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->Size().y - v->Size().y);
}

void ScrollRect::SetVerticalOffset(float offset) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    // A NaN would pass through the clamp and end up in the content's position, so non-finite
    // offsets are dropped.
    if (!c || !v || !std::isfinite(offset)) return;
    const float before = VerticalOffset();
    const float target = std::clamp(offset, 0.0f, MaxVerticalOffset());
    // ListView::Place passes the current offset back in on each LateUpdate, so an unchanged target
    // must not raise the event.
    if (target == before) return;
    Transform& t = c->GetTransform();
    t.SetPosition(t.Position() + v->GetTransform().TransformVector({0.0f, target - before, 0.0f}));
    onValueChanged.Invoke(VerticalNormalizedPosition());
}

// With a maximum of 200, an offset of 50 gives 0.75. Content that fits counts as being at the top,
// which also avoids a division by zero.
float ScrollRect::VerticalNormalizedPosition() const {
    const float max = MaxVerticalOffset();
    return max > 0.0f ? 1.0f - VerticalOffset() / max : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetVerticalOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxVerticalOffset());
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const RectTransform* v = Viewport();
    if (!v) return;
    // Both ends of the pointer's move are converted to viewport space before subtracting, so the
    // content follows the pointer at any viewport scale.
    const float dy = v->ScreenToLocal(e.position).y - v->ScreenToLocal(e.position - e.delta).y;
    SetVerticalOffset(VerticalOffset() + dy);
    const float dt = Time::UnscaledDelta();
    if (dt > 0.0f) velocity_ = dy / dt;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    velocity_ = 0.0f;
    // A positive wheel value goes towards the top: one step at sensitivity 40 takes offset 100 to
    // 60.
    SetVerticalOffset(VerticalOffset() - e.scroll * scrollSensitivity);
}

void ScrollRect::Update() {
    if (dragging_ || !inertia || velocity_ == 0.0f) return;
    const float dt = Time::UnscaledDelta();
    const float before = VerticalOffset();
    SetVerticalOffset(before + velocity_ * dt);
    // The power of dt makes the decay independent of the frame rate: at 0.135, two half-second
    // steps keep about 0.367 each, 0.135 together.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Stop at an edge or once slow.
    if (std::abs(velocity_) < kStopSpeed || VerticalOffset() == before) velocity_ = 0.0f;
}

// ---- list view ----

void ListView::Awake() {
    if (GameObject* t = rowTemplate.Get(); t && t->ActiveSelf()) t->SetActive(false);
}

float ListView::Stride() const {
    float h = rowHeight;
    if (h <= 0.0f) {
        if (GameObject* t = rowTemplate.Get())
            if (auto* r = t->GetComponent<RectTransform>()) h = r->Size().y;
    }
    // Place divides by the stride, so it stays at least 1 even without a template or with a large
    // negative spacing.
    return std::max(1.0f, h + spacing);
}

void ListView::SetItemCount(int count) {
    count_ = std::max(0, count);
    Place(true);
}

void ListView::Refresh() {
    Place(true);
}

void ListView::LateUpdate() {
    Place(false);
}

void ListView::Place(bool force) {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    GameObject* templ = rowTemplate.Get();
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!content || !templ || !view) return;
    const float stride = Stride();
    const float contentHeight = std::max(0.0f, count_ * stride - spacing);
    if (content->Size().y != contentHeight) content->SetSize({content->Size().x, contentHeight});
    scroll->SetVerticalOffset(scroll->VerticalOffset());  // re-clamp after a shorter list

    const float viewHeight = view->Size().y;
    const float offset = std::max(0.0f, scroll->VerticalOffset());
    // Both ends are inclusive: with stride 35, view height 100 and offset 40, positions 1 to 4 are
    // in view. An empty list gives last = -1, so every row becomes spare.
    const int first = static_cast<int>(std::floor(offset / stride));
    const int last =
        std::min(count_ - 1, static_cast<int>(std::floor((offset + viewHeight) / stride)));
    // The extra row covers a view that cuts through a row at both ends: ceil(100 / 35) + 1 = 4.
    const int wanted =
        count_ == 0 ? 0 : std::min(count_, static_cast<int>(std::ceil(viewHeight / stride)) + 1);

    std::erase_if(rows_, [](const Row& r) { return !r.object; });
    while (static_cast<int>(rows_.size()) < wanted) {
        GameObject& copy = Instantiate(*templ, &content->GetTransform());
        rows_.push_back({Ref<GameObject>(copy), -1});
    }
    // Keep rows whose position is still in view; hand the others the new positions.
    std::vector<Row*> spare;
    // spare holds pointers into rows_, so rows_ must not grow or shrink from here on.
    for (Row& r : rows_) {
        if (r.index < first || r.index > last) {
            r.index = -1;
            spare.push_back(&r);
        }
    }
    for (int i = first; i <= last; ++i) {
        Row* row = nullptr;
        bool fresh = false;
        for (Row& r : rows_)
            if (r.index == i) row = &r;
        if (!row) {
            if (spare.empty()) break;
            row = spare.back();
            spare.pop_back();
            row->index = i;
            fresh = true;
        }
        GameObject& o = *row->object.Get();
        if (auto* rect = o.GetComponent<RectTransform>()) {
            rect->anchorMin.y = rect->anchorMax.y = 1.0f;
            rect->pivot.y = 1.0f;
            rect->SetAnchoredPosition(
                {rect->AnchoredPosition().x, -static_cast<float>(i) * stride});
        }
        if (!o.ActiveSelf()) o.SetActive(true);
        // A row that kept its position already shows its entry, so it is told again only when
        // forced.
        if (fresh || force) {
            for (const auto& c : o.Components()) {
                if (auto* item = dynamic_cast<ListItem*>(c.get()))
                    RunGuarded("list item", [&] { item->OnUpdateItem(i); });
            }
        }
    }
    for (Row* r : spare) {
        if (r->object && r->object->ActiveSelf()) r->object->SetActive(false);
    }
}

}  // namespace rf
