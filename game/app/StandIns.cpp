#include "game/app/StandIns.h"

#include <algorithm>

namespace ringfall {

void StandInSlider::SetValue(float v) {
    // std::clamp needs its bounds in order, so they are sorted first: with minValue 1 and maxValue
    // 0, 1.5 becomes 1.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

RF_COMPONENT(StandInSlider) {
    t.Field("minValue", &StandInSlider::minValue);
    t.Field("maxValue", &StandInSlider::maxValue);
    t.Field("value", &StandInSlider::value);
}

RF_COMPONENT(StandInButton) {
    t.Field("onClick", &StandInButton::onClick);
    t.Method("Click", &StandInButton::Click);
}

}  // namespace ringfall
