#pragma once
// Small generic helpers: a weighted random pick, array shuffles, and item lists by bucket.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace ringfall {

/// Gives the weight of an item for WeightedPicker.
template <class T>
using WeightSource = std::function<int(const T&)>;

/// Says whether an item is the one BucketedList::Find looks for.
template <class T>
using ItemMatcher = std::function<bool(const T&)>;

/// Picks item indices at random in proportion to their weights. An item of weight 0 (or less,
/// taken as 0) is never picked.
template <class T>
class WeightedPicker {
public:
    /// Keeps the items and builds the running-total table at once.
    WeightedPicker(std::vector<T> items, WeightSource<T> weights)
        : items_(std::move(items)), weights_(std::move(weights)) {
        table_.reserve(items_.size() + 1);
        table_.push_back(0);
        for (const T& item : items_) {
            int w = weights_ ? weights_(item) : 0;
            totalWeight_ += std::max(w, 0);
            table_.push_back(totalWeight_);
        }
    }

    /// Sum of the weights.
    std::int64_t TotalWeight() const { return totalWeight_; }
    /// The running totals: entry i is the sum of the weights before item i (one entry more than
    /// the items).
    const std::vector<std::int64_t>& Table() const { return table_; }
    /// The items.
    const std::vector<T>& Items() const { return items_; }

    /// The index of an item drawn in proportion to its weight, or -1 when the total is 0.
    int Pick() const {
        if (totalWeight_ <= 0) return -1;
        auto r = std::int64_t(rf::Random::Next64() % std::uint64_t(totalWeight_));
        return IndexOf(r);
    }
    /// The index whose range [table[i], table[i + 1]) holds r, or -1 when r is outside the total.
    int IndexOf(std::int64_t r) const {
        if (r < 0 || r >= totalWeight_) return -1;
        auto it = std::upper_bound(table_.begin(), table_.end(), r);
        return int(it - table_.begin()) - 1;
    }

private:
    std::vector<T> items_;
    WeightSource<T> weights_;
    std::vector<std::int64_t> table_;
    std::int64_t totalWeight_ = 0;
};

/// Shuffles arrays with the engine's random source.
class ArrayShuffle {
public:
    /// Shuffles in place, repeating the pass `passes` times (0 leaves it as it is). One pass: for
    /// j from the last index down to 0, swap element j with one drawn from [0, j].
    template <class T>
    static void Shuffle(std::vector<T>& items, int passes) {
        for (int p = 0; p < passes; ++p)
            for (int j = int(items.size()) - 1; j >= 0; --j)
                std::swap(items[j], items[rf::Random::Range(0, j + 1)]);
    }
    /// A shuffled copy; the input stays as it is.
    template <class T>
    static std::vector<T> ShuffledCopy(const std::vector<T>& items, int passes) {
        std::vector<T> copy = items;
        Shuffle(copy, passes);
        return copy;
    }
};

/// Item lists addressed by bucket number, with a lookup by a matcher.
template <class T>
class BucketedList {
public:
    /// One empty list per bucket, each with room for `capacity` items.
    BucketedList(int bucketCount, int capacity, ItemMatcher<T> matcher)
        : buckets_(std::size_t(std::max(bucketCount, 0))), matcher_(std::move(matcher)) {
        for (auto& b : buckets_) b.reserve(std::size_t(std::max(capacity, 0)));
    }

    /// Appends an item to a bucket; throws std::out_of_range for a bucket that does not exist.
    void Add(int bucket, T item) { At(bucket).push_back(std::move(item)); }
    /// The first item of the bucket, in insertion order, that the matcher accepts; none when no
    /// item is accepted or the bucket does not exist.
    std::optional<T> Find(int bucket) const {
        if (bucket < 0 || bucket >= int(buckets_.size()) || !matcher_) return std::nullopt;
        for (const T& item : buckets_[bucket])
            if (matcher_(item)) return item;
        return std::nullopt;
    }
    /// The lists, one per bucket.
    const std::vector<std::vector<T>>& Buckets() const { return buckets_; }

private:
    std::vector<T>& At(int bucket) {
        if (bucket < 0 || bucket >= int(buckets_.size()))
            throw std::out_of_range("BucketedList: no bucket " + std::to_string(bucket) + " of " +
                                    std::to_string(buckets_.size()));
        return buckets_[bucket];
    }
    std::vector<std::vector<T>> buckets_;
    ItemMatcher<T> matcher_;
};

}  // namespace ringfall
