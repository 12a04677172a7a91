#pragma once
// The clock values behind Time: the engine's frame loop advances them, Time reads them.

#include <chrono>

namespace rf::detail {

/// The clocks of the running engine (reset when an engine is made).
struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double now = 0, unscaledNow = 0, fixedNow = 0;
    float scale = 1;
    long long frame = 0;
    float fixedDelta = 0.02f;
    float maxDelta = 1.f / 3.f;
    bool inFixed = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// The one clock state of the process.
TimeState& Clock();

}  // namespace rf::detail
