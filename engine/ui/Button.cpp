/*
 * Turns pointer events into button clicks and slider values, and shows the state of each control.
 * A button's enter, exit, down and up callbacks only set flags, which Update turns into a tint; a
 * pointer click runs through Click, which tests interactable. A slider's press and drag end in
 * FollowPointer, which maps the screen point onto the track and calls SetValue; ShowValue then
 * moves the fill and the handle.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace rf {

void StateTints::Describe(RecordBuilder<StateTints>& b) {
    b.Field("normal", &StateTints::normal);
    b.Field("highlighted", &StateTints::highlighted);
    b.Field("pressed", &StateTints::pressed);
    b.Field("disabled", &StateTints::disabled);
}

RF_COMPONENT(Button) {
    t.Field("interactable", &Button::interactable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("tints", &Button::tints);
    t.Field("onClick", &Button::onClick);
    t.Method("Click", &Button::Click);
}

RF_COMPONENT(Slider) {
    t.Field("interactable", &Slider::interactable);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("value", &Slider::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Button::Update() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The order decides: disabled beats pressed, and pressed beats hovered. The flags keep
    // tracking the pointer while disabled, so the first Update after re-enabling shows the right
    // state.
    const Color& tint = !interactable ? tints.disabled
                        : pressed_    ? tints.pressed
                        : hovered_    ? tints.highlighted
                                      : tints.normal;
    g->SetTint(tint);
}

void Button::Click() {
    if (interactable && GetGameObject().ActiveInHierarchy()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Slider::Awake() {
    // std::clamp passes NaN through, so non-finite values are turned into 0 instead.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ShowValue();
}

void Slider::Update() {
    // Catches code that writes the public value directly; the display follows, but onValueChanged
    // does not run.
    if (value != shown_) ShowValue();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compares after clamping: at 1, SetValue(1.5) stores 1 again and runs nothing.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : value;
    ShowValue();
}

void Slider::ShowValue() {
    shown_ = value;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = value;
        fill->sizeDelta.x = 0.0f;
        fill->SyncLayout();
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = value;
        handle->anchorMax.x = value;
        handle->SyncLayout();
    }
}

void Slider::FollowPointer(glm::vec2 screen) {
    if (!interactable) return;
    // The track is the fill's parent when there is one, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect.Get()) track = fill->ParentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->LocalRect();
    if (r.width <= 0.0f) return;
    // With r.x = -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75; points past
    // either end are clamped by SetValue.
    SetValue((track->ScreenToLocal(screen).x - r.x) / r.width);
}

}  // namespace rf
