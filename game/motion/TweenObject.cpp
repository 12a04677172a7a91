/*
 * Eases an object from start to end by covering a share of the remaining way in each frame.
 * Starting sets a flag that Update tests, and the flag falls when a step becomes too short or
 * StopTween is called. The steps shrink as the end comes nearer.
 */
#include "game/motion/TweenObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(TweenObject) {
    t.Field("autoDestroy", &TweenObject::autoDestroy);
    t.Field("start", &TweenObject::start);
    t.Field("end", &TweenObject::end);
    t.Field("speed", &TweenObject::speed);
    t.Field("stopDistance", &TweenObject::stopDistance);
    t.Method("StartTween", static_cast<void (TweenObject::*)()>(&TweenObject::StartTween));
    t.Method("StopTween", &TweenObject::StopTween);
}

void TweenObject::StartTween() {
    GetGameObject().SetActive(true);
    // Calling this during a movement puts the object back at start and begins again.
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
    // The step is compared, not the remaining way: with k 0.04 and stopDistance 0.1, movement ends
    // once less than 2.5 units remain. The object stays at p, as q is not written. The equality
    // test ends the movement at the end point even when stopDistance is 0.
    if (step < stopDistance || p == end) {
        tweening_ = false;
        if (autoDestroy) rf::Destroy(&GetGameObject());
        return;
    }
    self.SetPosition(q);
}

}  // namespace ringfall
