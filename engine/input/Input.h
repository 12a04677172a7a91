#pragma once
// Static access to the frame's input for components; neutral values when no engine runs.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace rf {

class InputState;

/// The frame's touches, mouse, keys, text and axes (screen origin bottom-left, y up).
class Input {
public:
    /// Number of touches in this frame.
    static int TouchCount();
    /// Touch i (0 is the oldest finger down); a default touch in phase Canceled when out of range.
    static Touch GetTouch(int index);
    /// The pointer position in pixels (the mouse, or touch 0 while a finger is down and moves).
    static glm::vec2 MousePosition();
    /// True in the frame the mouse button (0 left, 1 right, 2 middle) went down.
    static bool GetMouseButtonDown(int button);
    /// True while the mouse button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the mouse button came up.
    static bool GetMouseButtonUp(int button);
    /// Wheel steps in this frame.
    static float ScrollDelta();
    /// True in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True while the key is held.
    static bool GetKey(KeyCode key);
    /// True in the frame the key came up.
    static bool GetKeyUp(KeyCode key);
    /// True while any key or mouse button is held.
    static bool AnyKey();
    /// True when any key or mouse button went down in this frame.
    static bool AnyKeyDown();
    /// The smoothed axis value (-1..1) of a named axis such as "Horizontal".
    static float GetAxis(std::string_view name);
    /// The unsmoothed axis value: -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);
    /// Text typed in this frame (UTF-8).
    static std::string FrameText();
    /// Asks the platform for typed text, or stops asking.
    static void SetTextInput(bool on);
    /// The state behind these calls, or nullptr when no engine with input runs.
    static InputState* State();
};

}  // namespace rf
