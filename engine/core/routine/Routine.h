#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.5f);   // scaled seconds
//         co_await NextFrame{};
//         co_await Other();                // another routine, to its end
//     }
//     StartRoutine(Blink());               // its first step runs inside this call
//
// A routine ends for good when its owner is destroyed or its object deactivated.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace rf {

class Component;
struct RoutineState;

/// What a suspended routine waits for.
enum class WaitKind {
    None,
    ScaledSeconds,
    UnscaledSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Condition
};

/// A coroutine returned by routine functions; start it with Component::StartRoutine or await it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it as a nested step of the caller, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const noexcept {}

    /// Takes the coroutine out (the scheduler owns it from then on).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// A handle to a started routine; reads as finished once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    /// True while the routine has not finished.
    bool Running() const;
    /// Stops it (no-op when finished).
    void Stop() const;
    /// Awaiting a handle waits until that routine has ended.
    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
    explicit operator bool() const { return Running(); }

private:
    friend class RoutineScheduler;
    std::shared_ptr<RoutineState> state_;
};

/// Common base of the waits: records what the routine waits for.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Waits scaled seconds (game time; a time scale of 0 freezes it).
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};

/// Waits unscaled seconds.
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};

/// Waits until the next frame's routine pass.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Waits until the end of this frame (after rendering).
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Waits until after the next physics step.
struct NextFixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Waits until a condition holds (checked once per frame, after Update).
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
};

/// Waits while a condition holds.
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
};

/// One running routine chain (the root and its nested awaited routines).
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> current;  ///< innermost suspended frame
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    long long suspendFrame = 0;
    std::function<bool()> condition;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

/// Keeps every running routine and resumes them at their points of the frame.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    /// Starts a routine for an owner; the first step runs now.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops one routine.
    void Stop(const std::shared_ptr<RoutineState>& state);
    /// Stops every routine of an owner.
    void StopOwnedBy(Component& owner);
    /// Resumes the routines waiting for a kind of point (called by the frame loop).
    void ResumeFrame();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    /// Number of routines alive.
    std::size_t Count() const { return states_.size(); }
    /// Destroys every routine (shutdown).
    void Clear();

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Compact();
    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace rf
