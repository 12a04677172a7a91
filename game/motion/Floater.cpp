/*
 * Drives one tween at a time between two stored positions. Update starts a leg when none is
 * running, and the leg's completion clears moving_ and flips the direction for the next.
 */
#include "game/motion/Floater.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/tween/TweenSystem.h"

RF_ENUM_NAMES(ringfall::FloatType, {"World", 0}, {"Local", 1});

namespace ringfall {

RF_COMPONENT(Floater) {
    t.Field("floatType", &Floater::floatType);
    t.Field("endPositionOffset", &Floater::endPositionOffset);
    t.Field("duration", &Floater::duration);
}

void Floater::TakeStartPosition() {
    const rf::Transform& t = GetTransform();
    // A local start of (0, 2, 0) with an offset of (0, 1, 0) gives legs to y = 3, then back to y =
    // 2.
    startPosition_ = floatType == FloatType::Local ? t.LocalPosition() : t.Position();
    endPosition_ = startPosition_ + endPositionOffset;
}

void Floater::OnEnable() {
    TakeStartPosition();
}

void Floater::Start() {
    TakeStartPosition();
}

void Floater::Update() {
    // A leg killed from outside never completes: the next one starts without a flip.
    if (moving_ && !leg_.IsActive()) moving_ = false;
    // Without a tween manager moving_ stays false, so the start is tried again next frame.
    if (moving_ || duration <= 0.0f || !rf::Tweens::TryManager()) return;
    moving_ = true;
    const glm::vec3 target = towardStart_ ? startPosition_ : endPosition_;
    rf::Transform& t = GetTransform();
    leg_ = floatType == FloatType::Local ? rf::Tweens::MoveLocal(t, target, duration)
                                         : rf::Tweens::Move(t, target, duration);
    // The callback holds a checked reference, since the leg may finish after this component is
    // gone.
    leg_.AlsoWhenDone([self = rf::Ref<Floater>(this)] {
        if (Floater* f = self.Get()) {
            f->moving_ = false;
            f->towardStart_ = !f->towardStart_;
        }
    });
}

}  // namespace ringfall
