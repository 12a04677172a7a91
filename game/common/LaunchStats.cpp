/*
 * Keeps launch counts and launch dates in the preferences, with dates stored as tick text.
 * InitFirstLaunch sets the starting values, and UpdateLaunchDays later compares the stored last
 * launch with the given time. It does not store that time itself, so SetLastLaunchDateTime has to
 * come after it: stored first, the gap would be 0 and no day would count.
 */
#include "game/common/LaunchStats.h"

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/storage/Prefs.h"

namespace ringfall {

namespace {
constexpr std::string_view kAbsentDate = "0";
constexpr std::string_view kUnreadableDate =
    "[LaunchStats] Stored {0} '{1}' is not a date; it counts as absent";
}  // namespace

int LaunchStats::GetLaunchTimes() {
    return rf::Prefs::GetInt(kLaunchTimesKey, 0);
}
void LaunchStats::SetLaunchTimes(int value) {
    rf::Prefs::SetInt(kLaunchTimesKey, value);
}
int LaunchStats::GetTotalLaunchedDays() {
    return rf::Prefs::GetInt(kTotalLaunchedDaysKey, 0);
}
void LaunchStats::SetTotalLaunchedDays(int value) {
    rf::Prefs::SetInt(kTotalLaunchedDaysKey, value);
}
int LaunchStats::GetContinuousLaunchedDays() {
    return rf::Prefs::GetInt(kContinuousLaunchedDaysKey, 0);
}
void LaunchStats::SetContinuousLaunchedDays(int value) {
    rf::Prefs::SetInt(kContinuousLaunchedDaysKey, value);
}

rf::DateTime LaunchStats::ReadDate(std::string_view key) {
    std::string text = rf::Prefs::GetString(key, kAbsentDate);
    if (auto parsed = rf::DateTime::ParseTicks(text)) return *parsed;
    // A damaged value must not stop every later launch from updating the statistics.
    rf::Log::Warning(kUnreadableDate, key, text);
    return rf::DateTime{0};
}

rf::DateTime LaunchStats::GetFirstLaunchDateTime() {
    return ReadDate(kFirstLaunchKey);
}
void LaunchStats::SetFirstLaunchDateTime(const rf::DateTime& value) {
    rf::Prefs::SetString(kFirstLaunchKey, value.TicksText());
}
rf::DateTime LaunchStats::GetLastLaunchDateTime() {
    return ReadDate(kLastLaunchKey);
}
void LaunchStats::SetLastLaunchDateTime(const rf::DateTime& value) {
    rf::Prefs::SetString(kLastLaunchKey, value.TicksText());
}
// Without a stored first launch the span runs from tick zero, so it covers some two thousand
// years.
TickSpan LaunchStats::GetTimeSinceFirstLaunch() {
    return TickSpan(rf::DateTime::Now().ticks - GetFirstLaunchDateTime().ticks);
}

void LaunchStats::CountLaunch() {
    SetLaunchTimes(rf::AddSaturated(GetLaunchTimes(), 1));
}

void LaunchStats::InitFirstLaunch(const rf::DateTime& now) {
    SetFirstLaunchDateTime(now);
    SetLastLaunchDateTime(now);
    SetTotalLaunchedDays(1);
    SetContinuousLaunchedDays(1);
}

// Day numbers are compared, not hours: 23:59 to 00:01 on the next day is 1, and 00:01 to 23:59 on
// one day is 0.
std::int64_t LaunchStats::CalendarDaysBetween(const rf::DateTime& from, const rf::DateTime& to) {
    return to.DayNumber() - from.DayNumber();
}

void LaunchStats::UpdateLaunchDays(const rf::DateTime& now) {
    std::int64_t d = CalendarDaysBetween(GetLastLaunchDateTime(), now);
    if (d < 1) return;
    SetTotalLaunchedDays(rf::AddSaturated(GetTotalLaunchedDays(), 1));
    // With a run of 4 and a last launch on day 100, a launch on day 101 gives d = 1 and a run of
    // 5; one on day 103 gives d = 3 and a run of 1.
    SetContinuousLaunchedDays(d == 1 ? rf::AddSaturated(GetContinuousLaunchedDays(), 1) : 1);
}

}  // namespace ringfall
