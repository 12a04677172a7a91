#pragma once
// Counter arithmetic that holds at the limits of a 32-bit integer instead of overflowing: stored
// counters come from files and may already stand at a limit.

#include <cstdint>
#include <limits>

namespace rf {

/// a + b, held to the range of a 32-bit integer.
constexpr std::int32_t AddSaturated(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = std::int64_t(a) + (b > INT64_MAX / 2   ? INT64_MAX / 2
                                                : b < INT64_MIN / 2 ? INT64_MIN / 2
                                                                    : b);
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

}  // namespace rf
