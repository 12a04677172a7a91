#pragma once
// Pointer events of the interface: ray casts at screen points and the handlers they reach.

#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rf {

class GameObject;
class Graphic;

/// One pointer's event: the mouse (id -1) or a finger (its id); positions in screen pixels.
struct PointerEvent {
    int64_t pointerId = -1;         ///< -1 for the mouse, else the finger's id
    glm::vec2 position{0.0f};       ///< where the pointer is
    glm::vec2 delta{0.0f};          ///< movement since the last event of this pointer
    glm::vec2 pressPosition{0.0f};  ///< where the press began
    float scroll = 0.0f;            ///< wheel steps (scroll events)
};

/// What a handler takes part in; a pointer's press, drag and scroll go to the nearest handler
/// above the element hit that takes part in it.
enum PointerRole : unsigned {
    PointerPress = 1u << 0,   ///< down, up, click, enter and exit
    PointerDrag = 1u << 1,    ///< begin drag, drag, end drag
    PointerScroll = 1u << 2,  ///< wheel
};

/// Implemented by components that react to pointers (buttons, sliders, scroll views...).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The roles this handler takes (PointerRole bits).
    virtual unsigned PointerRoles() const = 0;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Up over the element that took the down (and no other element took the drag).
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

/// One element under a screen point.
struct UiRaycastHit {
    Ref<Graphic> graphic;  ///< the element hit
    int sortOrder = 0;     ///< of the canvas it draws in
    int depth = 0;         ///< drawing position within that canvas (higher is on top)
};

/// The scene's pointer dispatcher. While one is enabled, each frame the touches (or, without
/// touches, the left mouse button and the wheel) are ray cast and sent to the handlers; the
/// element pressed last is the selected one (an input field edits while selected).
class EventSystem final : public Component {
public:
    float dragThreshold = 10.0f;  ///< pixels a pointer moves before a drag begins

    void OnEnable() override;
    void OnDisable() override;

    /// The first enabled event system, or nullptr.
    static EventSystem* Current();
    /// Every element under a screen point that is a ray-cast target of an active canvas,
    /// topmost first. No side effects; callable any number of times a frame, with or without an
    /// event system in the scene.
    static std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint);
    /// True when any element lies under the pointer (the mouse position, which a touch moves).
    static bool IsPointerOverUI();
    /// True when a touch exists and an element lies under touch 0.
    static bool IsTouchOverUI();

    /// The selected object (the last pressed handler), or nullptr.
    GameObject* Selected() const { return selected_.Get(); }
    /// Selects an object (nullptr clears).
    void SetSelected(GameObject* object);

private:
    Ref<GameObject> selected_;
};

}  // namespace rf
