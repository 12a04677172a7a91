/*
 * Registers an integer range's start and length; its end is computed from them, not stored.
 */
#include "game/gameplay/RangeIntSerializable.h"

#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

void RangeIntSerializable::Describe(rf::RecordBuilder<RangeIntSerializable>& r) {
    r.Field("start", &RangeIntSerializable::start);
    r.Field("length", &RangeIntSerializable::length);
}

}  // namespace ringfall
