#pragma once
// A float range set in scenes by its start and length.

#include "engine/core/scene/Reflection.h"

namespace ringfall {

/// A float range given by start and length.
struct RangeFloatSerializable {
    float start = 0;
    float length = 0;
    float End() const { return start + length; }
    static void Describe(rf::RecordBuilder<RangeFloatSerializable>& r);
};

}  // namespace ringfall
