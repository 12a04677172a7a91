#include "game/gameplay/NoxaRangeProperty.h"

#include "engine/scene/FieldTraits.h"

#include <limits>

namespace ringfall {

void NoxaRangeProperty::Describe(rf::RecordBuilder<NoxaRangeProperty>& r) {
    // Ends a whole-number draw can reach (a float holds every such number near them).
    constexpr float kLimit = 1e9f;
    r.Field("minValue", &NoxaRangeProperty::minValue, -kLimit, kLimit);
    r.Field("maxValue", &NoxaRangeProperty::maxValue, -kLimit, kLimit);
}

int NoxaRangeProperty::RandomInt() const {
    const double v = double(RandomFloat());
    if (!(v > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(v);
}

}  // namespace ringfall
