#pragma once
// A course object that drifts at a constant world velocity after a delay, optionally stopping
// for good at a given time.

#include <glm/vec3.hpp>

#include "game/motion/UpdateMode.h"

namespace ringfall {

/// Moves its object's world position by speed x dt in the update phase updateType names.
class MovingGameItem final : public UpdateModeComponent {
public:
    glm::vec3 speed{0.f};         ///< world units per second, world axes
    float startMovingTime = 0.f;  ///< step time accumulated before the first move
    float stopMovingTime = 0.f;   ///< step time at which it switches itself off; <= 0 never
    UpdateMode updateType = UpdateMode::PhysicsStep;

    /// Step time accumulated so far (never reset).
    float ElapsedTime() const { return elapsedTime_; }

protected:
    UpdateMode StepMode() const override { return updateType; }
    void Step() override;

private:
    float elapsedTime_ = 0.f;
};

}  // namespace ringfall
