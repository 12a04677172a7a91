#pragma once
// Scene-file field kinds of the interface: colours as [r, g, b, a] or "#rrggbb(aa)".

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Color.h"

namespace rf {

/// Float colours: [r, g, b] or [r, g, b, a] in 0..1, or a "#rrggbb" / "#rrggbbaa" text.
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
    static Json Dump(const Color& c, const FieldDumpContext&) {
        return detail::DumpFloats({c.r, c.g, c.b, c.a});
    }
};

/// 8-bit colours: [r, g, b] or [r, g, b, a] in 0..255, or a "#rrggbb" / "#rrggbbaa" text.
template <>
struct FieldTraits<Color32> {
    static void Read(const Json& j, Color32& out, LoadContext& ctx);
    static Json Dump(const Color32& c, const FieldDumpContext&) {
        return Json::array({c.r, c.g, c.b, c.a});
    }
};

}  // namespace rf
