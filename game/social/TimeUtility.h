#pragma once
// Unix time of the engine's wall clock and of local date-times.

#include "engine/core/DateTime.h"
#include "engine/platform/Social.h"

namespace ringfall {

/// Date and time functions of the social layer.
class TimeUtility {
public:
    /// Seconds since 1970-01-01 00:00:00 UTC now, with the fraction.
    static double UnixTimeNow();
    /// Seconds since the Unix epoch of a local date-time.
    static double ToUnixTime(rf::DateTime local);
    /// True when the local offset from UTC is eight hours now.
    static bool IsUtcPlus8();
    /// The instant of a local date-time.
    static rf::SocialTime ToSystemTime(rf::DateTime local);
};

}  // namespace ringfall
