#pragma once
// Easing curves for tweens: each maps the leg fraction 0..1 to the value fraction.

#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

/// An easing curve; stored in scene files by its number (1 is linear).
enum class Ease : int32_t {
    Default = 0,  ///< the library default, kDefaultEase
    Linear = 1,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve used when a tween names none: quadratic out, f(t) = 1 - (1 - t)^2.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Evaluates a curve at t (0..1); every curve gives exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

/// The curve of a scene-file number; empty for a number that names no curve.
std::optional<Ease> EaseFromCode(int32_t code);

/// The curve's name as written in code ("OutQuad").
std::string_view EaseName(Ease ease);

}  // namespace rf
