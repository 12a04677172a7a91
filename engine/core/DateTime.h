#pragma once
// Local date-times as 100-ns ticks since 0001-01-01 00:00, and the injectable wall clock: the one
// clock the engine and the game read, and the one place that reads the local time zone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rf {

/// A local calendar date-time counted in 100-ns ticks since 0001-01-01 00:00:00.
struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400LL * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;
    /// The ticks of 1970-01-01 00:00:00, where Unix time starts.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    /// The date-time of a civil date and time (month 1-12, day 1-31).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    /// The current local date-time from the engine's wall clock.
    static DateTime Now();
    /// Local date-time of a system clock instant.
    static DateTime FromSystem(std::chrono::system_clock::time_point t);
    /// Local date-time of an instant written as UTC ticks (ticks of the UTC date-time).
    static DateTime FromUtcTicks(std::int64_t utcTicks);
    /// Parses plain decimal ticks in 0..MaxTicks; none for anything else.
    static std::optional<DateTime> ParseTicks(const std::string& text);

    /// Midnight of the same day.
    DateTime Date() const { return DateTime{ticks - ticks % TicksPerDay}; }
    /// Whole days since 0001-01-01.
    std::int64_t DayNumber() const { return ticks / TicksPerDay; }
    /// The same time a number of days later (or earlier).
    DateTime AddDays(std::int64_t days) const { return DateTime{ticks + days * TicksPerDay}; }
    /// The same time some seconds later.
    DateTime AddSeconds(double seconds) const {
        return DateTime{ticks + std::int64_t(seconds * TicksPerSecond)};
    }
    /// Day of the week, 0 = Sunday.
    int DayOfWeek() const { return int((DayNumber() + 1) % 7); }
    /// Ticks as plain decimal digits.
    std::string TicksText() const { return std::to_string(ticks); }
    /// Year, month and day of the date.
    void ToCivil(int& year, int& month, int& day) const;
    /// Hour, minute and second of the time of day.
    void ToClock(int& hour, int& minute, int& second) const;
    /// The instant of this local date-time by the time zone's rules (a date-time outside what
    /// they cover is taken as UTC).
    std::chrono::system_clock::time_point ToSystem() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// How far local time stands ahead of UTC at an instant (negative west of Greenwich; zero where
/// the time zone's rules say nothing).
std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point instant);

/// The wall clock the engine reads; tests replace it.
class WallClock {
public:
    using Source = std::function<std::chrono::system_clock::time_point()>;
    /// Current instant of the wall clock.
    static std::chrono::system_clock::time_point Now();
    /// Replaces the clock (an empty function restores the system clock).
    static void Set(Source source);
    /// Replaces the clock with a fixed local date-time (for tests); Now gives its instant.
    static void SetLocal(const DateTime& local);
};

}  // namespace rf
