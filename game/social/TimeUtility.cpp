/*
 * Converts between the engine's wall clock, local date-times and Unix seconds, holding no state of
 * its own.
 */
#include "game/social/TimeUtility.h"

namespace ringfall {

double TimeUtility::UnixTimeNow() {
    auto since = rf::WallClock::Now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double TimeUtility::ToUnixTime(rf::DateTime local) {
    // Whole seconds and the fraction apart, so that a quarter second stays exact.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(local.ToSystem());
    // The floor above rounds towards the past, so adding a positive fraction is right before 1970
    // too: -0.75 s is -1 + 0.25.
    const double fraction =
        double(local.ticks % rf::DateTime::TicksPerSecond) / rf::DateTime::TicksPerSecond;
    return double(seconds.time_since_epoch().count()) + fraction;
}

bool TimeUtility::IsUtcPlus8() {
    return rf::LocalUtcOffset(rf::WallClock::Now()) == std::chrono::hours(8);
}

rf::SocialTime TimeUtility::ToSystemTime(rf::DateTime local) {
    return local.ToSystem();
}

}  // namespace ringfall
