#pragma once
// Interface controls: buttons, sliders and the shared look of their states.

#include "engine/core/Component.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"

namespace rf {

class Graphic;
class RectTransform;

/// The tints a control gives its target graphic in each state.
struct StateTints {
    Color normal = Color::White();                 ///< at rest
    Color highlighted{0.95f, 0.95f, 0.95f, 1.0f};  ///< with the mouse over it
    Color pressed{0.8f, 0.8f, 0.8f, 1.0f};         ///< while pressed
    Color disabled{0.8f, 0.8f, 0.8f, 0.5f};        ///< while not interactable

    static void Describe(RecordBuilder<StateTints>& b);
};

/// A clickable control: a press and release over it runs onClick, while interactable.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;    ///< clicks count and the tint is not the disabled one
    Ref<Graphic> targetGraphic;  ///< tinted by state; none: the graphic on this object
    StateTints tints;            ///< the tint of each state
    BoundEvent<> onClick;        ///< runs on each click

    void Awake() override;
    void Update() override;
    /// Runs onClick as a click would (when interactable and its object is active).
    void Click();

    unsigned PointerRoles() const override { return PointerPress; }
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

/// A horizontal slider: a value from 0 to 1 shown by a fill (its right anchor at the value)
/// and an optional handle; pointers set it while interactable.
class Slider final : public Component, public PointerHandler {
public:
    bool interactable = true;       ///< pointers move it
    Ref<RectTransform> fillRect;    ///< its right anchor follows the value; its parent is the track
    Ref<RectTransform> handleRect;  ///< its anchors follow the value
    float value = 0.0f;             ///< 0..1
    BoundEvent<float> onValueChanged;  ///< runs with the new value when it changed

    void Awake() override;
    void Update() override;
    /// Sets the value (clamped to 0..1); onValueChanged runs when it changed.
    void SetValue(float v);
    /// Sets the value without running onValueChanged.
    void SetValueWithoutNotify(float v);

    unsigned PointerRoles() const override { return PointerPress | PointerDrag; }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnBeginDrag(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e.position); }

private:
    void FollowPointer(glm::vec2 screen);
    void ShowValue();
    float shown_ = -1.0f;
};

}  // namespace rf
