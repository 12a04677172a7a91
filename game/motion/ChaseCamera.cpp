/*
 * Moves and turns a camera after its reference points, and lets a second component swap those
 * points. updateType picks which of the three frame hooks runs Chase, which keeps its smoothing
 * velocities in members so that each step continues the last. Snap jumps straight to the points
 * and leaves those velocities as they are.
 */
#include "game/motion/ChaseCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/motion/Smoothing.h"

namespace ringfall {

RF_COMPONENT(ChaseCamera) {
    t.Field("lookAt", &ChaseCamera::lookAt);
    t.Field("moveTo", &ChaseCamera::moveTo);
    t.Field("rollTo", &ChaseCamera::rollTo);
    t.Field("chaseTime", &ChaseCamera::chaseTime);
    t.Field("updateType", &ChaseCamera::updateType);
    t.Method("Snap", &ChaseCamera::Snap);
}

RF_COMPONENT(ChaseCameraTarget) {
    t.Field("moveTo", &ChaseCameraTarget::moveTo);
    t.Field("lookAt", &ChaseCameraTarget::lookAt);
    t.Field("targetCamera", &ChaseCameraTarget::targetCamera);
    t.Field("setOnStart", &ChaseCameraTarget::setOnStart);
    t.Method("SetAsTarget", &ChaseCameraTarget::SetAsTarget);
}

namespace {
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

bool Playing() {
    return !rf::Application::IsEditor();
}
}  // namespace

void ChaseCamera::Chase() {
    // The raised value is written back to the field, so SmoothDamp below gets no negative time.
    chaseTime = std::max(0.0f, chaseTime);
    rf::Transform& self = GetTransform();
    const float dt = rf::Time::Delta();
    // The move comes before the turn, so that the view direction is worked out from the new
    // position. Without a moveTo the camera stays in place but can still turn.
    if (rf::Transform* to = moveTo.Get())
        self.SetPosition(
            SmoothDamp(self.Position(), to->Position(), positionVelocity_, chaseTime, dt));
    rf::Transform* look = lookAt.Get();
    if (!look) return;
    if (rf::Transform* roll = rollTo.Get()) {
        // Smoothing starts from the camera's present up, so a change of roll is spread over
        // several steps.
        const glm::vec3 up = SmoothDamp(self.Up(), roll->Up(), upVelocity_, chaseTime, dt);
        self.LookAt(look->Position(), up);
    } else {
        self.LookAt(look->Position(), kWorldUp);
    }
}

void ChaseCamera::Snap() {
    rf::Transform& self = GetTransform();
    if (rf::Transform* to = moveTo.Get()) self.SetPosition(to->Position());
    rf::Transform* look = lookAt.Get();
    if (!look) return;
    rf::Transform* roll = rollTo.Get();
    self.LookAt(look->Position(), roll ? roll->Up() : kWorldUp);
}

void ChaseCamera::FixedUpdate() {
    if (updateType == UpdateMode::PhysicsStep) Chase();
}

void ChaseCamera::Update() {
    // In the editor the camera sits on its points whatever updateType says.
    if (!Playing())
        Snap();
    else if (updateType == UpdateMode::EveryFrame)
        Chase();
}

void ChaseCamera::LateUpdate() {
    if (updateType == UpdateMode::AfterFrame) Chase();
}

void ChaseCameraTarget::SetAsTarget() {
    ChaseCamera* camera = targetCamera.Get();
    if (!camera) {
        rf::Log::Warning("[ChaseCameraTarget] '{0}' has no camera to retarget", Name());
        return;
    }
    // Empty references are copied too: an empty moveTo ends the following and an empty lookAt ends
    // the turning.
    camera->moveTo = moveTo;
    camera->lookAt = lookAt;
}

void ChaseCameraTarget::Start() {
    if (Playing() && setOnStart) SetAsTarget();
}

}  // namespace ringfall
