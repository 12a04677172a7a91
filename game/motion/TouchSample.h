#pragma once
// One sample of the primary pointer: touch 0 when the screen reports touches, else the left
// mouse button.

#include <glm/vec2.hpp>

#include <optional>

#include "engine/input/Touch.h"

namespace ringfall {

/// An immutable sample of the primary pointer, taken by Capture. Copies share nothing with later
/// captures, so holders may keep samples across frames.
class TouchSample {
public:
    /// Samples the primary pointer in the current frame (never fails; untouched when idle).
    static TouchSample Capture();
    /// True when at least one interface element lies under the mouse-pointer position.
    static bool IsPointerOverUI();
    /// True when a touch exists and at least one interface element lies under touch 0.
    static bool IsTouchOverUI();

    /// A touch exists, or the left mouse button went down, is held or came up in this frame.
    bool Touched() const { return touched_; }
    /// Phase of touch 0, or the phase mapped from the mouse button (Canceled when untouched).
    rf::TouchPhase Phase() const { return phase_; }
    /// Screen position in pixels of touch 0 or the mouse pointer ((0, 0) when untouched).
    glm::vec2 Position() const { return position_; }
    /// The pointer lay over an interface element when the sample was taken.
    bool IsOverUI() const { return overUI_; }
    /// Scaled game time of the update (or physics step) in which the sample was taken.
    float Time() const { return time_; }
    /// The sample came from the mouse, not from a touch.
    bool IsMouse() const { return mouse_; }
    /// A copy of the platform's record of touch 0; empty for mouse and untouched samples.
    const std::optional<rf::Touch>& Touch() const { return touch_; }
    /// Touched and not over an interface element.
    bool TouchedAndNotUI() const { return touched_ && !overUI_; }

private:
    TouchSample() = default;

    bool touched_ = false;
    rf::TouchPhase phase_ = rf::TouchPhase::Canceled;
    glm::vec2 position_{0.0f};
    bool overUI_ = false;
    float time_ = 0.0f;
    bool mouse_ = false;
    std::optional<rf::Touch> touch_;
};

}  // namespace ringfall
