/*
 * Start settles the random choices once, then Update turns the object by a fixed angle each frame
 * through MoveAngle, which can also be called by itself for a single turn.
 */
#include "game/motion/Revolution.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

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

void Revolution::Start() {
    if (randomReverse) reverse = rf::Random::Range(1, 100) % 2 == 0;
    // An extra below 1 in size truncates to 0 and is kept as set; 3 becomes 3 times a random
    // factor.
    if (std::trunc(autoRevolutionDegreeAddtion) != 0.0f)
        autoRevolutionDegreeAddtion *= rf::Random::Value();
}

void Revolution::Update() {
    // The field itself is the countdown: once it has run out, enabling the component again sets no
    // new limit.
    if (autoDisableAfterTime > 0.0f) {
        autoDisableAfterTime -= rf::Time::Delta();
        // The rest of this frame's step still runs.
        if (autoDisableAfterTime <= 0.0f) SetEnabled(false);
    }
    // The angle takes no account of elapsed time, so a stopped clock has to be tested for. Only
    // the base angle decides: 0.5 with an extra of 5 turns nothing.
    if (std::trunc(autoRevolutionDegree) != 0.0f && rf::Time::Scale() > 0.0f)
        MoveAngle(autoRevolutionDegree + autoRevolutionDegreeAddtion);
}

void Revolution::MoveAngle(float degrees) {
    rf::Transform* c = center.Get();
    // A zero axis has no direction to normalize.
    if (!c || glm::length(axis) == 0.0f) return;
    const glm::quat turn =
        glm::angleAxis(glm::radians(reverse ? -degrees : degrees), glm::normalize(axis));
    rf::Transform& self = GetTransform();
    const glm::vec3 pivot = c->Position();
    // For a pivot at the origin, axis z and 90 degrees, (2, 0, 0) goes to (0, 2, 0). The same turn
    // applied to the rotation keeps the object's same side toward the centre.
    self.SetPosition(pivot + turn * (self.Position() - pivot));
    self.SetRotation(turn * self.Rotation());
}

}  // namespace ringfall
