/*
 * Turns a colour text into RGBA floats, choosing by its first character: "#" leads to the hex
 * digits, anything else to a scan of the name table.
 */
#include "engine/text/ColorText.h"

#include <array>
#include <string>

#include "engine/core/Ascii.h"
#include "engine/core/Hex.h"

namespace rf {

namespace {

struct NamedColor {
    std::string_view name;
    glm::vec4 color;
};

// Sorted by name for reading; looked up by a scan (the table is short).
constexpr std::array<NamedColor, 25> kNamedColors = {{
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"clear", {0, 0, 0, 0}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}},
    {"navy", {0, 0, 128 / 255.f, 1}},
    {"olive", {128 / 255.f, 128 / 255.f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"pink", {1, 0.753f, 0.796f, 1}},
    {"purple", {0.627f, 0.125f, 0.941f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"teal", {0, 128 / 255.f, 128 / 255.f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.922f, 0.016f, 1}},
}};

}  // namespace

bool ParseColorText(std::string_view text, glm::vec4& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        const std::string lower = AsciiLowered(text);
        for (const NamedColor& named : kNamedColors) {
            if (named.name == lower) {
                out = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    // With all digits checked here, the sums below cannot meet a negative HexValue. A lone "#"
    // passes this loop and is refused by the length tests.
    for (char c : hex) {
        if (HexValue(c) < 0) return false;
    }
    // Starting from ones leaves alpha opaque when the text has no alpha digits.
    glm::vec4 color(1.f);
    if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            // "#FF8000" gives 255, 128 and 0, so about 1, 0.502 and 0.
            color[int(i)] = float(HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1])) / 255.f;
        }
    } else if (hex.size() == 3 || hex.size() == 4) {
        // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88/255 = 136/255.
        for (std::size_t i = 0; i < hex.size(); ++i) color[int(i)] = float(HexValue(hex[i])) / 15.f;
    } else {
        return false;
    }
    // The result is built aside and written last, so a refused text leaves the caller's colour as
    // it was.
    out = color;
    return true;
}

}  // namespace rf
