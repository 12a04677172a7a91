#pragma once
// Refuses a board's requests once they come too fast, as a request made every frame would.

#include "engine/core/DateTime.h"

namespace ringfall {

/// Counts attempts that follow the one before within two seconds; the fourth in a row and every
/// later one is refused until a pause of more than two seconds.
class DreamloRateGuard {
public:
    /// Longest gap in seconds that still counts as rapid.
    static constexpr double kRapidGapSeconds = 2.0;
    /// Rapid attempts in a row that are refused from this count on.
    static constexpr int kRefuseFromCount = 4;
    /// The error logged for a refused attempt.
    static constexpr const char* kTooManyText =
        "DREAMLO Too Many Requests. Am I inside an update loop?";

    /// A guard whose previous attempt was at the given time (its creation).
    explicit DreamloRateGuard(rf::DateTime created) : lastRequestTime_(created) {}

    /// Records an attempt at now; true (and an error line) when it is refused.
    bool Exceeded(rf::DateTime now);

    /// The first date-time minus the second, in seconds with fractions.
    static double DateDiffInSeconds(rf::DateTime later, rf::DateTime earlier) {
        return double(later.ticks - earlier.ticks) / double(rf::DateTime::TicksPerSecond);
    }

    /// When the latest attempt was made, refused ones included.
    rf::DateTime LastRequestTime() const { return lastRequestTime_; }
    /// Attempts in a row that came within two seconds of the one before.
    int RapidRequestCount() const { return rapidRequestCount_; }

private:
    rf::DateTime lastRequestTime_;
    int rapidRequestCount_ = 0;
};

}  // namespace ringfall
