/*
 * Moves an object with a target by keeping the offset measured when following starts. Starting
 * enables the component and stopping disables it, so the enabled state switches the periodic step
 * on and off. Each step builds a goal axis by axis and then jumps to it or covers part of the way.
 */
#include "game/motion/TargetFollow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(TargetFollow) {
    t.Field("target", &TargetFollow::target);
    t.Field("chaseTime", &TargetFollow::chaseTime);
    t.Field("updateType", &TargetFollow::updateType);
    t.Field("followX", &TargetFollow::followX);
    t.Field("followY", &TargetFollow::followY);
    t.Field("followZ", &TargetFollow::followZ);
    t.Field("autoStartFollow", &TargetFollow::autoStartFollow);
    t.Method("StartFollow", static_cast<void (TargetFollow::*)()>(&TargetFollow::StartFollow));
    t.Method("StopFollow", &TargetFollow::StopFollow);
}

RF_COMPONENT(CameraFollow) {
    t.Base<TargetFollow>();
}

void TargetFollow::Awake() {
    // Disabling comes first, since StartFollow enables the component again.
    SetEnabled(false);
    if (autoStartFollow && target) StartFollow();
}

void TargetFollow::StartFollow() {
    StartFollow(nullptr);
}

void TargetFollow::StartFollow(rf::Transform* newTarget) {
    if (newTarget) target = rf::Ref<rf::Transform>(newTarget);
    rf::Transform* t = target.Get();
    // A null newTarget leaves target untouched, so this throw comes before anything has changed.
    if (!t) throw std::runtime_error(std::string(kNoTargetToFollow));
    followOffset_ = GetTransform().Position() - t->Position();
    SetEnabled(true);
}

void TargetFollow::StopFollow() {
    SetEnabled(false);
}

void TargetFollow::Follow() {
    rf::Transform* t = target.Get();
    if (!t || !(followX || followY || followZ)) return;
    rf::Transform& self = GetTransform();
    const glm::vec3 own = self.Position();
    const glm::vec3 aim = t->Position() + followOffset_;
    // An axis that is not followed takes its own coordinate as goal and so does not move.
    const glm::vec3 goal{followX ? aim.x : own.x, followY ? aim.y : own.y, followZ ? aim.z : own.z};
    if (chaseTime > 0.0f) {
        // With chaseTime 0.5 and a 0.02 s step, k is 0.04, so 4% of the remaining way is covered.
        // The clamp stops a long step from passing the goal.
        const float k = std::clamp(rf::Time::Delta() / chaseTime, 0.0f, 1.0f);
        self.SetPosition(own + (goal - own) * k);
    } else {
        self.SetPosition(goal);
    }
}

}  // namespace ringfall
