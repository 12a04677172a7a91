#include "game/social/TimeUtility.h"

#include <ctime>

namespace ringfall {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// Seconds since the epoch of a local date-time's whole seconds, by the C library's zone rules.
std::time_t LocalToEpoch(rf::DateTime local) {
    int y = 0, m = 0, d = 0;
    local.ToCivil(y, m, d);
    std::int64_t secondOfDay =
        (local.ticks % rf::DateTime::TicksPerDay) / rf::DateTime::TicksPerSecond;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = int(secondOfDay / 3600);
    tm.tm_min = int(secondOfDay / 60 % 60);
    tm.tm_sec = int(secondOfDay % 60);
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) {
        // Outside the C library's range: count the date-time as UTC.
        return std::time_t((local.ticks - kUnixEpochTicks) / rf::DateTime::TicksPerSecond);
    }
    return t;
}

}  // namespace

double TimeUtility::UnixTimeNow() {
    auto since = rf::WallClock::Now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double TimeUtility::ToUnixTime(rf::DateTime local) {
    double fraction =
        double(local.ticks % rf::DateTime::TicksPerSecond) / rf::DateTime::TicksPerSecond;
    return double(LocalToEpoch(local)) + fraction;
}

bool TimeUtility::IsUtcPlus8() {
    std::time_t now = std::chrono::system_clock::to_time_t(rf::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff == 8 * 3600;
}

rf::SocialTime TimeUtility::ToSystemTime(rf::DateTime local) {
    std::int64_t subSecondTicks = local.ticks % rf::DateTime::TicksPerSecond;
    return std::chrono::system_clock::from_time_t(LocalToEpoch(local)) +
           std::chrono::duration_cast<rf::SocialTime::duration>(
               std::chrono::nanoseconds(subSecondTicks * 100));
}

}  // namespace ringfall
