/*
 * Serves the clock readings from one process-wide state that the frame loop advances. While a
 * physics step runs, the deltas and the scaled time switch to the fixed clock, so game code reads
 * the same calls in both places.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/TimeState.h"

namespace rf {

detail::TimeState& detail::Clock() {
    static TimeState t;
    return t;
}

namespace {

detail::TimeState& T() {
    return detail::Clock();
}

}  // namespace

float Time::Delta() {
    return T().inFixed ? T().fixedDelta : T().delta;
}
float Time::UnscaledDelta() {
    return T().inFixed ? T().fixedDelta : T().unscaledDelta;
}
double Time::Now() {
    return T().inFixed ? T().fixedNow : T().now;
}
double Time::UnscaledNow() {
    return T().unscaledNow;
}
double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - T().start).count();
}
float Time::Scale() {
    return T().scale;
}
void Time::SetScale(float scale) {
    // NaN ends as 0 too, because std::max keeps its first argument when the comparison fails.
    T().scale = std::max(0.f, scale);
}
long long Time::FrameCount() {
    return T().frame;
}
float Time::FixedDelta() {
    return T().fixedDelta;
}
void Time::SetFixedDelta(float seconds) {
    // Zero, negative, NaN and tiny steps are ignored and the previous step stays.
    if (seconds > 0.0001f) T().fixedDelta = seconds;
}
double Time::FixedNow() {
    return T().fixedNow;
}
bool Time::InFixedStep() {
    return T().inFixed;
}
float Time::MaximumDelta() {
    return T().maxDelta;
}

}  // namespace rf
