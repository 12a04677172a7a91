#pragma once
// Colours: float RGBA for maths and tweens, 8-bit RGBA for vertices and pixels.

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

struct Color32;

/// A colour of four float channels, nominally 0..1 (values outside are kept).
struct Color {
    // Red, green, blue and alpha.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    /// The colour of a 4-vector (x red ... w alpha).
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    /// The colour of an 8-bit colour, each channel divided by 255.
    Color(const Color32& c);  // NOLINT: the widening is exact enough to be implicit

    /// As a 4-vector, for tweens and shaders.
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr bool operator==(const Color&) const = default;
    /// Channel-wise product (a tint).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// A colour of four 8-bit channels.
struct Color32 {
    // Red, green, blue and alpha, 0..255.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    /// Each channel clamped to 0..1, times 255, rounded to the nearest integer (a half to even).
    Color32(const Color& c);  // NOLINT: the conversion the colour fields rely on

    constexpr bool operator==(const Color32&) const = default;
};

/// Channel-wise interpolation with t clamped to 0..1.
Color Lerp(const Color& a, const Color& b, float t);
/// Channel-wise interpolation with t as it is.
Color LerpUnclamped(const Color& a, const Color& b, float t);
/// Channel-wise interpolation with t clamped to 0..1, each channel a + (b - a) t truncated.
Color32 Lerp(const Color32& a, const Color32& b, float t);

/// Hue, saturation and value of the hexcone model, each 0..1 for channels in 0..1.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};
/// The HSV of a colour's red, green and blue (alpha is not used).
Hsv RgbToHsv(const Color& c);
/// The opaque colour of an HSV; nothing is clamped, so a value above 1 gives channels above 1.
Color HsvToRgb(const Hsv& hsv);

/// Parses a colour text as ParseColorText of engine/text/ColorText.h reads it ("#rrggbb",
/// "#rrggbbaa", "#rgb", "#rgba" or a colour name); empty on anything else.
std::optional<Color32> ParseHexColor(std::string_view text);
/// Writes "#RRGGBB", or "#RRGGBBAA" when the alpha is not 255.
std::string ToHex(const Color32& c);

}  // namespace rf
