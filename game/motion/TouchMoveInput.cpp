/*
 * Keeps the start, previous and current pointer samples, shifting them by one at each step, so
 * that a drag delta can be read between steps.
 */
#include "game/motion/TouchMoveInput.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/input/Input.h"

namespace ringfall {

RF_COMPONENT(TouchMoveInput) {}

glm::vec2 TouchMoveInput::TouchDelta() const {
    if (rf::Input::TouchCount() > 0) return rf::Input::GetTouch(0).deltaPosition;
    if (current_ && prev_) return current_->Position() - prev_->Position();
    return glm::vec2(0.0f);
}

void TouchMoveInput::UpdateTouches() {
    TouchSample sample = TouchSample::Capture();
    // A touch off the interface also counts as a start when no start was ever stored, even if its
    // Began phase was not sampled. Previous and current then match, so their difference is zero.
    const bool starts = sample.TouchedAndNotUI() &&
                        (sample.Phase() == rf::TouchPhase::Began || !begin_.has_value());
    if (starts) {
        begin_ = sample;
        prev_ = sample;
        current_ = std::move(sample);
        return;
    }
    prev_ = std::move(current_);
    current_ = std::move(sample);
}

}  // namespace ringfall
