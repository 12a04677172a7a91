/*
 * Answers a component's questions through its game object and passes enabling and routines on to
 * the engine. Several calls allow for a missing engine or game object and then do little or
 * nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/routine/Routine.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
    return gameObject_->Name();
}

const std::string& Component::ClassName() const {
    return class_->name;
}

bool Component::IsDestroyQueued() const {
    // A component goes with its object, so a queued object counts as well.
    return destroyQueued_ || (gameObject_ && gameObject_->IsDestroyQueued());
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, so its handlers see the new state. On an inactive object
    // or before awakening, only the flag changes.
    enabled_ = enabled;
    Engine* e = Engine::TryGet();
    if (!e || !gameObject_ || !gameObject_->ActiveInHierarchy() || !awakened_) return;
    if (enabled)
        e->OnComponentEnabled(*this);
    else
        e->OnComponentDisabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::TryGet();
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!e || !gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '{0}' is inactive",
                     gameObject_ ? gameObject_->Name() : std::string("?"));
        return RoutineHandle();
    }
    return e->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::TryGet()) e->Routines().StopOwnedBy(*this);
}

}  // namespace rf
