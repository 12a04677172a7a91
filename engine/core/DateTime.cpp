/*
 * Converts between civil dates, clock instants and 100-ns ticks, and supplies the replaceable wall
 * clock. Dates go through a day count based on 400-year cycles, and offsets from UTC come from the
 * C library's time zone rules. Two function-local statics hold the clock's replacement, either a
 * source function or a fixed local time. Setting one clears the other, and with neither set the
 * system clock is read.
 */
#include "engine/core/DateTime.h"

#include <ctime>

namespace rf {
namespace {

// Days from 0001-01-01 to a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end of its year.
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps the year within the era in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January gives 306. The factor 153/5
    // reproduces the pattern of 31 and 30 day months.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
    // - 719468 is 0.
    const std::int64_t daysSinceEpoch1970 = era * 146097 + std::int64_t(doe) - 719468;
    return daysSinceEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// The one reading of the time zone: the offset of local time at an instant.
std::int64_t OffsetSeconds(std::time_t instant) {
    std::tm local{};
    if (!localtime_r(&instant, &local)) return 0;
    return local.tm_gmtoff;
}

// Whole seconds since 1970 of an instant and the 100-ns ticks past them (never negative).
std::time_t UnixSeconds(std::chrono::system_clock::time_point t, std::int64_t& subTicks) {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    std::int64_t secs = since / 1'000'000'000;
    std::int64_t sub = since % 1'000'000'000;
    // Division truncates towards zero, so instants before 1970 need a borrow: 100 ns before the
    // epoch becomes second -1 with 9,999,999 ticks past it.
    if (sub < 0) {
        sub += 1'000'000'000;
        secs -= 1;
    }
    subTicks = sub / 100;
    return std::time_t(secs);
}

WallClock::Source& ClockSource() {
    static WallClock::Source source;
    return source;
}

std::optional<DateTime>& FixedLocal() {
    static std::optional<DateTime> fixed;
    return fixed;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t days = DaysFromCivil(year, month, day);
    return DateTime{days * TicksPerDay +
                    (std::int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond};
}

void DateTime::ToCivil(int& year, int& month, int& day) const {
    // Runs DaysFromCivil backwards, with z counted from 1 March of year 0. For 1970-01-01 z is
    // 719468, giving era 4, doe 135080, yoe 369, doy 306 and mp 10, hence day 1, month 1 and year
    // 1969 + 1.
    std::int64_t z = DayNumber() - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

void DateTime::ToClock(int& hour, int& minute, int& second) const {
    const std::int64_t secondOfDay = ticks % TicksPerDay / TicksPerSecond;
    hour = int(secondOfDay / 3600);
    minute = int(secondOfDay / 60 % 60);
    second = int(secondOfDay % 60);
}

DateTime DateTime::FromSystem(std::chrono::system_clock::time_point t) {
    std::int64_t subTicks = 0;
    // The offset is looked up for this very instant, so daylight saving follows the date converted
    // and not the present one.
    const std::time_t secs = UnixSeconds(t, subTicks);
    return DateTime{UnixEpochTicks + (std::int64_t(secs) + OffsetSeconds(secs)) * TicksPerSecond +
                    subTicks};
}

DateTime DateTime::FromUtcTicks(std::int64_t utcTicks) {
    std::int64_t secs = (utcTicks - UnixEpochTicks) / TicksPerSecond;
    // Rounds down to the second containing the instant, as truncation would pick the following one
    // before 1970.
    if ((utcTicks - UnixEpochTicks) % TicksPerSecond < 0) --secs;
    return DateTime{utcTicks + OffsetSeconds(std::time_t(secs)) * TicksPerSecond};
}

std::chrono::system_clock::time_point DateTime::ToSystem() const {
    int year = 0, month = 0, day = 0;
    ToCivil(year, month, day);
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    ToClock(tm.tm_hour, tm.tm_min, tm.tm_sec);
    // A negative value leaves it to mktime to decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t secs = std::mktime(&tm);
    // Outside the C library's range: count the date-time as UTC.
    if (secs == std::time_t(-1)) secs = std::time_t((ticks - UnixEpochTicks) / TicksPerSecond);
    // mktime deals in whole seconds, so the ticks below a second are added back here as
    // nanoseconds.
    return std::chrono::system_clock::from_time_t(secs) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::nanoseconds(ticks % TicksPerSecond * 100));
}

std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point instant) {
    std::int64_t subTicks = 0;
    return std::chrono::seconds(OffsetSeconds(UnixSeconds(instant, subTicks)));
}

DateTime DateTime::Now() {
    // Returned as it was set, without a round trip through the time zone that could shift it.
    if (FixedLocal()) return *FixedLocal();
    return FromSystem(WallClock::Now());
}

std::optional<DateTime> DateTime::ParseTicks(const std::string& text) {
    // MaxTicks has 19 digits, so longer text is refused, leading zeros included.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tests before multiplying, so value neither passes MaxTicks nor overflows.
        if (value > (MaxTicks - (c - '0')) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > MaxTicks) return std::nullopt;
    return DateTime{value};
}

std::chrono::system_clock::time_point WallClock::Now() {
    if (FixedLocal()) return FixedLocal()->ToSystem();
    if (ClockSource()) return ClockSource()();
    return std::chrono::system_clock::now();
}

void WallClock::Set(Source source) {
    FixedLocal().reset();
    ClockSource() = std::move(source);
}

void WallClock::SetLocal(const DateTime& local) {
    ClockSource() = nullptr;
    FixedLocal() = local;
}

}  // namespace rf
