/*
 * Registers a float range's start and length; its end is computed from them, not stored.
 */
#include "game/gameplay/RangeFloatSerializable.h"

#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

void RangeFloatSerializable::Describe(rf::RecordBuilder<RangeFloatSerializable>& r) {
    r.Field("start", &RangeFloatSerializable::start);
    r.Field("length", &RangeFloatSerializable::length);
}

}  // namespace ringfall
