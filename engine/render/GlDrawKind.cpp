/*
 * Turns kinds of draw into numbers and text lines, and reads such lines back. FormatDrawKind and
 * ParseDrawKinds use the same name table and field order, so a list written by one is readable by
 * the other.
 */
#include "engine/render/GlDrawKind.h"

#include <array>
#include <sstream>

namespace rf::gl_detail {

namespace {

// The order must match DrawPass: formatting indexes this table by the enum value, and parsing
// casts the index back.
constexpr std::array<std::string_view, 5> kPassNames = {"opaque", "blended", "sky", "billboard",
                                                        "ui"};

// A power of two has a single set bit: 64 & 63 is 0, but 96 & 95 is 64. The test for n > 0 is
// needed because 0 would pass the bit test.
bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Each field has its own bits, so different kinds get different codes while program stays within
// 16 bits. "blended 65 0 1 3" gives 0x302004101.
std::uint64_t DrawKind::Code() const {
    return std::uint64_t(pass) | std::uint64_t(program) << 8 | std::uint64_t(additive) << 24 |
           std::uint64_t(sprite) << 25 | std::uint64_t(texture) << 32;
}

// The sampled bit is set in every result, which keeps 0 free for draws without a texture. A
// 256x100 image with mipmaps and repeat gives 1 + 2 + 4 + 16 = 23.
unsigned TextureKindOf(int width, int height, bool mipmaps, bool nearest, bool repeat) {
    return kTextureSampled | (PowerOfTwo(width) ? kTextureWidthPowerOfTwo : 0u) |
           (PowerOfTwo(height) ? kTextureHeightPowerOfTwo : 0u) | (mipmaps ? kTextureMipmaps : 0u) |
           (nearest ? kTextureNearest : 0u) | (repeat ? kTextureRepeat : 0u);
}

std::string FormatDrawKind(const DrawKind& kind) {
    std::ostringstream out;
    out << kPassNames[std::size_t(kind.pass)] << ' ' << kind.program << ' ' << int(kind.additive)
        << ' ' << int(kind.sprite) << ' ' << kind.texture;
    return out.str();
}

std::vector<DrawKind> ParseDrawKinds(std::string_view text, std::vector<int>* bad) {
    std::vector<DrawKind> out;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts skipped lines too, so the numbers in `bad` start at 1 and match the text.
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string pass, rest;
        long program = -1, additive = -1, sprite = -1, texture = -1;
        in >> pass >> program >> additive >> sprite >> texture;
        // The stream state is checked first; then a further word must fail to read, so a line with
        // a sixth field is rejected.
        const bool read = !in.fail() && !(in >> rest);
        DrawKind kind;
        bool known = false;
        for (std::size_t p = 0; p < kPassNames.size(); ++p) {
            if (pass == kPassNames[p]) {
                kind.pass = DrawPass(p);
                known = true;
            }
        }
        // The limits are those of the fields: 0xffff fills the 16 bits Code gives the program, and
        // 63 is all six texture bits together.
        if (!read || !known || program < 0 || program > 0xffff ||
            (additive != 0 && additive != 1) || (sprite != 0 && sprite != 1) || texture < 0 ||
            texture > 63) {
            if (bad) bad->push_back(number);
            continue;
        }
        kind.program = unsigned(program);
        kind.additive = additive == 1;
        kind.sprite = sprite == 1;
        kind.texture = unsigned(texture);
        out.push_back(kind);
    }
    return out;
}

}  // namespace rf::gl_detail
