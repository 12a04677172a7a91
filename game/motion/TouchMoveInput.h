#pragma once
// Tracks the ongoing touch: its start, previous and current sample, and the drag delta.

#include <glm/vec2.hpp>

#include <optional>

#include "game/motion/TouchSample.h"
#include "game/motion/UpdateMode.h"

namespace ringfall {

/// Samples the primary pointer once per run of its hook and keeps the samples of the touch in
/// progress, for the lateral movement of the ball.
class TouchMoveInput final : public UpdateModeComponent {
public:
    /// The hook that samples (a plain setting, not read from scenes).
    UpdateMode UpdateType = UpdateMode::EveryFrame;

    /// The sample that started the current (or last) touch; empty before the first.
    const std::optional<TouchSample>& BeginTouch() const { return begin_; }
    /// The sample before the current one.
    const std::optional<TouchSample>& PrevTouch() const { return prev_; }
    /// Replaces the previous sample.
    void SetPrevTouch(std::optional<TouchSample> sample) { prev_ = std::move(sample); }
    /// The latest sample.
    const std::optional<TouchSample>& CurrentTouch() const { return current_; }

    /// Pointer movement in pixels over the last sampling interval: the platform's per-frame
    /// delta of touch 0 while touches exist, else the change between the last two samples.
    glm::vec2 TouchDelta() const;
    /// The latest sample is touched and off the interface.
    bool TouchedAndNotUITouch() const { return current_ && current_->TouchedAndNotUI(); }

    /// One sampling step (run by the hook UpdateType selects).
    void UpdateTouches();

protected:
    UpdateMode StepMode() const override { return UpdateType; }
    void Step() override { UpdateTouches(); }

private:
    std::optional<TouchSample> begin_;
    std::optional<TouchSample> prev_;
    std::optional<TouchSample> current_;
};

}  // namespace ringfall
