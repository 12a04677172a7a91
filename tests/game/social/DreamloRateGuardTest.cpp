/*
 * Checks the guard that refuses requests following each other too quickly. Exceeded receives the
 * time of an attempt, compares it with the previous one and keeps a count of rapid attempts
 * between calls. As times are passed in, the tests need no clock and no waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/social/dreamlo/DreamloRateGuard.h"

using rf::DateTime;
using ringfall::DreamloRateGuard;

namespace {

// Runs attempts at the given offsets (seconds after the guard's creation); answers which were
// refused, one character per attempt: '.' sent, 'x' refused.
std::string Timeline(std::initializer_list<double> offsets) {
    const DateTime created = DateTime::FromCivil(2024, 1, 1, 12, 0, 0);
    DreamloRateGuard guard(created);
    std::string out;
    // The guard carries state from one attempt to the next, so the offsets are applied in the
    // order given.
    for (double t : offsets) out += guard.Exceeded(created.AddSeconds(t)) ? 'x' : '.';
    return out;
}

}  // namespace

// A gap over 2.0 s sets the count to 0, any other adds 1, and a count of 4 refuses. For 10, 10.5,
// 11, 11.5, 12 the counts are 0, 1, 2, 3, 4, hence "....x". Starting at 0, right at creation, the
// first attempt already counts 1, so the fourth is refused.
TEST(DreamloRateGuardTest, Timelines) {
    struct Case {
        const char* what;
        std::initializer_list<double> offsets;
        const char* expected;
    } cases[] = {
        {"after a pause, four go out and the fifth is refused; a call 3 s later resets",
         {10, 10.5, 11, 11.5, 12, 15, 15.5},
         "....x.."},
        {"right after creation the first call already counts as rapid",
         {0, 0.5, 1, 1.5, 2},
         "...xx"},
        {"every 1.5 s without end: refused from the fourth on, as each refusal moves the time",
         {10, 11.5, 13, 14.5, 16, 17.5, 19},
         "....xxx"},
        {"a gap of exactly 2.0 s is rapid, 2.001 s resets",
         {10, 12, 14, 16, 18.001, 20.001},
         "......"},
        {"exactly 2.0 s gaps build the count", {10, 12, 14, 16, 18}, "....x"},
        {"a clock set back counts as rapid", {10, 9, 8, 7, 6}, "....x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Timeline(c.offsets), c.expected) << c.what;
}

TEST(DreamloRateGuardTest, RefusalLogsTheErrorAndMovesTheTime) {
    rf::LogCapture log;
    const DateTime created = DateTime::FromCivil(2024, 1, 1);
    DreamloRateGuard guard(created);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(guard.Exceeded(created.AddSeconds(0.1 * i)));
    EXPECT_EQ(log.CountLevel(rf::LogLevel::Error), 0);
    EXPECT_TRUE(guard.Exceeded(created.AddSeconds(0.4)));
    EXPECT_EQ(log.Lines(rf::LogLevel::Error),
              (std::vector<std::string>{"DREAMLO Too Many Requests. Am I inside an update loop?"}));
    // The refused attempt becomes the last request time too, so a caller that keeps retrying
    // within 2 s stays refused.
    EXPECT_EQ(guard.LastRequestTime(), created.AddSeconds(0.4));
    EXPECT_EQ(guard.RapidRequestCount(), 4);
    // First argument minus second: 0 - 1.5 = -1.5.
    EXPECT_DOUBLE_EQ(DreamloRateGuard::DateDiffInSeconds(created, created.AddSeconds(1.5)), -1.5);
}
