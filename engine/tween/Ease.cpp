/*
 * Computes easing curves: EaseValue pins both ends and passes what lies between to Curve, which
 * picks a formula by the enum value. The power curves share the In, Out and InOut helpers, and the
 * bounce curves are all built from OutBounce. Nothing here keeps state, so a result depends on the
 * arguments alone. Some formulas miss 0 or 1 slightly at the ends or need t within 0..1, so they
 * rely on being reached through EaseValue. EaseFromCode and EaseName share one name table, whose
 * length also sets the range of valid codes.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace rf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n equals d * d, the first gives n / (d * d) = 1 at t
// = 1 / d; the second is centred on 1.5 / d, where it dips to 0.75, and is back at 0.25 + 0.75 = 1
// at its edges.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float In(float t, int n) {
    return Power(t, n);
}
float Out(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// Both halves give 0.5 at t = 0.5, so they join without a jump. With n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        // One further call resolves this, because kDefaultEase names a concrete curve; setting it
        // to Default would recurse without end.
        case Ease::Default:
            return Curve(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // At t = 0 this gives 2^-10, about 0.001, and not 0; the pinning in EaseValue hides that
        // step.
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // The root needs t * t <= 1; a larger t would give NaN.
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        // Dips below 0 before rising, to about -0.1 near t = 0.42, so values leave the
        // start-to-end range.
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (Power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (Power(2.0f * t - 2.0f, 2) *
                              ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        case Ease::InOutElastic: {
            const float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * c)) /
                                      2.0f +
                                  1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached by a number that names no enumerator; such an ease runs as linear.
    return t;
}

// Indexed by the number of the Ease value, so the order must match the enum. A new curve needs its
// name at the same position and a larger array size, or EaseFromCode will refuse its code.
constexpr std::array<std::string_view, 32> kNames = {
    "Default",      "Linear",    "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",
    "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",  "InOutQuint",
    "InSine",       "OutSine",   "InOutSine", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",
    "OutCirc",      "InOutCirc", "InBack",    "OutBack",    "InOutBack", "InElastic", "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are pinned so that a finished leg lands exactly on its value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

std::optional<Ease> EaseFromCode(int32_t code) {
    // The valid codes are 0 to 31; 32 and -1 both give an empty result.
    if (code < 0 || code >= static_cast<int32_t>(kNames.size())) return std::nullopt;
    return static_cast<Ease>(code);
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index here, so the single upper test below covers both
    // sides.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

}  // namespace rf
