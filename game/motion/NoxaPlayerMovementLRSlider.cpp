#include "game/motion/NoxaPlayerMovementLRSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/motion/TouchSample.h"

namespace ringfall {

RF_COMPONENT(NoxaPlayerMovementLRSlider) {
    t.Field("smoothSlide", &NoxaPlayerMovementLRSlider::smoothSlide);
    t.Field("smooth", &NoxaPlayerMovementLRSlider::smooth);
    t.Field("mappingMoveWidth", &NoxaPlayerMovementLRSlider::mappingMoveWidth);
    t.Field("slideScale", &NoxaPlayerMovementLRSlider::slideScale);
    t.Field("keyboardSpeed", &NoxaPlayerMovementLRSlider::keyboardSpeed);
    t.Field("LimitedWidth", &NoxaPlayerMovementLRSlider::LimitedWidth);
    t.Method("Play", &NoxaPlayerMovementLRSlider::Play);
    t.Method("Stop", &NoxaPlayerMovementLRSlider::Stop);
}

namespace {
// Where Play puts the last position: off screen, so the next sample only records its place.
constexpr float kNoPosition = -100.0f;
}  // namespace

void NoxaPlayerMovementLRSlider::Play() {
    slideEnabled_ = true;
    rawTargetX_ = targetPositionX_;
    lastPosition_ = {kNoPosition, kNoPosition};
}

void NoxaPlayerMovementLRSlider::Stop() {
    slideEnabled_ = false;
}

void NoxaPlayerMovementLRSlider::FixedUpdate() {
    if (slideEnabled_) ReadSlide();
}

void NoxaPlayerMovementLRSlider::ReadSlide() {
    const TouchSample sample = TouchSample::Capture();
    if (sample.IsOverUI() || !sample.Touched()) return;
    if (lastPosition_.x < 0.0f) lastPosition_ = sample.Position();
    const float dx = sample.Position().x - lastPosition_.x;
    lastPosition_ = sample.Position();
    if (sample.Phase() == rf::TouchPhase::Moved) Slide(dx);
}

void NoxaPlayerMovementLRSlider::Slide(float dx) {
    // Without a screen width a drag maps onto nothing: skip the step rather than divide by 0.
    const float screenWidth = static_cast<float>(rf::Screen::Width());
    if (!(screenWidth > 0.0f)) return;
    rawTargetX_ += slideScale * mappingMoveWidth * dx / screenWidth;
    float output = rawTargetX_;
    if (smoothSlide) {
        const float f = std::clamp(rf::Time::FixedDelta() * smooth, 0.0f, 1.0f);
        output = targetPositionX_ + (rawTargetX_ - targetPositionX_) * f;
    }
    targetPositionX_ = output;
    // The smoothing above used the raw value before this limit.
    const float half = mappingMoveWidth / 2.0f;
    const float margin = std::abs(LimitedWidth);
    const float lo = margin - half;
    const float hi = half - margin;
    // A margin wider than half the range leaves no room: the target is the range's centre.
    rawTargetX_ = lo <= hi ? std::clamp(rawTargetX_, lo, hi) : 0.0f;
}

}  // namespace ringfall
