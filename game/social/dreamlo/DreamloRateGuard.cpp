#include "game/social/dreamlo/DreamloRateGuard.h"

#include <limits>

#include "engine/core/Log.h"

namespace ringfall {

bool DreamloRateGuard::Exceeded(rf::DateTime now) {
    double gap = DateDiffInSeconds(now, lastRequestTime_);
    lastRequestTime_ = now;
    // A negative gap (the clock was set back) counts as rapid.
    if (gap > kRapidGapSeconds) {
        rapidRequestCount_ = 0;
        return false;
    }
    if (rapidRequestCount_ < std::numeric_limits<int>::max()) ++rapidRequestCount_;
    if (rapidRequestCount_ >= kRefuseFromCount) {
        rf::Log::Error(kTooManyText);
        return true;
    }
    return false;
}

}  // namespace ringfall
