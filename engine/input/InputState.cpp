/*
 * Keeps the touches, mouse, keys, typed text and axes as they stand in the current frame. A frame
 * starts with BeginFrame, which drops what lasts for one frame only; events then arrive through
 * HandleSdlEvent or through direct calls such as those of InputScriptPlayer. UpdateAxes should
 * follow the events, since it derives the axes from the keys held at that moment. Held keys,
 * buttons and live touches carry over between frames until they are released or focus is lost.
 */
#include "engine/input/InputState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace rf {
namespace {

// A new touch this close in time and space to the last one counts as a repeated tap.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 40.0f;
constexpr const char* kUnknownAxis = "Input axis {0} is not set up";

float MoveTowards(float value, float target, float step) {
    // Landing on the target when it is within one step prevents overshoot: from 0.9 towards 1 with
    // step 0.3 the result is 1, not 1.2. The step must not be negative, or the value would move
    // away.
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

}  // namespace

InputState::InputState() {
    SetAxis({"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D});
    SetAxis({"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W});
}

void InputState::SetScreenSize(int width, int height) {
    // A size of at least 1 keeps height_ - 1 and width_ - 1 from going negative in the conversions
    // below, for instance when a window reports zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

glm::vec2 InputState::FromSdlPixels(float x, float y) const {
    // SDL counts rows from the top. With height 100, row 0 becomes 99 and row 99 becomes 0.
    return {x, static_cast<float>(height_ - 1) - y};
}

glm::vec2 InputState::FromSdlNormalized(float x, float y) const {
    // SDL gives finger positions from 0 to 1, so x = 1 lands on the last pixel column, width_ - 1,
    // and y = 0 on the top row, height_ - 1.
    return {x * static_cast<float>(width_ - 1), (1.0f - y) * static_cast<float>(height_ - 1)};
}

void InputState::BeginFrame(float now) {
    now_ = now;
    // Runs before the phases advance, so a touch that ended or was canceled in the last frame
    // could be seen there and goes now. Touches given Ended in the loop below stay for this whole
    // frame.
    std::erase_if(touches_, [](const TouchSlot& s) {
        return !s.liftPending &&
               (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
    });
    for (TouchSlot& s : touches_) {
        s.touch.deltaPosition = glm::vec2(0.0f);
        if (s.liftPending) {
            s.liftPending = false;
            s.touch.phase = TouchPhase::Ended;
            s.touch.deltaTime = now - s.lastChange;
            s.lastChange = now;
        } else {
            // Began and Moved last one frame. FingerMove relies on this reset to recognise the
            // first move of a frame.
            s.touch.phase = TouchPhase::Stationary;
        }
    }
    for (ButtonState& b : buttons_) {
        b.down = false;
        b.up = false;
    }
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    scroll_ = 0.0f;
}

InputState::TouchSlot* InputState::FindTouch(int64_t fingerId) {
    // A finger that ended may come down again in the same frame: only live touches match.
    for (TouchSlot& s : touches_) {
        // A touch with a pending lift counts as gone, so a finger that taps twice within one frame
        // gets a second slot with the same id.
        if (s.touch.fingerId == fingerId && s.touch.phase != TouchPhase::Ended &&
            s.touch.phase != TouchPhase::Canceled && !s.liftPending)
            return &s;
    }
    return nullptr;
}

void InputState::FingerDown(int64_t fingerId, glm::vec2 position, float pressure) {
    if (FindTouch(fingerId)) {
        // A second down without an up (a lost event): the finger goes on where it is now.
        FingerMove(fingerId, position, pressure);
        return;
    }
    TouchSlot* slot = &touches_.emplace_back();
    const bool repeated = now_ - lastTapTime_ <= kMultiTapSeconds &&
                          glm::distance(position, lastTapPosition_) <= kMultiTapPixels;
    // The time runs from the previous tap, not the first of the series: touches on one spot at
    // 1.0, 1.3 and 2.0 seconds count 1, 2 and 1. The finger id plays no part.
    lastTapCount_ = repeated ? lastTapCount_ + 1 : 1;
    lastTapTime_ = now_;
    lastTapPosition_ = position;
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.rawPosition = position;
    t.phase = TouchPhase::Began;
    t.pressure = pressure;
    t.tapCount = lastTapCount_;
    slot->touch = t;
    slot->lastChange = now_;
    slot->liftPending = false;
    // Only the first slot, the oldest touch still listed, steers the pointer; further fingers
    // leave it alone.
    if (&touches_.front() == slot) mousePosition_ = position;
}

void InputState::FingerMove(int64_t fingerId, glm::vec2 position, float pressure) {
    TouchSlot* slot = FindTouch(fingerId);
    if (!slot) return;
    Touch& t = slot->touch;
    // Summed because several moves can arrive in one frame: going from x 10 to 15 to 25 gives a
    // delta of 15.
    t.deltaPosition += position - t.position;
    t.position = position;
    t.pressure = pressure;
    // A touch that began in this frame stays Began even when it moves, so its start isn't hidden.
    // Later moves in the same frame leave deltaTime as the first one set it.
    if (t.phase == TouchPhase::Stationary) {
        t.phase = TouchPhase::Moved;
        t.deltaTime = now_ - slot->lastChange;
        slot->lastChange = now_;
    }
    if (&touches_.front() == slot) mousePosition_ = position;
}

void InputState::FingerUp(int64_t fingerId) {
    TouchSlot* slot = FindTouch(fingerId);
    if (!slot) return;
    if (slot->touch.phase == TouchPhase::Began) {
        // Keep the Began frame visible; the touch ends in the next frame.
        slot->liftPending = true;
        return;
    }
    slot->touch.phase = TouchPhase::Ended;
    slot->touch.deltaTime = now_ - slot->lastChange;
    slot->lastChange = now_;
}

void InputState::MouseMoveTo(glm::vec2 position) {
    mousePosition_ = position;
}

void InputState::MouseButtonChange(MouseButton button, bool down) {
    const auto i = static_cast<size_t>(button);
    if (i >= buttons_.size()) return;
    ButtonState& b = buttons_[i];
    // Only real changes count, so a repeated down doesn't fire again. A press and release within
    // one frame leaves both down and up set, with held false.
    if (down && !b.held) {
        b.down = true;
        b.held = true;
    } else if (!down && b.held) {
        b.up = true;
        b.held = false;
    }
}

void InputState::MouseScroll(float steps) {
    scroll_ += steps;
}

void InputState::KeyChange(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    // Works like the mouse buttons: keysDown_ and keysUp_ record changes within the frame,
    // keysHeld_ the lasting state.
    if (down && !keysHeld_.contains(key)) {
        keysDown_.insert(key);
        keysHeld_.insert(key);
    } else if (!down && keysHeld_.contains(key)) {
        keysUp_.insert(key);
        keysHeld_.erase(key);
    }
}

void InputState::AddText(std::string_view utf8) {
    text_.append(utf8);
}

void InputState::FocusChanged(bool focused) {
    focused_ = focused;
    if (focused) return;
    // Events of fingers and keys released while unfocused never arrive: drop them now.
    for (TouchSlot& s : touches_) {
        // Canceled touches remain readable until the next BeginFrame removes them. The pending
        // lift must be cleared, or BeginFrame would keep the touch and report it as Ended.
        s.touch.phase = TouchPhase::Canceled;
        s.liftPending = false;
    }
    // Keys and buttons are let go without an up being recorded, so code that waits for GetKeyUp
    // sees none here.
    keysHeld_.clear();
    for (ButtonState& b : buttons_) b.held = false;
    for (Axis& a : axes_) a.value = a.raw = 0.0f;
}

void InputState::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
            const glm::vec2 p = FromSdlNormalized(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                FingerDown(e.tfinger.fingerId, p, e.tfinger.pressure);
            } else if (e.type == SDL_FINGERMOTION) {
                FingerMove(e.tfinger.fingerId, p, e.tfinger.pressure);
            } else {
                // FingerUp takes no position, so the last one is applied first. In the other order
                // FindTouch would no longer match the lifted finger and the position would be
                // lost.
                FingerMove(e.tfinger.fingerId, p, e.tfinger.pressure);
                FingerUp(e.tfinger.fingerId);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch
            MouseMoveTo(
                FromSdlPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            MouseMoveTo(
                FromSdlPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) MouseButtonChange(MouseButton::Left, down);
            if (e.button.button == SDL_BUTTON_RIGHT) MouseButtonChange(MouseButton::Right, down);
            if (e.button.button == SDL_BUTTON_MIDDLE) MouseButtonChange(MouseButton::Middle, down);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL reports a flipped direction when the system reverses scrolling; the sign change
            // undoes it. preciseY keeps the fractions of a step.
            MouseScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                    : e.wheel.preciseY);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // KeyChange ignores repeats of a held key, but after a focus loss has emptied
            // keysHeld_ a repeat would look like a new press.
            if (e.key.repeat) return;
            KeyChange(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT:
            AddText(e.text.text);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            FocusChanged(false);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusChanged(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusChanged(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetScreenSize(e.window.data1, e.window.data2);
            return;
        default:
            return;
    }
}

void InputState::UpdateAxes(float delta) {
    delta = std::max(0.0f, delta);
    for (Axis& a : axes_) {
        const AxisSettings& s = a.settings;
        const bool neg = GetKey(s.negative) || GetKey(s.altNegative);
        const bool pos = GetKey(s.positive) || GetKey(s.altPositive);
        // Opposite keys held together give 0, and the axis then falls back to rest by gravity.
        a.raw = static_cast<float>(pos) - static_cast<float>(neg);
        if (a.raw != 0.0f) {
            // With snap, a change of direction starts from zero: at value 0.6, raw -1 and a step
            // of 0.3 the result is -0.3 instead of 0.3.
            if (s.snap && a.value * a.raw < 0.0f) a.value = 0.0f;
            a.value = MoveTowards(a.value, a.raw, s.sensitivity * delta);
        } else {
            a.value = MoveTowards(a.value, 0.0f, s.gravity * delta);
        }
    }
}

bool InputState::AnyKey() const {
    return !keysHeld_.empty() || std::any_of(buttons_.begin(), buttons_.end(),
                                             [](const ButtonState& b) { return b.held; });
}

bool InputState::AnyKeyDown() const {
    return !keysDown_.empty() || std::any_of(buttons_.begin(), buttons_.end(),
                                             [](const ButtonState& b) { return b.down; });
}

const InputState::ButtonState& InputState::Button(MouseButton button) const {
    // Static, so the reference returned for a button out of range stays valid after the call.
    static const ButtonState kNone;
    const auto i = static_cast<size_t>(button);
    return i < buttons_.size() ? buttons_[i] : kNone;
}

const InputState::Axis* InputState::FindAxis(std::string_view name) const {
    for (const Axis& a : axes_) {
        if (a.settings.name == name) return &a;
    }
    // insert reports true only for a new name, so an axis that is asked for in every frame is
    // logged once.
    if (unknownAxes_.insert(std::string(name)).second) {
        Log::Error(kUnknownAxis, name);
    }
    return nullptr;
}

float InputState::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    // The dead zone applies only when reading; the stored value goes on moving beneath it.
    if (!a || std::abs(a->value) < a->settings.dead) return 0.0f;
    return a->value;
}

float InputState::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

void InputState::SetAxis(const AxisSettings& settings) {
    for (Axis& a : axes_) {
        if (a.settings.name == settings.name) {
            // The current value and raw are kept, so changing the keys or speeds of an axis
            // doesn't make it jump.
            a.settings = settings;
            return;
        }
    }
    axes_.push_back({settings, 0.0f, 0.0f});
}

}  // namespace rf
