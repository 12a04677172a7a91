#pragma once
// Interface controls: buttons, sliders and the shared look of their states.

#include "engine/core/Component.h"
#include "engine/scene/BoundEvent.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"

namespace rf {

class Graphic;
class RectTransform;

/// The tints a control gives its target graphic in each state.
struct StateTints {
    Color normal = Color::White();
    Color highlighted{0.95f, 0.95f, 0.95f, 1.0f};
    Color pressed{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabled{0.8f, 0.8f, 0.8f, 0.5f};

    static void Describe(RecordBuilder<StateTints>& b);
};

/// A clickable control: a press and release over it runs onClick, while interactable.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  ///< tinted by state; none: the graphic on this object
    StateTints tints;
    BoundEvent<> onClick;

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
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float value = 0.0f;
    BoundEvent<float> onValueChanged;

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
