/*
 * Runs coroutines owned by components across many frames. Start gives the coroutine a shared state
 * and runs it until its first wait; each wait records in that state what it needs, and the
 * scheduler's frame, end-of-frame and fixed-step passes resume those whose wait is met. A routine
 * awaited inside another shares its caller's state, whose current handle names the innermost one
 * to resume. Finished states stay listed until the end of a pass removes them.
 */
#include "engine/core/routine/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rf {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Passing the caller's state down lets waits inside the inner routine reach the scheduler.
// Returning the handle starts the inner routine at once.
std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    auto& p = handle_.promise();
    p.state = caller.promise().state;
    p.parent = caller;
    if (p.state) p.state->current = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A normal end hands control back to the awaiting caller. After a failure, or at the outermost
    // routine, the whole chain counts as finished, so callers of a failed routine do not continue.
    if (p.parent && !p.failed) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The final awaiter reads this flag; the exception is logged here and does not travel to the
    // awaiting routine.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception("routine", e);
    } catch (...) {
        Log::ExceptionUnknown("routine");
    }
}

namespace {
RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = StateOf(h);
    s.wait = kind;
    // ResumeFrame compares this with its own frame, so even a wait of 0 seconds lasts until a
    // later frame.
    s.suspendFrame = Time::FrameCount();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::ScaledSeconds);
    StateOf(h).until = Time::Now() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::UnscaledSeconds);
    StateOf(h).until = Time::UnscaledNow() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::EndOfFrame);
}
void NextFixedStep::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::FixedStep);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Condition);
    StateOf(h).condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Condition);
    // The lambda holds its own copy, so it does not depend on this wait object staying alive.
    auto c = condition;
    StateOf(h).condition = [c] { return !c(); };
}

bool RoutineHandle::Running() const {
    return state_ && !state_->finished;
}

void RoutineHandle::Stop() const {
    if (!Running()) return;
    if (auto* e = Engine::TryGet()) e->Routines().Stop(state_);
}

void RoutineHandle::await_suspend(Routine::Handle caller) const {
    // Unlike awaiting a Routine directly, this polls a separately scheduled one. The captured
    // state stays readable after the scheduler drops it, and a failed or stopped routine also ends
    // the wait.
    SetWait(caller, WaitKind::Condition);
    auto s = state_;
    StateOf(caller).condition = [s] { return !s || s->finished; };
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    // An empty routine yields a handle that is already finished.
    if (!state->root) {
        state->finished = true;
        return RoutineHandle(state);
    }
    state->root.promise().state = state.get();
    state->current = state->root;
    state->owner = Ref<Component>(&owner);
    state->ownerRaw = &owner;
    ++owner.routineCount_;
    // Listed before its first run, so that StopOwnedBy called from within the routine can find it.
    states_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    if (!s->owner) {
        Finish(s);
        return;
    }
    // While this is set, Stop only leaves a request, because destroying a coroutine frame that is
    // executing is undefined behaviour. The request is carried out below, once resume returns.
    s->running = true;
    // Cleared before resuming, since the routine records its next wait during the call and
    // clearing later would erase it.
    s->wait = WaitKind::None;
    s->condition = nullptr;
    s->current.resume();
    s->running = false;
    if (s->finished || s->stopRequested) Finish(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->root) {
        // The handle leaves the state first, so a Finish reached from a destructor in the frame
        // cannot destroy it twice. Inner routines held in the frame go with it.
        auto root = std::exchange(s->root, {});
        root.destroy();
    }
    if (s->ownerRaw && s->owner) --s->ownerRaw->routineCount_;
    // Cleared so that a second Finish does not lower the owner's count again.
    s->ownerRaw = nullptr;
    s->finished = true;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(s);
}

void RoutineScheduler::StopOwnedBy(Component& owner) {
    if (owner.routineCount_ <= 0) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (s->ownerRaw == &owner && !s->finished) Stop(s);
    }
}

void RoutineScheduler::ResumeFrame() {
    const long long frame = Time::FrameCount();
    // Routines started during the pass are left for a later one. Indexing and copying the shared
    // pointer keep the loop valid when the list grows.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = states_[i];
        // A routine suspended in frame 7 is first considered in frame 8.
        if (s->finished || s->running || s->suspendFrame >= frame) continue;
        bool go = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                go = true;
                break;
            case WaitKind::ScaledSeconds:
                go = Time::Now() >= s->until;
                break;
            case WaitKind::UnscaledSeconds:
                go = Time::UnscaledNow() >= s->until;
                break;
            case WaitKind::Condition:
                // A condition that throws a standard exception ends its own routine and the pass
                // goes on.
                try {
                    go = !s->condition || s->condition();
                } catch (const std::exception& e) {
                    Log::Exception("routine condition", e);
                    Stop(s);
                }
                break;
            // End-of-frame and fixed-step waits are left to their own passes.
            default:
                break;
        }
        if (go) Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = states_[i];
        // There is no frame test here, so a wait set earlier in the same frame is met. A routine
        // that waits for the end of the frame again is not revisited in this pass.
        if (!s->finished && !s->running && s->wait == WaitKind::EndOfFrame) Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = states_[i];
        if (!s->finished && !s->running && s->wait == WaitKind::FixedStep) Resume(s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RoutineScheduler::Clear() {
    // Taking the list first means that destructors run by Finish meet an empty scheduler list, not
    // one being walked.
    auto all = std::move(states_);
    states_.clear();
    for (auto& s : all) Finish(s);
}

}  // namespace rf
