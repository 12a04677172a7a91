#include "game/motion/RigidLRMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(RigidLRMovement) {
    t.Field("roadWidth", &RigidLRMovement::roadWidth);
    t.Field("updateType", &RigidLRMovement::updateType);
    t.Field("interpolation", &RigidLRMovement::interpolation);
    t.Field("touchScale", &RigidLRMovement::touchScale);
    t.Field("keyboardLRMoveSpeed", &RigidLRMovement::keyboardLRMoveSpeed);
}

void RigidLRMovement::Awake() {
    touchInput_ = rf::Ref<TouchMoveInput>(GetComponent<TouchMoveInput>());
    rb_ = rf::Ref<rf::Rigidbody>(GetComponent<rf::Rigidbody>());
}

void RigidLRMovement::Start() {
    targetX_ = GetTransform().Position().x;
}

void RigidLRMovement::MoveLR() {
    rf::Transform& self = GetTransform();
    const glm::vec3 pos = self.Position();
    // A negative width would give an empty range: it is taken as a road of width 0.
    const float half = std::max(0.0f, roadWidth * 0.5f);
    const float dt = rf::Time::Delta();
    float newX = pos.x;
    if (!pause_) {
        TouchMoveInput* touch = touchInput_.Get();
        if (touch && touch->TouchedAndNotUITouch()) {
            // The delta belongs to the frame: several physics steps in one frame apply it once.
            const long long frame = rf::Time::FrameCount();
            const int screenWidth = rf::Screen::Width();
            if (frame != dragFrame_ && screenWidth > 0) {
                dragFrame_ = frame;
                targetX_ += touchScale * roadWidth * touch->TouchDelta().x /
                            static_cast<float>(screenWidth);
            }
        } else if (rf::Input::AnyKey()) {
            targetX_ += rf::Input::GetAxis(kHorizontalAxis) * keyboardLRMoveSpeed * dt;
        } else {
            targetX_ = std::clamp(targetX_, -half, half);
        }
        const float current = self.Position().x;
        newX =
            interpolation > 0.0f ? current + (targetX_ - current) * (dt * interpolation) : targetX_;
        newX = std::clamp(newX, -half, half);
    }
    const glm::vec3 to{newX, pos.y, pos.z};
    if (rf::Rigidbody* body = rb_.Get())
        body->MovePosition(to);
    else
        self.SetPosition(to);
}

}  // namespace ringfall
