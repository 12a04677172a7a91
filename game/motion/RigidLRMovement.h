#pragma once
// Moves a physics body sideways inside a road: a drag on the screen or the left and right keys
// move a target x that the body follows.

#include <cstdint>
#include <optional>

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
    /// Notes where the drag is every frame, then runs the step when it is set to this hook.
    void Update() override;

protected:
    UpdateMode StepMode() const override { return updateType; }
    void Step() override { MoveLR(); }

private:
    void MoveLR();
    // The pointer x of a drag off the interface, or none.
    std::optional<float> DragPointerX() const;
    // Keeps the pointer's movement since the last applied step (pixels).
    void NoteDrag();

    rf::Ref<TouchMoveInput> touchInput_;
    rf::Ref<rf::Rigidbody> rb_;
    float targetX_ = 0.0f;
    bool pause_ = false;
    // The drag is kept by pointer position, not by frame delta: frames without a physics step
    // keep their movement for the next step, and a step repeated in one frame adds nothing.
    std::optional<float> dragFrom_;  // pointer x at the last applied step (or the drag's start)
    std::optional<float> dragSeen_;  // pointer x last seen in this drag
    float dragPending_ = 0.0f;       // pixels of drags that ended since the last applied step
};

}  // namespace ringfall
