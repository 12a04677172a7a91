/*
 * Converts colours between floats, bytes, HSV and hex text, and blends them. Float channels may
 * leave 0..1 until a conversion to Color32, where ToByte limits and rounds them. Hex parsing
 * passes through glm::vec4 and Color before it reaches bytes, while blending two Color32 values
 * skips Color and truncates.
 */
#include "engine/ui/Color.h"

#include "engine/text/ColorText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

// The two range tests keep the cast within a byte; between them, 0.5 gives 127.5, which rounds to
// the even 128.
uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN as well
    if (channel >= 1.0f) return 255;
    // nearbyint follows the default rounding mode, round half to even.
    return static_cast<uint8_t>(std::nearbyint(channel * 255.0f));
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Truncates where ToByte rounds: 0 to 255 at t = 0.5 gives 127, one less than blending as Color
// and converting. The result fits a byte only for t in 0..1, so callers clamp first.
uint8_t MixByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
}

}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Color32 Lerp(const Color32& a, const Color32& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {MixByte(a.r, b.r, t), MixByte(a.g, b.g, t), MixByte(a.b, b.b, t), MixByte(a.a, b.a, t)};
}

Hsv RgbToHsv(const Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float range = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0.0f ? range / max : 0.0f;
    // Greys stop here with hue 0, as the divisions below need a range above 0.
    if (range <= 0.0f) return out;
    float h;
    if (max == c.r) {
        h = (c.g - c.b) / range;
    } else if (max == c.g) {
        h = 2.0f + (c.b - c.r) / range;
    } else {
        h = 4.0f + (c.r - c.g) / range;
    }
    h /= 6.0f;
    // A red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps
    // to about 0.917.
    if (h < 0.0f) h += 1.0f;
    out.h = h;
    return out;
}

Color HsvToRgb(const Hsv& hsv) {
    const float v = hsv.v;
    if (hsv.s == 0.0f) return {v, v, v, 1.0f};
    // Only the fraction of the hue counts: 1.25 acts as 0.25, giving h6 = 1.5, sector 1 and f =
    // 0.5; at full saturation and value that is (0.5, 1, 0).
    const float h6 = (hsv.h - std::floor(hsv.h)) * 6.0f;
    // A tiny negative hue can round up to h6 = 6; the remainder brings it back to sector 0.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1.0f - hsv.s);
    const float q = v * (1.0f - hsv.s * f);
    const float t = v * (1.0f - hsv.s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

std::optional<Color32> ParseHexColor(std::string_view text) {
    glm::vec4 color;
    if (!ParseColorText(text, color)) return std::nullopt;
    // Each channel is n/255 (or d/15) in float: the rounding to bytes gives n back exactly.
    return Color32(Color(color));
}

std::string ToHex(const Color32& c) {
    if (c.a == 255) return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

}  // namespace rf
