#pragma once
// Colour gradients: colour keys and alpha keys over 0..1, evaluated by linear blending.
//
// In scene files a gradient is written as
//     { "colorKeys": [ { "time": 0, "color": [1, 0, 0] }, { "time": 1, "color": [0, 0, 1] } ],
//       "alphaKeys": [ { "time": 0, "alpha": 1 } ] }
// or, shorter, as an array of RGBA keys, each giving a colour key and an alpha key at its time:
//     [ { "time": 0, "color": [1, 1, 1, 1] }, { "time": 1, "color": [1, 1, 1, 0] } ]

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/core/scene/FieldTraits.h"

namespace rf {

/// A colour of a gradient at a time of 0..1.
struct GradientColorKey {
    float time = 0.f;      ///< 0..1
    glm::vec3 color{1.f};  ///< red, green, blue
    static void Describe(RecordBuilder<GradientColorKey>& r);
};

/// An alpha of a gradient at a time of 0..1.
struct GradientAlphaKey {
    float time = 0.f;  ///< 0..1
    float alpha = 1.f;
    static void Describe(RecordBuilder<GradientAlphaKey>& r);
};

/// Colour and alpha keys over 0..1. Colour and alpha blend separately: before the first key a
/// channel holds that key's value, after the last the last key's; without colour keys the colour
/// is white, without alpha keys the alpha is 1.
class Gradient {
public:
    Gradient() = default;
    /// A gradient of the given keys (sorted by time here).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// A blend from one RGBA colour at 0 to another at 1.
    static Gradient Between(const glm::vec4& from, const glm::vec4& to);

    /// The colour at a time; the time is clamped to 0..1 and a NaN time reads as 0.
    glm::vec4 Evaluate(float time) const;
    /// Replaces the keys (sorted by time here; keys at one time keep their order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// The colour keys in time order.
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    /// The alpha keys in time order.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

inline bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
    return a.time == b.time && a.color == b.color;
}
inline bool operator==(const GradientAlphaKey& a, const GradientAlphaKey& b) {
    return a.time == b.time && a.alpha == b.alpha;
}

/// The scene-file kind of gradients (both forms above).
template <>
struct FieldTraits<Gradient> {
    static void Read(const Json& j, Gradient& out, LoadContext& ctx);
    static Json Dump(const Gradient& g, const FieldDumpContext& ctx) {
        return {{"colorKeys", detail::DumpField(g.ColorKeys(), ctx)},
                {"alphaKeys", detail::DumpField(g.AlphaKeys(), ctx)}};
    }
};

}  // namespace rf
