#include "game/motion/RigidLRMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/input/Input.h"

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

void RigidLRMovement::Update() {
    if (!pause_) NoteDrag();
    UpdateModeComponent::Update();
}

std::optional<float> RigidLRMovement::DragPointerX() const {
    TouchMoveInput* touch = touchInput_.Get();
    if (!touch || !touch->TouchedAndNotUITouch()) return std::nullopt;
    // The same pointer the touch input's delta follows: touch 0, else the latest sample.
    if (rf::Input::TouchCount() > 0) return rf::Input::GetTouch(0).position.x;
    return touch->CurrentTouch()->Position().x;
}

void RigidLRMovement::NoteDrag() {
    if (std::optional<float> x = DragPointerX()) {
        if (!dragFrom_) dragFrom_ = x;
        dragSeen_ = x;
    } else if (dragFrom_) {
        dragPending_ += *dragSeen_ - *dragFrom_;
        dragFrom_.reset();
        dragSeen_.reset();
    }
}

void RigidLRMovement::MoveLR() {
    rf::Transform& self = GetTransform();
    const glm::vec3 pos = self.Position();
    // A negative width would give an empty range: it is taken as a road of width 0.
    const float half = std::max(0.0f, roadWidth * 0.5f);
    const float dt = rf::Time::Delta();
    float newX = pos.x;
    if (pause_) {
        // Input is ignored while paused: a drag under way starts afresh afterwards.
        dragFrom_.reset();
        dragSeen_.reset();
        dragPending_ = 0.0f;
    } else {
        // All the pointer movement since the last applied step, whatever the frames between.
        NoteDrag();
        float pixels = dragPending_;
        if (dragFrom_) pixels += *dragSeen_ - *dragFrom_;
        dragFrom_ = dragSeen_;
        dragPending_ = 0.0f;
        const int screenWidth = rf::Screen::Width();
        if (screenWidth > 0)
            targetX_ += touchScale * roadWidth * pixels / static_cast<float>(screenWidth);
        TouchMoveInput* touch = touchInput_.Get();
        if (touch && touch->TouchedAndNotUITouch()) {
            // Dragging: the target follows the pointer alone.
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
