/*
 * Runs an action once after a wait, using a routine on a component as the timer. Run builds a
 * DelayedCall and starts it at once; the routine waits, then calls Invoke. Each refusal in Start
 * is logged and leaves the call without a routine, yet Run still returns the call, so a non-null
 * result does not prove that the action is pending.
 */
#include "game/common/DelayInvoke.h"

namespace ringfall {

RF_COMPONENT(DelayInvokeHost) {}

DelayedCall::DelayedCall(rf::Ref<rf::Component> owner, float delay, std::function<void()> action)
    : owner_(std::move(owner)), action_(std::move(action)), delay_(delay) {}

void DelayedCall::Start() {
    rf::Component* owner = owner_.Get();
    if (!owner) {
        rf::Log::Warning("[DelayInvoke] The owner is gone: the delayed action will not run");
        return;
    }
    if (owner->IsDestroyQueued()) {
        rf::Log::Warning("[DelayInvoke] '{0}' is being destroyed: the delayed action will not run",
                         owner->Name());
        return;
    }
    if (!owner->GetGameObject().ActiveInHierarchy()) {
        rf::Log::Warning("[DelayInvoke] '{0}' is inactive: the delayed action will not run",
                         owner->Name());
        return;
    }
    // lock() yields null for an object that no shared_ptr owns, where shared_from_this() would
    // throw, so a wrongly made call ends in a log line.
    std::shared_ptr<DelayedCall> self = weak_from_this().lock();
    if (!self) {
        rf::Log::Error("[DelayInvoke] A delayed call must be made with std::make_shared");
        return;
    }
    routine_ = owner->StartRoutine(WaitAndInvoke(std::move(self)));
}

void DelayedCall::Stop() {
    if (routine_.Running()) routine_.Stop();
}

void DelayedCall::Invoke() {
    if (!action_) return;
    try {
        action_();
    } catch (const std::exception& e) {
        rf::Log::Exception("delayed action", e);
    } catch (...) {
        rf::Log::ExceptionUnknown("delayed action");
    }
}

// self is taken by value so that the coroutine frame owns a share of the call: the caller may drop
// the pointer Run returned and the action can still run.
rf::Routine DelayedCall::WaitAndInvoke(std::shared_ptr<DelayedCall> self) {
    co_await rf::WaitForSeconds(self->delay_);
    self->Invoke();
}

std::shared_ptr<DelayedCall> DelayInvoke::Run(rf::Ref<rf::Component> owner, float seconds,
                                              std::function<void()> action) {
    auto call = std::make_shared<DelayedCall>(std::move(owner), seconds, std::move(action));
    call->Start();
    return call;
}

std::shared_ptr<DelayedCall> DelayInvoke::Run(rf::GameObject& target, float seconds,
                                              std::function<void()> action) {
    for (const auto& c : target.Components())
        if (!dynamic_cast<rf::Transform*>(c.get()))
            return Run(rf::Ref<rf::Component>(c.get()), seconds, std::move(action));

    rf::GameObject& host = rf::GameObject::Create(kHostObjectName);
    auto& component = host.AddComponent<DelayInvokeHost>();
    rf::Ref<rf::GameObject> hostRef(host);
    return Run(rf::Ref<rf::Component>(component), seconds, [hostRef, action = std::move(action)] {
        // Invoke would catch the exception too, but only after it had left this lambda, and the
        // Destroy below would be skipped.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            rf::Log::Exception("delayed action", e);
        } catch (...) {
            rf::Log::ExceptionUnknown("delayed action");
        }
        rf::Destroy(hostRef.Get());
    });
}

}  // namespace ringfall
