/*
 * Three movers share one life cycle in the base class: enabling checks the settings, puts the
 * property at its start value and launches an endless yoyo tween, and disabling or destroying
 * kills it. The derived classes supply only the two steps that differ, placing the start value and
 * creating the tween to the end value. Both work on the object's own transform, which is also the
 * key by which the tweens are killed.
 */
#include "game/motion/ReverseMovers.h"

#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/tween/TweenSystem.h"

namespace ringfall {

RF_COMPONENT(ReverseFloater) {
    t.Field("duration", &ReverseFloater::duration);
    t.Field("postionStart", &ReverseFloater::postionStart);
    t.Field("positionEnd", &ReverseFloater::positionEnd);
    t.Field("ease", &ReverseFloater::ease);
    t.Field("updateType", &ReverseFloater::updateType);
}

RF_COMPONENT(ReverseRotator) {
    t.Field("duration", &ReverseRotator::duration);
    t.Field("rotationStart", &ReverseRotator::rotationStart);
    t.Field("rotationEnd", &ReverseRotator::rotationEnd);
    t.Field("ease", &ReverseRotator::ease);
    t.Field("updateType", &ReverseRotator::updateType);
}

RF_COMPONENT(ReverseScaler) {
    t.Field("duration", &ReverseScaler::duration);
    t.Field("scaleStart", &ReverseScaler::scaleStart);
    t.Field("scaleEnd", &ReverseScaler::scaleEnd);
    t.Field("ease", &ReverseScaler::ease);
    t.Field("updateType", &ReverseScaler::updateType);
}

void ReverseMover::OnEnable() {
    // Returning here comes before PlaceAtStart, so the object also keeps its current pose.
    if (duration <= 0.0f || !rf::Tweens::TryManager()) return;
    rf::Ease curve = ease;
    // An unknown code is replaced in a local copy only; the field keeps its value, and the warning
    // comes again at the next enabling.
    if (!rf::EaseFromCode(static_cast<int32_t>(ease))) {
        rf::Log::Warning("[{0}] '{1}': unknown ease {2}, linear used", ClassName(), Name(),
                         static_cast<int>(ease));
        curve = rf::Ease::Linear;
    }
    rf::TweenPhase phase = updateType;
    if (static_cast<int32_t>(phase) < 0 || static_cast<int32_t>(phase) > 3) {
        rf::Log::Warning("[{0}] '{1}': unknown update timing {2}, every frame used", ClassName(),
                         Name(), static_cast<int>(updateType));
        phase = rf::TweenPhase::Frame;
    }
    // TweenToEnd passes only an end value, so the start has to be in place before the tween is
    // created. With yoyo loops a duration of 2 means 2 seconds out and 2 back.
    PlaceAtStart();
    TweenToEnd().WithEase(curve).InPhase(phase).WithLoops(rf::kEndlessLoops, rf::LoopMode::Yoyo);
}

void ReverseMover::OnDisable() {
    // The kill goes by transform, so it also ends the tween of another mover on this object.
    if (rf::TweenManager* tweens = rf::Tweens::TryManager()) tweens->KillTarget(&GetTransform());
}

void ReverseMover::OnDestroy() {
    if (rf::TweenManager* tweens = rf::Tweens::TryManager()) tweens->KillTarget(&GetTransform());
}

void ReverseFloater::PlaceAtStart() {
    GetTransform().SetLocalPosition(postionStart);
}

rf::TweenHandle ReverseFloater::TweenToEnd() {
    return rf::Tweens::MoveLocal(GetTransform(), positionEnd, duration);
}

void ReverseRotator::PlaceAtStart() {
    GetTransform().SetLocalEulerAngles(rotationStart);
}

rf::TweenHandle ReverseRotator::TweenToEnd() {
    return rf::Tweens::RotateLocal(GetTransform(), rotationEnd, duration);
}

void ReverseScaler::PlaceAtStart() {
    GetTransform().SetLocalScale(scaleStart);
}

rf::TweenHandle ReverseScaler::TweenToEnd() {
    return rf::Tweens::Scale(GetTransform(), scaleEnd, duration);
}

}  // namespace ringfall
