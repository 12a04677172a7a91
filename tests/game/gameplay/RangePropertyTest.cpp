/*
 * Samples the random helpers: draws must stay within a range whose ends both count, and chances of
 * 0 and 1 must be certain.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/common/RandomExtensions.h"
#include "game/gameplay/NoxaRangeProperty.h"

using namespace ringfall;

TEST(RangesAndChances, RandomValuesStayInTheirRange) {
    NoxaRangeProperty r{2, 5};
    for (int i = 0; i < 200; ++i) {
        int v = r.RandomInt();
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 5);
    }
    // A fixed seed makes the count repeatable; 440 to 560 wins pass.
    rf::Random::Seed(7);
    int wins = 0;
    for (int i = 0; i < 1000; ++i) wins += RandomExtensions::Chance(0.5f);
    EXPECT_NEAR(wins, 500, 60);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(RandomExtensions::Chance(0.f));
        EXPECT_TRUE(RandomExtensions::Chance(1.f));
    }
}
