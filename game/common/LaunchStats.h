#pragma once
// How often and on how many calendar days the game has been started, kept in the preferences
// under plain keys (not profile-scoped).

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace ringfall {

/// A span of time in 100-ns ticks.
using TickSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Launch counts and dates over the preferences store; every call reads or writes the store.
class LaunchStats {
public:
    static constexpr std::string_view kLaunchTimesKey = "LaunchTimes";
    static constexpr std::string_view kTotalLaunchedDaysKey = "TotalLaunchedDays";
    static constexpr std::string_view kContinuousLaunchedDaysKey = "ContinuousLaunchedDays";
    static constexpr std::string_view kFirstLaunchKey = "FirstLaunchDateTimeTicks";
    static constexpr std::string_view kLastLaunchKey = "LastLaunchDateTimeTicks";

    /// Number of launches.
    static int GetLaunchTimes();
    static void SetLaunchTimes(int value);
    /// Number of calendar days with a launch.
    static int GetTotalLaunchedDays();
    static void SetTotalLaunchedDays(int value);
    /// Length of the current run of launches on consecutive calendar days.
    static int GetContinuousLaunchedDays();
    static void SetContinuousLaunchedDays(int value);
    /// Date and time of the first launch (0001-01-01 when absent or unreadable).
    static rf::DateTime GetFirstLaunchDateTime();
    static void SetFirstLaunchDateTime(const rf::DateTime& value);
    /// Date and time of the latest launch (0001-01-01 when absent or unreadable).
    static rf::DateTime GetLastLaunchDateTime();
    static void SetLastLaunchDateTime(const rf::DateTime& value);
    /// Now minus the first launch.
    static TickSpan GetTimeSinceFirstLaunch();

    /// Counts one launch: the launch count grows by 1.
    static void CountLaunch();
    /// The very first launch: first and last launch become now, both day counts 1.
    static void InitFirstLaunch(const rf::DateTime& now);
    /// Counts a new calendar day since the last launch: the total grows by 1 for a later day; the
    /// run grows by 1 for the next day and restarts at 1 after a gap. An earlier day (the clock
    /// set back) or the same day changes nothing.
    static void UpdateLaunchDays(const rf::DateTime& now);
    /// Whole calendar days from one date-time's day to another's (negative when earlier).
    static std::int64_t CalendarDaysBetween(const rf::DateTime& from, const rf::DateTime& to);

private:
    static rf::DateTime ReadDate(std::string_view key);
};

}  // namespace ringfall
