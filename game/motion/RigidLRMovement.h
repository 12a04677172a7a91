#pragma once
// Moves a physics body sideways inside a road: a drag on the screen or the left and right keys
// move a target x that the body follows.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/motion/TouchMoveInput.h"
#include "game/motion/UpdateMode.h"

namespace ringfall {

/// Name of the input axis that steers with keys.
inline constexpr const char* kHorizontalAxis = "Horizontal";

/// Lateral movement of the ball along world x, kept within half the road width either side of
/// 0. Sits with a TouchMoveInput and a Rigidbody on one object; y and z are left to physics.
class RigidLRMovement final : public UpdateModeComponent {
public:
    float roadWidth = 10.0f;                          ///< full width of the road in world units
    UpdateMode updateType = UpdateMode::PhysicsStep;  ///< the hook that runs the step
    float interpolation = -1.0f;  ///< easing rate toward the target per second; 0 or less: none
    float touchScale = 1.0f;      ///< a drag across the screen moves touchScale x roadWidth
    float keyboardLRMoveSpeed = 10.0f;  ///< target speed in units per second at full key axis

    /// While true, x is held and input is ignored.
    bool PauseLRControl() const { return pause_; }
    void SetPauseLRControl(bool pause) { pause_ = pause; }
    /// The body moved (nullptr when the object has none).
    rf::Rigidbody* Rb() const { return rb_.Get(); }
    /// The target lateral position (not limited to the road while input is given).
    float TargetX() const { return targetX_; }

    void Awake() override;
    void Start() override;

protected:
    UpdateMode StepMode() const override { return updateType; }
    void Step() override { MoveLR(); }

private:
    void MoveLR();

    rf::Ref<TouchMoveInput> touchInput_;
    rf::Ref<rf::Rigidbody> rb_;
    float targetX_ = 0.0f;
    bool pause_ = false;
    long long dragFrame_ = -1;  // frame whose touch delta was applied last
};

}  // namespace ringfall
