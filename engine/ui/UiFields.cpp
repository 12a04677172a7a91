/*
 * Reads colours from scene data, either as hex text or as three or four numbers, with alpha
 * defaulting to opaque. Errors go to the load context's Fail, and the code after those calls
 * relies on it not returning.
 */
#include "engine/ui/UiFields.h"

namespace rf {

void FieldTraits<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const auto c = ParseHexColor(j.get<std::string>());
        if (!c) ctx.Fail("expected a colour such as \"#DB9019\"");
        out = Color(*c);
        return;
    }
    const auto v = detail::ReadFloats(j, ctx, 3, 4, "rgba");
    const bool alphaGiven = j.is_array() ? v.size() > 3 : j.contains("a");
    out = {v[0], v[1], v[2], alphaGiven ? v[3] : 1.0f};
}

void FieldTraits<Color32>::Read(const Json& j, Color32& out, LoadContext& ctx) {
    if (j.is_string()) {
        const auto c = ParseHexColor(j.get<std::string>());
        if (!c) ctx.Fail("expected a colour such as \"#DB9019\"");
        out = *c;
        return;
    }
    const auto v = detail::ReadFloats(j, ctx, 3, 4, "rgba");
    const size_t given = j.is_array() ? v.size() : (j.contains("a") ? 4 : 3);
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < given; ++i) {
        // The range test comes first because casting a float too large for int is undefined; 12.5
        // then fails because it differs from 12.
        if (v[i] < 0 || v[i] > 255 || v[i] != static_cast<float>(static_cast<int>(v[i])))
            ctx.Fail("expected whole channel values from 0 to 255");
        bytes[i] = static_cast<uint8_t>(v[i]);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace rf
