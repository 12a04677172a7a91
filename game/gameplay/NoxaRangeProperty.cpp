/*
 * Registers the two ends of a range with their limits, draws whole numbers from it and words the
 * message for an end outside a caller's bounds.
 */
#include "game/gameplay/NoxaRangeProperty.h"

#include "engine/core/scene/FieldTraits.h"

#include <fmt/format.h>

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
    // Converting NaN or an out-of-range value to int is undefined, so both are caught first; the
    // negated test sends NaN to the minimum.
    if (!(v > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // From 1 to 3, a draw of 2.9 gives 2, so 3 needs a draw of exactly 3.
    return int(v);
}

std::string NoxaRangeProperty::OutsideCount(const char* name, float lo, float hi) const {
    for (auto [end, value] : {std::pair{"minValue", minValue}, std::pair{"maxValue", maxValue}})
        if (!(value >= lo && value <= hi))
            return fmt::format("{}.{}: {} is out of range ({} to {})", name, end, value, lo, hi);
    return {};
}

}  // namespace ringfall
