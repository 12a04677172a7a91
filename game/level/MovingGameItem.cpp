/*
 * Adds up step time and moves the object only between its start and stop times.
 */
#include "game/level/MovingGameItem.h"

#include "engine/core/Core.h"

namespace ringfall {

void MovingGameItem::Step() {
    const float dt = rf::Time::Delta();
    elapsedTime_ += dt;
    // Tested before the move, so the step that reaches the stop time no longer moves the object,
    // even if the start time lies later.
    if (stopMovingTime > 0.f && elapsedTime_ >= stopMovingTime) {
        SetEnabled(false);
        return;
    }
    if (elapsedTime_ < startMovingTime) return;
    rf::Transform& t = GetTransform();
    t.SetPosition(t.Position() + speed * dt);
}

RF_COMPONENT(MovingGameItem) {
    t.Field("speed", &MovingGameItem::speed);
    t.Field("startMovingTime", &MovingGameItem::startMovingTime);
    t.Field("stopMovingTime", &MovingGameItem::stopMovingTime);
    t.Field("updateType", &MovingGameItem::updateType);
}

}  // namespace ringfall
