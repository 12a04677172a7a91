// Movers that step by their own arithmetic each frame: Rotator, Revolution, TweenObject.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "game/motion/Revolution.h"
#include "game/motion/Rotator.h"
#include "game/motion/TweenObject.h"

namespace ringfall {

RF_COMPONENT(Rotator) {
    t.Field("rotation", &Rotator::rotation);
    t.Field("speed", &Rotator::speed);
}

RF_COMPONENT(Revolution) {
    t.Field("center", &Revolution::center);
    t.Field("axis", &Revolution::axis);
    t.Field("autoRevolutionDegree", &Revolution::autoRevolutionDegree);
    t.Field("autoRevolutionDegreeAddtion", &Revolution::autoRevolutionDegreeAddtion);
    t.Field("reverse", &Revolution::reverse);
    t.Field("randomReverse", &Revolution::randomReverse);
    t.Field("autoDisableAfterTime", &Revolution::autoDisableAfterTime);
    t.Method("MoveAngle", &Revolution::MoveAngle);
}

RF_COMPONENT(TweenObject) {
    t.Field("autoDestroy", &TweenObject::autoDestroy);
    t.Field("start", &TweenObject::start);
    t.Field("end", &TweenObject::end);
    t.Field("speed", &TweenObject::speed);
    t.Field("stopDistance", &TweenObject::stopDistance);
    t.Method("StartTween", static_cast<void (TweenObject::*)()>(&TweenObject::StartTween));
    t.Method("StopTween", &TweenObject::StopTween);
}

void Rotator::Update() {
    const float k = rf::Time::Delta() * speed;
    GetTransform().Rotate(rotation * k, rf::Space::Self);
}

void Revolution::Start() {
    if (randomReverse) reverse = rf::Random::Range(1, 100) % 2 == 0;
    if (std::trunc(autoRevolutionDegreeAddtion) != 0.0f)
        autoRevolutionDegreeAddtion *= rf::Random::Value();
}

void Revolution::Update() {
    if (autoDisableAfterTime > 0.0f) {
        autoDisableAfterTime -= rf::Time::Delta();
        // The rest of this frame's step still runs.
        if (autoDisableAfterTime <= 0.0f) SetEnabled(false);
    }
    if (std::trunc(autoRevolutionDegree) != 0.0f && rf::Time::Scale() > 0.0f)
        MoveAngle(autoRevolutionDegree + autoRevolutionDegreeAddtion);
}

void Revolution::MoveAngle(float degrees) {
    rf::Transform* c = center.Get();
    if (!c || glm::length(axis) == 0.0f) return;
    const glm::quat turn =
        glm::angleAxis(glm::radians(reverse ? -degrees : degrees), glm::normalize(axis));
    rf::Transform& self = GetTransform();
    const glm::vec3 pivot = c->Position();
    self.SetPosition(pivot + turn * (self.Position() - pivot));
    self.SetRotation(turn * self.Rotation());
}

void TweenObject::StartTween() {
    GetGameObject().SetActive(true);
    GetTransform().SetPosition(start);
    tweening_ = true;
}

void TweenObject::StartTween(const glm::vec3& from, const glm::vec3& to) {
    start = from;
    end = to;
    StartTween();
}

void TweenObject::StopTween() {
    tweening_ = false;
}

void TweenObject::Update() {
    if (!tweening_) return;
    const float dt = rf::Time::Delta();
    if (dt <= 0.0f) return;  // paused: no step, so no false stop
    // A factor above 1 would overshoot and, above 2, diverge; landing on the end converges.
    const float k = std::clamp(dt * speed, 0.0f, 1.0f);
    rf::Transform& self = GetTransform();
    const glm::vec3 p = self.Position();
    const glm::vec3 q = p + (end - p) * k;
    const float step = glm::distance(p, q);
    if (step < stopDistance || p == end) {
        tweening_ = false;
        if (autoDestroy) rf::Destroy(&GetGameObject());
        return;
    }
    self.SetPosition(q);
}

}  // namespace ringfall
