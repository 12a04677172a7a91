#pragma once
// A min-max range set in scenes, with random draws.

#include "engine/core/Random.h"
#include "engine/core/scene/Reflection.h"

#include <string>

namespace ringfall {

/// A serializable min-max range with random draws.
struct NoxaRangeProperty {
    float minValue = 0.f;
    float maxValue = 1.f;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Length() const { return maxValue - minValue; }
    /// A float in [min, max], both ends included.
    float RandomFloat() const { return rf::Random::Range(minValue, maxValue); }
    /// The float draw truncated toward zero, held to the range of int (a scene may give any
    /// float).
    int RandomInt() const;
    float Clamp(float v) const { return v < minValue ? minValue : (v > maxValue ? maxValue : v); }
    /// For a component's file check of a range that counts things: why an end of the range
    /// named `name` lies outside lo..hi ("" when both lie within).
    std::string OutsideCount(const char* name, float lo, float hi) const;
    static void Describe(rf::RecordBuilder<NoxaRangeProperty>& r);
};

}  // namespace ringfall
