/*
 * Checks the launch counters and dates kept in the preferences: how dates are stored, what
 * unreadable ones do, and how days are counted across launches. Launch plays one whole run of the
 * game: it starts an engine on a given data folder, sets the clock, loads a delegate and returns
 * the statistics. Calling it again with the same folder continues from the stored values, which is
 * how several days are played through.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/storage/Prefs.h"
#include "game/common/LaunchStats.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;
using ringfall::test::DelegateHooks;

namespace {

const char* kDelegateScene = R"({ "objects": [ { "name": "GameEntry",
    "components": [ { "type": "RecordingDelegate" } ] } ] })";

struct Counts {
    int times, total, continuous;
    DateTime first, last;
    bool firstLaunchHook;
};

// One launch of the game in a data folder that outlives the engine, with the clock at `at`.
Counts Launch(const std::string& dataDir, const DateTime& at,
              const std::function<void()>& before = {}) {
    EngineConfig c = TestEngine::DefaultConfig();
    c.dataDir = dataDir;
    TestEngine t(c);
    // The clock has to be set before the scene loads, because the delegate stamps the launch with
    // the current time.
    WallClock::SetLocal(at);
    // Runs with the preferences open but no delegate yet, so a test can plant stored values for
    // this launch to find.
    if (before) before();
    t.LoadScene(kDelegateScene);
    t.Step();
    auto& hooks = DelegateHooks();
    // The values are copied out while the engine is still running; it is destroyed on return.
    return {LaunchStats::GetLaunchTimes(),
            LaunchStats::GetTotalLaunchedDays(),
            LaunchStats::GetContinuousLaunchedDays(),
            LaunchStats::GetFirstLaunchDateTime(),
            LaunchStats::GetLastLaunchDateTime(),
            std::find(hooks.begin(), hooks.end(), "FirstLaunch") != hooks.end()};
}

class LaunchStatsTest : public ::testing::Test {
protected:
    void TearDown() override { rf::test::RemoveTree(dataDir); }
    std::string dataDir = rf::test::MakeTempDir();
};

}  // namespace

TEST_F(LaunchStatsTest, DatesAreStoredAsPlainDecimalTicksAndReadBack) {
    TestEngine t;
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime{0}, "0"},
        {DateTime::FromCivil(2000, 1, 1), "630822816000000000"},
        {DateTime::FromCivil(2026, 3, 14, 9, 30, 15), nullptr},
        {DateTime{DateTime::MaxTicks}, "3155378975999999999"},
    };
    for (const Case& c : cases) {
        LaunchStats::SetLastLaunchDateTime(c.date);
        std::string stored = Prefs::GetString(LaunchStats::kLastLaunchKey);
        // A null text means no fixed expectation; that row is checked for digits and for the round
        // trip.
        if (c.text) {
            EXPECT_EQ(stored, c.text);
        }
        EXPECT_EQ(stored.find_first_not_of("0123456789"), std::string::npos) << stored;
        EXPECT_EQ(LaunchStats::GetLastLaunchDateTime(), c.date) << stored;
    }
    EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), 0);
}

TEST_F(LaunchStatsTest, UnreadableDateTextsCountAsAbsentWithAWarning) {
    TestEngine t;
    // The third text is one tick past the largest date, and the last does not fit in 64 bits.
    // Blanks, signs and exponents are refused too.
    for (const char* text :
         {"abc", "-1", "3155378976000000000", "", "12 ", "+5", "1e5", "99999999999999999999"}) {
        Prefs::SetString(LaunchStats::kFirstLaunchKey, text);
        // Cleared after the write, so the one warning counted comes from the read.
        t.log().Clear();
        EXPECT_EQ(LaunchStats::GetFirstLaunchDateTime(), DateTime{0}) << "'" << text << "'";
        EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), 1) << "'" << text << "'";
    }
}

TEST_F(LaunchStatsTest, ABadOrMissingLastLaunchStillLetsTheDayUpdateCompleteAndStamp) {
    const DateTime now = DateTime::FromCivil(2026, 5, 2, 18, 0);
    // The null entry leaves the last launch key unwritten, to compare an absent date with an
    // unreadable one.
    for (const char* last : {"not a date", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(last ? last : "absent");
        std::string dir = rf::test::MakeTempDir();
        // Counts of 4, 3 and 2 become 5, 4 and 1: the launch counts as a new day, but the run of
        // days starts over.
        Counts after = Launch(dir, now, [last] {
            Prefs::SetInt(LaunchStats::kLaunchTimesKey, 4);
            Prefs::SetInt(LaunchStats::kTotalLaunchedDaysKey, 3);
            Prefs::SetInt(LaunchStats::kContinuousLaunchedDaysKey, 2);
            if (last) Prefs::SetString(LaunchStats::kLastLaunchKey, last);
        });
        rf::test::RemoveTree(dir);
        EXPECT_EQ(after.times, 5);
        EXPECT_EQ(after.total, 4);
        EXPECT_EQ(after.continuous, 1);
        EXPECT_EQ(after.last, now);
        // Launches are already on record, so a missing date does not make this a first launch.
        EXPECT_FALSE(after.firstLaunchHook);
    }
}

TEST_F(LaunchStatsTest, LaunchDaysOverSeveralFakeDays) {
    auto at = [](int day, int hour, int minute) {
        return DateTime::FromCivil(2026, 1, day, hour, minute);
    };
    // Days are compared by calendar date, not by hours. A difference of 1 raises both day counts;
    // from the 11th to the 13th the total goes from 2 to 3 and the run restarts at 1. Setting the
    // clock back from the 14th to the 13th changes neither, but stamps the 13th, so the 14th
    // counts again: 4 to 5 and 2 to 3.
    struct Step {
        const char* label;
        DateTime when;
        int times, total, continuous;
    } steps[] = {
        {"first launch", at(10, 9, 0), 1, 1, 1},
        {"same day, later", at(10, 23, 59), 2, 1, 1},
        {"next day, two minutes on", at(11, 0, 1), 3, 2, 2},
        {"same day, 23 hours on", at(11, 23, 0), 4, 2, 2},
        {"after a gap of two days", at(13, 8, 0), 5, 3, 1},
        {"next day", at(14, 8, 0), 6, 4, 2},
        {"clock set back a day", at(13, 12, 0), 7, 4, 2},
        {"the following day counts again", at(14, 9, 0), 8, 5, 3},
    };
    const DateTime firstLaunch = steps[0].when;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        Counts c = Launch(dataDir, s.when);
        EXPECT_EQ(c.times, s.times);
        EXPECT_EQ(c.total, s.total);
        EXPECT_EQ(c.continuous, s.continuous);
        EXPECT_EQ(c.last, s.when);
        EXPECT_EQ(c.first, firstLaunch);
        EXPECT_EQ(c.firstLaunchHook, s.times == 1);
    }
}

TEST_F(LaunchStatsTest, TimeSinceFirstLaunchAndCalendarDays) {
    TestEngine t;
    LaunchStats::SetFirstLaunchDateTime(DateTime::FromCivil(2026, 1, 1, 12, 0));
    WallClock::SetLocal(DateTime::FromCivil(2026, 1, 3, 13, 0));
    // From noon on the 1st to 13:00 on the 3rd is two days and an hour: 2 * 24 + 1 = 49.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(LaunchStats::GetTimeSinceFirstLaunch())
                  .count(),
              49);
    // Two minutes across midnight make a whole calendar day; 2026 has no 29 February. The sign
    // follows the order of the arguments, as the next check shows.
    EXPECT_EQ(LaunchStats::CalendarDaysBetween(DateTime::FromCivil(2026, 2, 28, 23, 59),
                                               DateTime::FromCivil(2026, 3, 1, 0, 1)),
              1);
    EXPECT_EQ(LaunchStats::CalendarDaysBetween(DateTime::FromCivil(2026, 3, 1),
                                               DateTime::FromCivil(2026, 2, 27)),
              -2);
}
