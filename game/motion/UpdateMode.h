#pragma once
// Which engine hook runs a moving component's step.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/scene/Reflection.h"

namespace ringfall {

/// The engine hook in which a component runs its step (stored as a 32-bit number).
enum class UpdateMode : int32_t {
    PhysicsStep = 0,  ///< every physics step (0..n per frame, at the fixed rate)
    EveryFrame = 1,   ///< every frame, before it is drawn
    AfterFrame = 2,   ///< every frame, after every component's per-frame step (cameras)
};

/// A component hooked into all three periodic hooks that runs its step only in the one its
/// StepMode() names; a value outside 0..2 runs no step. A change of mode counts at the next hook.
class UpdateModeComponent : public rf::Component {
public:
    void FixedUpdate() override {
        if (StepMode() == UpdateMode::PhysicsStep) Step();
    }
    void Update() override {
        if (StepMode() == UpdateMode::EveryFrame) Step();
    }
    void LateUpdate() override {
        if (StepMode() == UpdateMode::AfterFrame) Step();
    }

protected:
    /// The hook chosen by the component's setting.
    virtual UpdateMode StepMode() const = 0;
    /// One step of the component.
    virtual void Step() = 0;
};

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::UpdateMode, {"PhysicsStep", 0}, {"EveryFrame", 1}, {"AfterFrame", 2});
