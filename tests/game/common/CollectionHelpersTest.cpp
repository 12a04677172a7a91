/*
 * Checks three helpers: a picker that draws indexes by weight, a shuffle, and a list split into
 * buckets. Random draws are seeded first, so a run can be repeated; the picker is tested both by
 * the share of many draws and by its exact table of running totals.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/common/CollectionHelpers.h"

using namespace ringfall;

namespace {
std::vector<int> Counts(const std::vector<int>& weights, int draws) {
    WeightedPicker<int> picker(weights, [](const int& w) { return w; });
    std::vector<int> counts(weights.size(), 0);
    for (int i = 0; i < draws; ++i) {
        int k = picker.Pick();
        EXPECT_GE(k, 0);
        // Pick gives -1 when it has nothing to pick; the guard keeps that from indexing before the
        // start of counts, while the check above still reports it.
        if (k >= 0) ++counts[k];
    }
    return counts;
}
}  // namespace

TEST(WeightedPickerTest, PicksInProportionAndNeverAWeightOfZero) {
    rf::Random::Seed(7);
    struct Case {
        std::vector<int> weights;
    } cases[] = {{{0, 3, 0, 1}}, {{5, 0, 5}}, {{0, 0, 2}}, {{1, -4, 1}}};
    const int draws = 40000;
    for (const Case& c : cases) {
        auto counts = Counts(c.weights, draws);
        int total = 0;
        // A negative weight counts as 0: {1, -4, 1} has a total of 2, so items 0 and 2 each expect
        // 20000 of the 40000 draws, give or take 800.
        for (int w : c.weights) total += std::max(w, 0);
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            double expected = draws * double(std::max(c.weights[i], 0)) / total;
            if (expected == 0)
                EXPECT_EQ(counts[i], 0) << "item " << i;
            else
                EXPECT_NEAR(counts[i], expected, draws * 0.02) << "item " << i;
        }
    }
}

TEST(WeightedPickerTest, RangesFollowTheRunningTotals) {
    WeightedPicker<int> picker({0, 3, 0, 1}, [](const int& w) { return w; });
    EXPECT_EQ(picker.TotalWeight(), 4);
    // Item i owns the numbers from Table()[i] up to but not including Table()[i + 1]. Item 1 owns
    // 0 to 2 and item 3 owns 3, while the weights of 0 give empty ranges that no number can hit.
    EXPECT_EQ(picker.Table(), (std::vector<std::int64_t>{0, 0, 3, 3, 4}));
    const int expected[] = {1, 1, 1, 3};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(picker.IndexOf(r), expected[r]) << r;
    EXPECT_EQ(picker.IndexOf(4), -1);
    EXPECT_EQ(picker.IndexOf(-1), -1);

    for (auto weights : {std::vector<int>{0, 0}, std::vector<int>{}, std::vector<int>{-3}}) {
        WeightedPicker<int> none(weights, [](const int& w) { return w; });
        EXPECT_EQ(none.TotalWeight(), 0);
        EXPECT_EQ(none.Pick(), -1);
    }
}

TEST(ArrayShuffleTest, ShufflesInPlaceOrAsACopyKeepingTheElements) {
    rf::Random::Seed(3);
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    const std::vector<int> original = items;
    ArrayShuffle::Shuffle(items, 0);
    EXPECT_EQ(items, original);

    auto copy = ArrayShuffle::ShuffledCopy(items, 2);
    EXPECT_EQ(items, original);
    EXPECT_NE(copy, original);
    std::sort(copy.begin(), copy.end());
    // Sorting brings back the original, so the copy lost and repeated nothing.
    EXPECT_EQ(copy, original);

    ArrayShuffle::Shuffle(items, 1);
    EXPECT_NE(items, original);
    std::vector<int> empty;
    ArrayShuffle::Shuffle(empty, 3);
    EXPECT_TRUE(empty.empty());
}

TEST(BucketedListTest, FindsTheFirstAcceptedItemOfABucket) {
    BucketedList<std::string> list(3, 4, [](const std::string& s) { return s.size() > 2; });
    list.Add(0, "ab");
    list.Add(0, "abc");
    list.Add(0, "abcd");
    list.Add(1, "x");
    // "ab" is skipped here but still counted in the bucket's size below: the test for acceptance
    // applies when finding, not when adding.
    EXPECT_EQ(list.Find(0), "abc");
    EXPECT_EQ(list.Find(1), std::nullopt);
    EXPECT_EQ(list.Find(2), std::nullopt);
    // A bucket outside the list is simply not found, whereas adding to one throws.
    EXPECT_EQ(list.Find(7), std::nullopt);
    EXPECT_EQ(list.Buckets().size(), 3u);
    EXPECT_EQ(list.Buckets()[0].size(), 3u);
    EXPECT_THROW(list.Add(3, "abc"), std::out_of_range);
}
