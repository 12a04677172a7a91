#pragma once
// Actions run once, some seconds of game time from now, on a routine of a host component.

#include <functional>
#include <memory>

#include "engine/core/Core.h"

namespace ringfall {

/// One delayed action: what runs, after how long, on which component's routine. Made with
/// std::make_shared (the waiting routine keeps it alive).
class DelayedCall : public std::enable_shared_from_this<DelayedCall> {
public:
    /// Keeps the three values; nothing starts yet.
    DelayedCall(rf::Ref<rf::Component> owner, float delay, std::function<void()> action);

    /// Starts the waiting routine on the owner. An owner that is gone, being destroyed or inactive
    /// cannot host it: a warning says so and the action will not run.
    void Start();
    /// Stops the waiting routine, so the action never runs if it had not yet.
    void Stop();
    /// Runs the action now (the routine calls it after the wait); an exception it throws is
    /// logged and goes no further.
    void Invoke();

    /// The hosting component.
    const rf::Ref<rf::Component>& Owner() const { return owner_; }
    /// Seconds to wait.
    float Delay() const { return delay_; }
    /// The routine once started.
    const rf::RoutineHandle& RoutineHandle() const { return routine_; }

private:
    static rf::Routine WaitAndInvoke(std::shared_ptr<DelayedCall> self);
    rf::Ref<rf::Component> owner_;
    std::function<void()> action_;
    float delay_ = 0.f;
    rf::RoutineHandle routine_;
};

/// Starts delayed actions.
class DelayInvoke {
public:
    /// Runs action after `seconds` of scaled game time on a routine of owner (a live, active
    /// component); the call ends with its owner.
    static std::shared_ptr<DelayedCall> Run(rf::Ref<rf::Component> owner, float seconds,
                                            std::function<void()> action);
    /// Runs action on the first component of target other than its transform; without one, on a
    /// new object "DelayInvoke" that is destroyed after the action, whether it succeeded or threw.
    static std::shared_ptr<DelayedCall> Run(rf::GameObject& target, float seconds,
                                            std::function<void()> action);

    /// Name of the object made to host a delayed action.
    static constexpr const char* kHostObjectName = "DelayInvoke";
};

/// The bare component that hosts a delayed action on its own object.
class DelayInvokeHost : public rf::Component {};

}  // namespace ringfall
