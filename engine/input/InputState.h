#pragma once
// The input of one frame: touches, mouse, keys, text and axes, fed by SDL events or a script.
//
// Screen coordinates everywhere in the engine are pixels with the origin at the bottom-left
// corner and y growing upwards, so world-to-screen maths and the interface share one frame.
// SDL's top-left coordinates are converted here, at the boundary.

#include <SDL_events.h>

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace rf {

/// A mouse button; Left is button 0.
enum class MouseButton : int32_t { Left = 0, Right = 1, Middle = 2 };

/// A named axis driven by two pairs of keys, smoothed towards its target.
struct AxisSettings {
    std::string name;                     ///< the name code asks for ("Horizontal")
    KeyCode negative = KeyCode::None;     ///< key towards -1
    KeyCode positive = KeyCode::None;     ///< key towards +1
    KeyCode altNegative = KeyCode::None;  ///< second key towards -1
    KeyCode altPositive = KeyCode::None;  ///< second key towards +1
    float sensitivity = 3.0f;             ///< units per second towards a pressed direction
    float gravity = 3.0f;                 ///< units per second back to 0 with no key held
    float dead = 0.001f;                  ///< values nearer 0 than this read as 0
    bool snap = true;  ///< pressing the opposite direction jumps through 0 at once
};

/// The state machine of one frame's input. Each frame: BeginFrame, then the events, then
/// UpdateAxes; the queries then describe that frame.
class InputState {
public:
    /// Makes the state with the axes "Horizontal" (Left/A, Right/D) and "Vertical" (Down/S, Up/W).
    InputState();

    /// Sets the screen size in pixels, used to convert SDL coordinates.
    void SetScreenSize(int width, int height);
    /// Screen width in pixels.
    int ScreenWidth() const { return width_; }
    /// Screen height in pixels.
    int ScreenHeight() const { return height_; }

    /// Starts a frame at the given time (seconds): this frame's edges become held states,
    /// ended touches leave and resting ones turn Stationary.
    void BeginFrame(float now);
    /// Feeds one SDL event (fingers, mouse, keys, text, focus, size).
    void HandleSdlEvent(const SDL_Event& event);
    /// Moves the axes towards their keys over the frame time (seconds).
    void UpdateAxes(float delta);

    /// A finger came down at a screen point.
    void FingerDown(int64_t fingerId, glm::vec2 position, float pressure = 1.0f);
    /// A finger moved to a screen point.
    void FingerMove(int64_t fingerId, glm::vec2 position, float pressure = 1.0f);
    /// A finger lifted (at its last position).
    void FingerUp(int64_t fingerId);
    /// The mouse pointer moved to a screen point.
    void MouseMoveTo(glm::vec2 position);
    /// A mouse button went down or up.
    void MouseButtonChange(MouseButton button, bool down);
    /// The wheel turned by steps (positive away from the user).
    void MouseScroll(float steps);
    /// A key went down or up.
    void KeyChange(KeyCode key, bool down);
    /// Text typed in this frame (UTF-8).
    void AddText(std::string_view utf8);
    /// The application gained or lost the focus; losing it cancels touches and releases keys.
    void FocusChanged(bool focused);

    /// Number of touches in this frame.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch i (0 is the oldest finger still down); i must be below TouchCount.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)).touch; }

    /// The pointer position: the mouse, or touch 0 while a finger moves.
    glm::vec2 MousePosition() const { return mousePosition_; }
    /// True in the frame a mouse button went down.
    bool GetMouseButtonDown(MouseButton button) const { return Button(button).down; }
    /// True while a mouse button is held (from its down frame to before its up frame).
    bool GetMouseButton(MouseButton button) const { return Button(button).held; }
    /// True in the frame a mouse button came up.
    bool GetMouseButtonUp(MouseButton button) const { return Button(button).up; }
    /// Wheel steps in this frame.
    float ScrollDelta() const { return scroll_; }

    /// True in the frame a key went down.
    bool GetKeyDown(KeyCode key) const { return keysDown_.contains(key); }
    /// True while a key is held.
    bool GetKey(KeyCode key) const { return keysHeld_.contains(key); }
    /// True in the frame a key came up.
    bool GetKeyUp(KeyCode key) const { return keysUp_.contains(key); }
    /// True while any key or mouse button is held.
    bool AnyKey() const;
    /// True when any key or mouse button went down in this frame.
    bool AnyKeyDown() const;

    /// Text typed in this frame.
    const std::string& FrameText() const { return text_; }
    /// Whether the application has the focus.
    bool Focused() const { return focused_; }

    /// The smoothed value of an axis, -1..1; 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    /// The unsmoothed value of an axis: -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    /// Adds an axis or replaces the one of the same name.
    void SetAxis(const AxisSettings& settings);

private:
    struct ButtonState {
        bool down = false;
        bool held = false;
        bool up = false;
    };
    struct TouchSlot {
        Touch touch;
        float lastChange = 0.0f;
        bool liftPending = false;  // came down and up in one frame: Ended follows next frame
    };
    struct Axis {
        AxisSettings settings;
        float value = 0.0f;
        float raw = 0.0f;
    };

    const ButtonState& Button(MouseButton button) const;
    TouchSlot* FindTouch(int64_t fingerId);
    const Axis* FindAxis(std::string_view name) const;
    glm::vec2 FromSdlPixels(float x, float y) const;
    glm::vec2 FromSdlNormalized(float x, float y) const;

    int width_ = 1;
    int height_ = 1;
    float now_ = 0.0f;
    bool focused_ = true;
    std::vector<TouchSlot> touches_;
    glm::vec2 mousePosition_{0.0f};
    std::array<ButtonState, 3> buttons_{};
    float scroll_ = 0.0f;
    std::unordered_set<KeyCode> keysDown_;
    std::unordered_set<KeyCode> keysHeld_;
    std::unordered_set<KeyCode> keysUp_;
    std::string text_;
    std::vector<Axis> axes_;
    glm::vec2 lastTapPosition_{-1e9f};
    float lastTapTime_ = -1e9f;
    int lastTapCount_ = 0;
    mutable std::unordered_set<std::string> unknownAxes_;  // each reported once
};

}  // namespace rf
