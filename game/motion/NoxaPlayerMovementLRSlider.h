#pragma once
// A lateral target taken from horizontal drags: the drag across the screen maps onto a world
// width, and a smoothed copy of the target is offered for whoever places the player.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace ringfall {

/// Turns horizontal drags into a lateral target x. It moves nothing: a user reads
/// TargetPositionX and places the player there. Play switches sliding on, Stop off; the step
/// runs in each physics step while the component is enabled and sliding is on.
class NoxaPlayerMovementLRSlider final : public rf::Component {
public:
    bool smoothSlide = true;         ///< smooth TargetPositionX toward the raw target
    float smooth = 6.0f;             ///< smoothing rate per second
    float mappingMoveWidth = 10.0f;  ///< world width a drag across the screen covers; the range
    float slideScale = 1.0f;         ///< drag sensitivity
    float keyboardSpeed = 1.0f;      ///< kept with the component; nothing reads it
    float LimitedWidth = 0.0f;       ///< margin kept free at each side of the range (absolute)

    /// Starts sliding from the current TargetPositionX; the next touched sample only records
    /// its position.
    void Play();
    /// Stops sliding; the targets keep their values.
    void Stop();
    /// Sliding is on. Setting it does not restart the pointer tracking as Play does.
    bool SlideEnabled() const { return slideEnabled_; }
    void SetSlideEnabled(bool enabled) { slideEnabled_ = enabled; }
    /// The smoothed target: the component's result.
    float TargetPositionX() const { return targetPositionX_; }
    /// The unsmoothed target, kept inside the range after each slide.
    float RawTargetX() const { return rawTargetX_; }

    void FixedUpdate() override;

private:
    void ReadSlide();
    void Slide(float dx);

    glm::vec2 lastPosition_{0.0f};  // x below 0: no position seen yet
    float rawTargetX_ = 0.0f;
    float targetPositionX_ = 0.0f;
    bool slideEnabled_ = false;
};

}  // namespace ringfall
