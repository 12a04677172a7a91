#pragma once
// An integer range set in scenes by its start and length.

#include "engine/core/scene/Reflection.h"

namespace ringfall {

/// An integer range given by start and length.
struct RangeIntSerializable {
    int start = 0;
    int length = 0;
    int End() const { return start + length; }
    float StartFloat() const { return float(start); }
    float EndFloat() const { return float(End()); }
    static void Describe(rf::RecordBuilder<RangeIntSerializable>& r);
};

}  // namespace ringfall
