/*
 * Keeps one local-move tween in flight at a time. Update starts a leg when none is running, and
 * the leg's completion callback clears the flag and advances the index, so the following Update
 * heads for the next point.
 */
#include "game/motion/PointArrayMovement.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/tween/TweenSystem.h"

namespace ringfall {

RF_COMPONENT(PointArrayMovement) {
    t.Field("points", &PointArrayMovement::points);
    t.Field("duration", &PointArrayMovement::duration);
    t.Field("resetPositionOnStart", &PointArrayMovement::resetPositionOnStart);
}

void PointArrayMovement::Update() {
    const int n = static_cast<int>(points.size());
    // Only the callback advances the index, so after a kill the same point is headed for again.
    if (moving_ && !leg_.IsActive()) moving_ = false;  // killed from outside
    if (moving_ || n == 0 || !rf::Tweens::TryManager()) return;
    if (pointIndex_ < 0) {
        if (resetPositionOnStart) {
            GetTransform().SetLocalPosition(points[0]);
            // With a single point 1 % 1 gives 0, which keeps the index inside the list.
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
