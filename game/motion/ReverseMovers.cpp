// Movers driven by the tween library: Floater, the reverse family, PointArrayMovement.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TweenSystem.h"
#include "game/motion/Floater.h"
#include "game/motion/PointArrayMovement.h"
#include "game/motion/ReverseMovers.h"

RF_ENUM_NAMES(ringfall::FloatType, {"World", 0}, {"Local", 1});

namespace ringfall {

RF_COMPONENT(Floater) {
    t.Field("floatType", &Floater::floatType);
    t.Field("endPositionOffset", &Floater::endPositionOffset);
    t.Field("duration", &Floater::duration);
}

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

RF_COMPONENT(PointArrayMovement) {
    t.Field("points", &PointArrayMovement::points);
    t.Field("duration", &PointArrayMovement::duration);
    t.Field("resetPositionOnStart", &PointArrayMovement::resetPositionOnStart);
}

namespace {

/// The running engine's tweens, or nullptr while none runs (teardown).
rf::TweenManager* LiveTweens() {
    rf::Engine* engine = rf::Engine::TryGet();
    auto* system = engine ? engine->GetSystem<rf::TweenSystem>() : nullptr;
    return system ? &system->Manager() : nullptr;
}

}  // namespace

// --- Floater ---

void Floater::TakeStartPosition() {
    const rf::Transform& t = GetTransform();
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
    if (moving_ || duration <= 0.0f || !LiveTweens()) return;
    moving_ = true;
    const glm::vec3 target = towardStart_ ? startPosition_ : endPosition_;
    rf::Transform& t = GetTransform();
    leg_ = floatType == FloatType::Local ? rf::Tweens::MoveLocal(t, target, duration)
                                         : rf::Tweens::Move(t, target, duration);
    leg_.AlsoWhenDone([self = rf::Ref<Floater>(this)] {
        if (Floater* f = self.Get()) {
            f->moving_ = false;
            f->towardStart_ = !f->towardStart_;
        }
    });
}

// --- The reverse family ---

void ReverseMover::OnEnable() {
    if (duration <= 0.0f || !LiveTweens()) return;
    rf::Ease curve = ease;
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
    PlaceAtStart();
    TweenToEnd().WithEase(curve).InPhase(phase).WithLoops(rf::kEndlessLoops, rf::LoopMode::Yoyo);
}

void ReverseMover::OnDisable() {
    if (rf::TweenManager* tweens = LiveTweens()) tweens->KillTarget(&GetTransform());
}

void ReverseMover::OnDestroy() {
    if (rf::TweenManager* tweens = LiveTweens()) tweens->KillTarget(&GetTransform());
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

// --- PointArrayMovement ---

void PointArrayMovement::Update() {
    const int n = static_cast<int>(points.size());
    if (moving_ && !leg_.IsActive()) moving_ = false;  // killed from outside
    if (moving_ || n == 0 || !LiveTweens()) return;
    if (pointIndex_ < 0) {
        if (resetPositionOnStart) {
            GetTransform().SetLocalPosition(points[0]);
            pointIndex_ = 1 % n;
        } else {
            pointIndex_ = 0;
        }
    }
    // The list may have been shortened since the last leg.
    pointIndex_ %= n;
    moving_ = true;
    leg_ = rf::Tweens::MoveLocal(GetTransform(), points[static_cast<size_t>(pointIndex_)],
                                 duration / n);
    leg_.WhenDone([self = rf::Ref<PointArrayMovement>(this)] {
        if (PointArrayMovement* m = self.Get()) {
            m->moving_ = false;
            const int count = static_cast<int>(m->points.size());
            m->pointIndex_ = count > 0 ? (m->pointIndex_ + 1) % count : 0;
        }
    });
}

}  // namespace ringfall
