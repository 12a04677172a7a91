/*
 * Sorts colour and alpha keys by time, blends between them linearly and reads gradients from scene
 * JSON. The key constructor and the JSON reader both end in SetKeys, which sets up the time order
 * that Evaluate relies on when it walks the keys. Colour and alpha stay two separate lists, so
 * either may be empty or have keys at times the other lacks.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace rf {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys at one time keep the order given. Blend turns two such keys into a hard
    // step: it arrives at the first of them and leaves from the last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear blend between the keys around t (keys in time order, at least one).
template <class Key, class Get>
auto Blend(const std::vector<Key>& keys, float t, Get get) {
    // Settles times up to the first key, so the loop can start at 1 and look back at i - 1.
    // front() needs a key, which Evaluate ensures by not calling this for an empty list.
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4, so f = 0.25: a quarter of the way
            // to the later key.
            const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

void GradientColorKey::Describe(RecordBuilder<GradientColorKey>& r) {
    r.Field("time", &GradientColorKey::time);
    r.Field("color", &GradientColorKey::color);
}

void GradientAlphaKey::Describe(RecordBuilder<GradientAlphaKey>& r) {
    r.Field("time", &GradientAlphaKey::time);
    r.Field("alpha", &GradientAlphaKey::alpha);
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{0.f, glm::vec3(from)}, {1.f, glm::vec3(to)}}, {{0.f, from.a}, {1.f, to.a}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    // The lists arrive by value, so sorting reorders the gradient's own copies and not the
    // caller's.
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::Evaluate(float time) const {
    const float t = time >= 0.f ? std::min(time, 1.f) : 0.f;  // NaN fails the test too
    const glm::vec3 rgb =
        colorKeys_.empty()
            ? glm::vec3(1.f)
            : Blend(colorKeys_, t, [](const GradientColorKey& k) { return k.color; });
    const float a = alphaKeys_.empty()
                        ? 1.f
                        : Blend(alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

// Only the final SetKeys writes to out, and it replaces both lists: one that the JSON leaves out
// ends up empty and does not keep what out held before.
void FieldTraits<Gradient>::Read(const Json& j, Gradient& out, LoadContext& ctx) {
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (j.is_array()) {
        // The short form: RGBA keys.
        struct RgbaKey {
            float time = 0.f;
            glm::vec4 color{1.f};
            static void Describe(RecordBuilder<RgbaKey>& r) {
                r.Field("time", &RgbaKey::time);
                r.Field("color", &RgbaKey::color);
            }
        };
        std::vector<RgbaKey> keys;
        FieldTraits<std::vector<RgbaKey>>::Read(j, keys, ctx);
        for (const RgbaKey& k : keys) {
            // A short key at 0.5 with [1, 0, 0, 0.2] becomes red at 0.5 and alpha 0.2 at 0.5.
            colors.push_back({k.time, glm::vec3(k.color)});
            alphas.push_back({k.time, k.color.a});
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.Push(it.key());
            if (it.key() == "colorKeys") {
                FieldTraits<std::vector<GradientColorKey>>::Read(*it, colors, ctx);
            } else if (it.key() == "alphaKeys") {
                FieldTraits<std::vector<GradientAlphaKey>>::Read(*it, alphas, ctx);
            } else {
                ctx.Fail("unknown field");
            }
            ctx.Pop();
        }
    } else {
        ctx.Fail("expected a gradient: {\"colorKeys\", \"alphaKeys\"} or an array of keys");
    }
    // Negating the range test makes a NaN time count as bad, since every comparison with NaN is
    // false; testing t < 0 || t > 1 would let it through.
    auto badTime = [](float t) { return !(t >= 0.f && t <= 1.f); };
    for (const auto& k : colors)
        if (badTime(k.time)) ctx.Fail("a key's time must lie in 0..1");
    for (const auto& k : alphas)
        if (badTime(k.time)) ctx.Fail("a key's time must lie in 0..1");
    out.SetKeys(std::move(colors), std::move(alphas));
}

}  // namespace rf
